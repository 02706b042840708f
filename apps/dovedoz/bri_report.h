// The briefing composer: four paragraphs in a briefer's spoken words, the weather of
// each point read from the nearest station of "metar.rwx" with a few random phrasings.
// Main thread only.
#pragma once
#include <string>

struct bri_paragraphs {
    std::string req;   // the pilot's request: tail number, aircraft, route, departure time, altitude
    std::string dep;   // departure weather
    std::string enr;   // en-route weather, at the mid-point of the two airports
    std::string arr;   // destination weather
};
extern bri_paragraphs bri;   // empty at start-up; every briefing replaces all four

// The reader's values that the composer keeps beside the weather records (atm, con):
// like them they carry over from one read to the next, which is what a point without a
// station is spoken from. 0 before the first read.
extern float wxr_ztime;    // s of the UTC day, observation time of the last report read
extern int   wxr_obsvis;   // precipitation kind: 0 none, 1 rain or snow, 2 thunderstorms
extern int   wxr_obsden;   // precipitation intensity 1..3
extern float wxr_baro;     // inHg, altimeter setting

void BRI_clear_weather();
// the start-up state of the weather the composer speaks: the module values above and the
// weather fields of atm and con at 0 (nothing read yet)

void make_the_report();
// rebuilds the four paragraphs for set.dep -> set.arr, set.alt and set.Vcruise with
// the aircraft of slot 0. Both airports must be in vec_apt with a runway: the caller
// checks (BRI_can_brief).

void spit_a_field(float lat, float lon, std::string* input, int how_far);
// appends the spoken weather at (lat, lon) to *input; how_far 0 departure, 1 en route,
// 2 destination names the airport spoken for when no station is within a degree (set.dep
// and set.arr must name airports of vec_apt)

int BRI_can_brief();
// 1 when set.dep and set.arr both name an airport of vec_apt that has a runway

std::string BRI_aircraft_name(const char* file_name);
// the aircraft as the request names it: the file name without its last four characters
// (the ".acf"); a name of fewer than four characters whole
