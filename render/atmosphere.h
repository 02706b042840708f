// The standard atmospheres of Earth and Mars: temperature layers and density tables,
// and the scaling of the density by the day's sea-level pressure and temperature.
#pragma once

float find_temp_cel(float h_m);
// deg C at the elevation on env.planet: the planet's temperature profile moved by
// con.sl_T_cel less its sea-level value; held at the last point above it, the first
// segment extended below sea level

float find_standard_rho(int planet, float h_m);
// kg/m^3 of the standard day at the elevation on planet 0 (Earth) or 1 (Mars), linear in
// the planet's table; below it the first point's density, above it 0. Any planet other
// than 1 is Earth; a NaN elevation gives the first point's density.

float find_current_rho_rat();
// the day's density over the standard one: (sl_P_pas / p0) / ((sl_T_cel + 273.15) / T0)
// of con, p0 and T0 the planet's references (101325 Pa, 288.15 K; Mars 920 Pa, 213.15 K)

void find_local_air(int planet, float h_m, float* T_cel, float* P_pas, float* rho_kgm3, float* a_msc);
// the air the world math gives the flight model at the elevation: the temperature of
// find_temp_cel, the standard density scaled by find_current_rho_rat, the pressure of
// the gas law with con.R and the speed of sound with 1.4; planet as above
