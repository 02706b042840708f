// The terrain mode's screen (mode 0): seven tools over the node grid of tm_grid.h,
// the brush, the list of land-use classes and custom textures, and the node's value
// field. Every edit stays in memory until the tile is saved. Main thread only.
#pragma once

void handle_env();
// draws the screen and runs the map action for this frame; needs this frame's plotxyz

void TM_map_action(float mx, float my);
// the map action at window point (mx, my) under this frame's mouse state of mnw
// (now_dragging, mouse_clicked, delay_dragging, menu_up): nothing unless the button is
// held over the map with no menu open; then env_dirty is set and the tool acts

int TM_pick_node(float lat, float lon, int inner, int* i, int* j);
// the node nearest (lat, lon) in |dlat| + |dlon|, the first of equal ones; inner leaves
// the border nodes out. 1 when one was found

const char* TM_class_name(int cls);
// the list name of land-use class 0..96; "" outside

void TM_brush_follow(float x, float y);
// tool 5 over the map: the brush takes the block size of the texture of the last cell
// under window point (x, y) (window origin included)

float TM_field_elevation();
void TM_set_field_elevation(float v);
// the selected node's elevation as its field shows it and takes it: metres with
// units 626, else whole feet

int TM_brush();
void TM_set_brush(int cells);
// the brush: a block of cells x cells, 1..10 (held there)

void TM_forget_terrain();
// the brush back to 1 and no references: a new start in one process
