// Weather of the region's tiles and the radar texture, as the region load calls them.
#pragma once

void gen_wx_for_sec(int lon_sec, int lat_sec);
// generates the weather of the region tile at that column and row
void radar_tex_update();
// refreshes the weather-radar texture from raw_wxr; main thread
