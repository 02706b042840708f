// The groups of the shared airport, time and weather panel (screens/atm_apt_tim.h).
#pragma once

void ATM_time_group(int wind);
// 5: the clock, date and clock options; 9: the same moved 370 right and 120 down,
// without the date. Brings zulu_time of mnw up to date every frame.

void ATM_weather_group();
// cloud layers, temperature, pressure and the weather sliders (screens 4 and 9)

int ATM_airport_group(int wind);
// the airport list, its diagram and the Select and Cancel buttons (2; moved 336 right
// and 428 up on 9): 1 when a button opened the flying view

void ATM_aircraft_group();
// the start-up switch, the turning preview, the aircraft's texts and Open (screen 9)
