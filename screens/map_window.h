// The map window (manage_map in screens/screens.h): screen 16 the local map, 19 the
// instructor station's map with its start column, instructor buttons and approach
// profile, 23 the chart of one airport with its frequencies and the profile. A click in
// the map places the aircraft chosen beside it; with an instructor peer on slot 17 the
// starts, placements and the quit go to it too.
#pragma once

// What the map window remembers between frames. Reset by the simulator's start-up;
// only manage_map writes it.
struct map_win_struct {
    int  old_win;           // screen key of the last map frame: 16, 19, or 23 + the charted airport
    int  reset_to_acf;      // centre on the user's aircraft after the next draw (follow mode)
    int  reset_to_apt;      // set in the frame a new chart opens: zoom 5 on its airport
    char ref_apt_str[6];    // screen 19's reference field, five characters
    int  ref_apt_wrl;       // that field's airport in vec_apt, -1 none
};
extern map_win_struct mapw;

void MAPW_reset();
// the state of program load: no screen seen yet, no reference airport

// Geometry of the window, interface units from the window origin.
inline constexpr float MAPW_BORDER_LEFT = 15, MAPW_BORDER_BOTT = 15, MAPW_BORDER_RIGT = 119, MAPW_BORDER_TOP = 67;
inline constexpr float MAPW_COLUMN_DX = 148;    // screen 19's start column
inline constexpr float MAPW_PROFILE_Y = 200;    // screens 19 and 23: the profile strip's band
inline constexpr float MAPW_LOWEST_ROW_Y = 258; // runway rows stop above the instructor buttons

float MAPW_speed_top_kts(float alt_m);
// the placement speed field's top at that altitude: 1.5 Vne of the user's aircraft over
// the square root of the standard density ratio (held to 0.01..1), never above the
// orbital speed there; at a ratio of 0.01 or less the orbital speed itself

void MAPW_pmap_text(char out[31]);
// the "PMAP" placement text of set's cus_ fields: longitude, latitude (each + 500, x 10000),
// heading, altitude m, speed m/s and slot, zero-padded to 7, 7, 3, 6, 5 and 2 digits, each
// held to what its digits hold (a negative altitude as 0, a NaN as 0); 30 characters

struct map_freq_row_struct {
    float       mhz;        // 0: the entry has no frequency
    const char* name;       // the entry's text, lives as long as vec_apt is not reloaded
};
int MAPW_freq_rows(int apt_wrl, map_freq_row_struct rows[7]);
// the chart's frequency box of airport apt_wrl: AWOS, unicom, clearance, ground, tower,
// approach, departure; 0 for an index outside vec_apt

struct map_profile_struct {
    float  psi;             // degrees, local frame: the approach direction of the chosen runway end
    double x_base, y_base, z_base;   // local m: the aiming point, 900 ft past the threshold
    int    on_left;         // the aiming point at the strip's left (approaching westward)
    float  aim_x;           // window x of the aiming point on the strip (ground line y 15): the strip's
                            // edge less the map's east-west offset, held 15 units inside the map's sides
    int    step_ft;         // height scale step
};
map_profile_struct MAPW_profile();
// the approach profile of charted airport plt_apt_wrl of msc for the user's heading, by the
// map view of mnw as last drawn: the runway end whose direction is nearest the heading
// (the base end on a tie); without an airport or runway, direction 0 at the local origin
