// The cloud field: the puffs of the two weather layers in a 9 x 9 field of buckets that
// repeats endlessly and drifts with the wind, generated from a value-noise density field
// on every change of the cloud settings, and lit by the light source through their own
// shadows in 100 slices, one a frame. Main thread only, inside the dome render.
#pragma once
#include <cstdint>
#include <vector>

struct puff_struct {
    float xyzr[4];        // m: centre relative to its bucket's centre (y to the layer's middle), radius
    float rgba[4];        // colour of the lighting; alpha of the drawing
    float dis_sqr_shad;   // m^2 from the light point: the lighting order
    float dis_sqr_view;   // m^2 from the eye: the drawing order
};

struct puff_buck_struct {
    int puff_number = 0;
    int p1 = 0, p2 = 0;                 // the slice of the lighting order lit in this stage
    std::vector<puff_struct> puff;
    std::vector<int32_t> view_index;    // far to near from the eye, as the last draw found them
    std::vector<int32_t> shad_index;    // nearest to the light point first
};

enum { CLD_BUCKS = 9, CLD_RHO_N = 256, CLD_RHO_LEVELS = 4, CLD_SHADOW_N = 512 };

extern puff_buck_struct puff_buck[CLD_BUCKS][CLD_BUCKS];    // [column along x][row along z]
extern float parcel_rho[CLD_RHO_N][CLD_RHO_LEVELS][CLD_RHO_N];   // density [x][level][z]
extern float shadow_array[CLD_SHADOW_N][CLD_SHADOW_N];      // light left, 255 full, during the lighting

void cloud_update_vars();
// stage 11, every dome render while a layer is set: the change checks, the first set-up,
// new geometry, a full relight; then in the frame's first render (dome_dt above 0) one
// lighting slice, the drift by dome_dt and the shadow-texture placement

void cloud_init_once();
// the bucket sizes and the three shadow textures 421..423 (white)
void cloud_reset_geo();
// the density field and the puffs of all 81 buckets from the settings of ren and atm
void cloud_reset_colors(int hav_3_d_cld, int full_reset);
// one lighting slice (every puff with full_reset), and the ground-shadow paint when
// ren.shadow_final_tex is set; with hav_3_d_cld 0 only the paint
void cloud_sort_puff(int stage, int bi, int bj);
// stage 0: shad_index by dis_sqr_shad ascending; 1: view_index by dis_sqr_view descending

float noise(int a, int b, int c);
// -1..1 from the ratio table: randrat[(|a + 8985 b| + 3523 c) mod 10000] * 2 - 1
float interp_rat(float a, float b, float rat);
// rat b + (1 - rat) a

int cloud_layer_type(int layer);
// atm.cld_type of layer 0 or 1 held to the kinds: 1..5, anything else 0 (none)
float cloud_rho_cutoff();
// the mean density a puff needs: 0.53 with a type-3 layer, else 0.45
int cloud_stage();
// the lighting slice counter of the last call, -1 after a full relight, 0..99
float cloud_cube_sum(int i0, int i1, int j0, int j1, int k0, int k1);
// the sum of parcel_rho over [i0, i1) x [j0, j1) x [k0, k1) from the summed-area tables
// of the last cloud_reset_geo

void cloud_forget();
// the module as the program loaded it: the first call of cloud_update_vars sets up again
// (a new GL context, a new test case)
