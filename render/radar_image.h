// The weather-radar image: texture 477 built from the storm field, and its drawing on
// the maps. Main thread, GL context current.
#pragma once

void radar_tex_update();
// rebuilds texture 477 (256 x 256 RGBA) from raw_wxr scaled by the rain and storm
// settings: transparent where there is no rain, the ramp of palette entries 75..79 (read
// once per run) where there is

void radar_tex_plot(float x1, float y1, float x2, float y2, float qx1, float qy1, float qx2, float qy2,
                    float qx3, float qy3, float qx4, float qy4, float alpha);
// draws texture 477 as the quadrilateral q1..q4 (texture corners (0,0) (0,1) (1,1) (1,0)),
// clipped to the window rectangle (x1, y1)..(x2, y2); an empty rectangle draws nothing
