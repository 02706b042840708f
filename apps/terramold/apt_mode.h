// The airport screen: the selected airport's fields, its runways and start locations,
// adding and deleting them, and the map handles that drag the tower, the starts and
// the runways. Main thread only.
#pragma once

struct vec_apt_struct;

void adddel_apt(int add);
void adddel_rwy(int add);
void adddel_sta(int add);
// 1 appends and selects a new one, 0 deletes the selected one (an airport keeps its
// last runway)

int lgts_to_code(const int a[2], const int b[2], const int c[2]);
// the lighting code of both ends' choices: end 0 weight 1000, end 1 weight 1, each
// (a + 1) 100 + (b + 1) 10 + (c + 1); a choice outside 0..3, 0..5, 0..7 adds nothing

void APT_tidy(vec_apt_struct& a, int* rwy_index);
// what the screen holds an airport to after its fields: the type one of 1, 16, 17,
// the ID four characters, runway numbers in the cells' alphabet, the lighting of
// "xxx" entries, the tower beside runway 0 when left at (0, 0), and the runways in
// order (taxiways last, each group longest first) with *rwy_index following its runway

extern int dragging_twr, dragging_sta, dragging_rwy;
extern float os_lat_grab, os_lon_grab;

int drag_something(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float lat,
                   float lon);
// on the frame of a press in the airport mode inside the map area, with nothing being
// dragged: 1 when the mouse lies inside the clockwise corners (window units), keeping
// the mouse's offset from (lat, lon) and selecting the airport apt_wrl
int dragging_this_apt(int apt);
// 1 while the button is held in the map area over the selected airport apt

void APT_offer_handles(int apt, float r_sq);
void APT_draw_handles(int apt, float r_sq);
// the map's tower and start squares (half side r_sq) of airport apt in the airport
// mode: offered to drag_something (before its runways, so a start on a runway is
// grabbed first), then drawn over the runways; the drag flags clear while the button
// is up
void APT_offer_runway(int apt, int rwy, const float sx[4], const float sy[4]);
// a runway's drawn outline (corners 0 end-0 left, 1 end-0 right, 2 end-1 left, 3 end-1
// right, window units) offered to drag_something
