// ATC phrases: the pieces every spoken controller message is built from (appended to one
// text), the active runway end of an airport and the recorded weather broadcast. A value
// heard digit by digit is written as single digits with blanks between them ("1 2 3 point
// 4 5"); a whole number (feet, knots, miles) as plain decimal. Random choices come from
// RAND_next, in the order written below. Main thread only.
#pragma once
#include <string>

void get_phonetic(char w, std::string& input);
// input becomes the spoken word of w ("alpha", "niner", "zooloo"); only the digits and the
// upper-case letters have one: any other character leaves input as it was

void app_freq(std::string& input, int f1, int f2);
// appends MHz f1 and hundredths f2 digit by digit: 118, 25 give "1 1 8 point 2 5"; each
// place outside 0..9 (f1 of 1,000 or more, a negative value) is spoken as zero

void app_squawk(std::string& input);
// appends four random digits 0..7 with blanks between them (four draws)

void app_heading_string(std::string& input, int h, int hownear);
// appends h (any size, wrapped into 0..359) rounded to a multiple of hownear (halves up;
// hownear 0 or below counts as 1), 0 said as 360, as three digits: 94, 10 give "0 9 0"

void app_wind_string(std::string& input, int wnd_dir, int wnd_spd, int shr_dir, int shr_spd);
// appends "Wind calm" (speed plus gust below 1), "Wind light and variable" (below 5), or
// "Wind 2 7 0 at 12" with " variable ... to ..." when shr_dir is above 10 and
// "Wind shear alert. " first and " gust 20" last when the gust increment is above 5

void start_command_string(std::string& input, int us);
// the opening of a message. us 1: input becomes atc.callsign_for_us and a blank, then the
// words of the user's tail number from its second character; us 0: input keeps its text
// and a random five-character tail number is drawn (three digits, a digit or letter, a
// letter: five draws) and spelled the same way. Every character but a blank gives its
// word (empty when it has none) and a blank, so the text always ends in a blank.

void get_active_rway(int apt_wrl_use, int* rwy_wrl_use, int* direction, int* ils_loc_found, int* ILS_to_use,
                     int check_rwx);
// the runway end airport apt_wrl_use of vec_apt uses: rwy_wrl_use its record, direction 1
// its first end, -1 the opposite one; ils_loc_found 1 when a localizer (type 4 or 5) within
// 5 nm of the first record decided, and ILS_to_use then its index in vec_nav (otherwise
// left alone). Into a wind above 5 kt, or along that localizer, every record not starting
// with 'x' is scored, 100 m of length worth one degree; else record 0, first end. check_rwx
// 1 takes the wind of the nearest real-weather report while real weather is on. An index
// outside vec_apt, or an airport without records, gives record -1, direction 1. Any
// out-pointer but rwy_wrl_use and direction may be null.

void app_current_rway_string(std::string& input, int apt_wrl_use, int check_rwx);
// appends "runway 2 7 left" for the active end (get_active_rway); nothing without a runway

void get_ATIS(int apt_wrl_use);
// speaks the airport's weather broadcast and shows it on the message line: name and a
// random information letter (one draw after the weather is read), time, sky, visibility,
// rain or snow, temperature and dew point, wind, altimeter or QNH, the runway in use.
// Real weather, when on, comes from the report nearest the airport's first record; a
// value the report leaves non-finite is the simulator's own. Nothing for an index outside
// vec_apt.

double ATIS_field_temp_C(double field_h_m, double sea_level_C);
// the field's temperature the broadcast says: 2 deg C less per 1,000 ft above sea level

std::string ATIS_text(int apt_wrl_use);
// the text get_ATIS speaks ("" for an index outside vec_apt): the letter is drawn here
