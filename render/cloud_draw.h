// Cloud drawing (cloud_plot, declared with the other layers in world_layers.h) and the
// rules it walks the bucket field by.
#pragma once

int cloud_bucket_index(int i);
// the field's bucket 0..8 of an unbounded bucket index: the field repeats every 9
float cloud_layer_height(int layer);
// m above sea level the layer is drawn at: its middle; an overcast at its base while
// ren.view_ele is below the middle, at its top while above
void cloud_loop_order(int oct, int i1, int i2, int j1, int j2, int* out);
// far-to-near order for view octant oct: out[0] 1 when the outer loop runs over j, then
// the first and last i, the first and last j

extern int cld_bounded;
// 1 (the default): where a puff layer lies many deep on the screen, a thicker share of
// its puffs stands for all; 0: every puff as it is
