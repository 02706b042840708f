// Terramold's scenery files: the tile being edited.
#pragma once

void move_to_right_file(float lat_sou, float lon_wes);
// loads the scenery tile whose south-west corner is (lat_sou, lon_wes), degrees
