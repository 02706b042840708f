// The outline of one runway, blast pads included: four corners as latitude, longitude
// and elevation for the map, the airport diagram and the runway strips of the region.
#pragma once

// Label accumulators of the map plotting: it resets them before each airport, every
// call of plot_build_rwy adds its four corners' screen positions.
extern float rwy_lbl_ymin;          // lowest screen y seen
extern float rwy_lbl_xsum;          // sum of screen x values
extern int   rwy_lbl_vrts;          // values summed

void plot_build_rwy(int apt_wrl, int rwy_wrl, float* corner_lat, float* corner_lon, float* corner_ele,
                    int plot_runways);
// corners 0 end-0 left, 1 end-0 right, 2 end-1 left, 3 end-1 right (seen along psi_true;
// end 0 lies behind the centre), each end pushed out by its blast pad, at the airport's
// elevation on the sphere. plot_runways nonzero also emits them as 2-D vertices 2, 3,
// 1, 0 into the quad batch the caller has open. Indexes must name a runway of vec_apt.
