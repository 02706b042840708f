// The twelve road-vehicle and boat models, each a band round two profile rings (the
// underside's sills and arches, the top's bonnet, screen, roof and boot) and a top across
// the upper ring, textured from one row of the vehicle atlas. No underside: nobody sees it.
#include <GL/gl.h>

#include "scene/scene_geo.h"
#include "shell/in_line.h"

namespace {

// Turns a small profile table into the OpenGL calls for one vehicle. init_a_car_geo picks the
// table and the atlas row, ring scales the lower and upper profiles to metres with texture
// coordinates, and two quad strips join them. It binds no texture and sets no other state, so
// those are the caller's, as is the current context the calls need.
constexpr int STATIONS = 10;

// Index i pairs a lower station with an upper one, and the two may lie at different lengths, which
// slants the wall between them. Each table needs all STATIONS entries, since missing ones would
// read as 0.
struct car_family_struct {
    float H, W, L;                          // m: height, width, length
    float lo_sta[STATIONS], lo_hgt[STATIONS];   // lower ring: 0 front .. 1 rear; fraction of H
    float up_sta[STATIONS], up_hgt[STATIONS];   // upper ring
    float lo_wid[STATIONS], up_wid[STATIONS];   // fractions of W
};

// The car's tables are in drawing units: stations over 50.4, heights over 13.5.
constexpr float CAR_STA = 50.4f, CAR_HGT = 13.5f;
constexpr car_family_struct car_family = {
    1.21158f, 1.86944f, 4.56438f,
    {0, 6, 8, 11.5f, 13.1f, 37.4f, 39, 42.5f, 44.5f, 50.4f},
    {2.5f, 2, 0, 0, 1.6f, 1.6f, 0, 0, 2, 2.6f},
    {0.9f, 8, 18.9f, 23.4f, 29.2f, 36, 42, 47, 48.6f, 50.1f},
    {5.2f, 8.5f, 9, 11.6f, 13.5f, 13.3f, 11.7f, 9.8f, 9.7f, 9.6f},
    {0.9f, 1, 1, 1, 1, 1, 1, 1, 1, 0.9f},
    {0.9f, 1, 1, 1, 1, 1, 1, 1, 1, 0.9f},
};
// Already in fractions, so its divisors are 1. A station given twice, such as 0.31, makes an
// upright step in the top.
constexpr car_family_struct fire_family = {
    2.5f, 2.4f, 11.0f,
    {0, 0.1f, 0.15f, 0.22f, 0.27f, 0.63f, 0.68f, 0.75f, 0.8f, 1},
    {0.2f, 0.2f, 0, 0, 0.2f, 0.2f, 0, 0, 0.2f, 0.2f},
    {0, 0.05f, 0.31f, 0.31f, 0.35f, 0.35f, 0.8f, 0.9f, 0.9f, 1},
    {0.5f, 1, 1, 0.3f, 0.3f, 0.9f, 0.9f, 0.9f, 0.3f, 0.3f},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
};
constexpr car_family_struct tractor_family = {
    2.5f, 2.4f, 5.0f,
    {0, 0.05f, 0.15f, 0.28f, 0.38f, 0.62f, 0.72f, 0.85f, 0.95f, 1},
    {0.2f, 0.2f, 0, 0, 0.2f, 0.2f, 0, 0, 0.2f, 0.2f},
    {0, 0.03f, 0.04f, 0.2f, 0.45f, 0.55f, 0.8f, 0.85f, 0.95f, 1},
    {0.3f, 0.3f, 0.6f, 0.67f, 0.7f, 1, 1, 0.7f, 0.7f, 0.3f},
    {0.9f, 1, 1, 1, 1, 1, 1, 1, 1, 0.9f},
    {0.9f, 1, 1, 1, 1, 1, 1, 1, 1, 0.9f},
};
// Width 0 at the front brings both sides together in a bow, and upper height 0 at the rear brings
// the top down to close the stern.
constexpr car_family_struct boat_family = {
    1.5f, 2.0f, 8.0f,
    {0, 0.15f, 0.3f, 0.45f, 0.55f, 0.6f, 0.75f, 0.76f, 0.95f, 1},
    {0.5f, 0.25f, 0.1f, 0, 0, 0, 0, 0, 0, 0},
    {0, 0.15f, 0.3f, 0.45f, 0.55f, 0.6f, 0.75f, 0.76f, 0.95f, 1},
    {0.5f, 0.6f, 0.65f, 0.65f, 1, 0.6f, 0.6f, 0.7f, 0.7f, 0},
    {0, 0.4f, 0.7f, 0.9f, 1, 1, 1, 1, 0.9f, 0.8f},
    {0, 0.4f, 0.7f, 0.9f, 1, 1, 1, 1, 0.9f, 0.8f},
};

// The model's front points to -z. The sloping normals are 0.99 long, near enough to unit length.
constexpr float up[3] = {0, 1, 0}, north[3] = {0, 0, -1}, south[3] = {0, 0, 1}, east[3] = {1, 0, 0},
                west[3] = {-1, 0, 0}, Nroof[3] = {0, 0.7f, -0.7f}, Sroof[3] = {0, 0.7f, 0.7f};

struct car_vtx_struct { float x, y, z, s, t; };

// Ring vertex k (0-19): 0-9 down the right side front to rear, 10-19 up the left side.
void ring(const car_family_struct& f, bool upper, float sta_div, float hgt_div, float t0, float t1,
          car_vtx_struct* out)
{
    for (int k = 0; k < 2 * STATIONS; k++) {
        // Runs back along the left side: k 10 is station 9 and k 19 is station 0, so 19 - i lies
        // opposite i.
        const int i = k < STATIONS ? k : 2 * STATIONS - 1 - k;
        const float sta = (upper ? f.up_sta[i] : f.lo_sta[i]) / sta_div;
        const float hgt = (upper ? f.up_hgt[i] : f.lo_hgt[i]) / hgt_div;
        const float wid = upper ? f.up_wid[i] : f.lo_wid[i];
        car_vtx_struct& v = out[k];
        v.x = f.W * wid * (k < STATIONS ? 0.5f : -0.5f);
        v.y = f.H * hgt;
        v.z = (sta - 0.5f) * f.L;
        // Side-on mapping: s runs from 0 at the front to 1 at the rear, and t from t0 at the
        // ground to t1 at full height, so both sides show the same picture.
        v.s = interp(-f.L * 0.5f, 0.0f, f.L * 0.5f, 1.0f, v.z);
        v.t = interp(0.0f, t0, f.H, t1, v.y);
    }
}

void emit(const car_vtx_struct& v)
{
    glTexCoord2f(v.s, v.t);
    glVertex3f(v.x, v.y, v.z);
}

// Chosen per ring vertex, not per face: 9 is the right rear corner, and 18 and 19 are the left
// side's front two.
const float* band_normal(int k)
{
    if (k <= 8) return east;
    if (k == 9) return south;
    if (k <= 17) return west;
    return north;
}

// The stations follow the car's profile, with the screen at 3 and 4 and the rear slope at 6 and 7;
// the other families use the same split.
const float* top_normal(int station)
{
    if (station <= 2) return up;
    if (station <= 4) return Nroof;
    if (station == 5) return up;
    if (station <= 7) return Sroof;
    return up;
}

}  // namespace

void init_a_car_geo(int model)
{
    if (!intrange(model, 0, 11)) return;
    const car_family_struct& f = model <= 8 ? car_family : model == 9 ? fire_family : model == 10 ? tractor_family
                                                                                                  : boat_family;
    const bool car = model <= 8;
    // Models 4 to 7 share rows 0 to 3, and 8 to 10 take rows 4 to 6. Rows are 34 texels apart with
    // 33 used: model 9 spans 170/256 to 203/256. The boat takes the whole texture height.
    const int row = model > 3 ? model - 4 : model;
    const float t0 = model == 11 ? 0.0f : 34.0f * row / 256.0f;
    const float t1 = model == 11 ? 1.0f : (34.0f * row + 33.0f) / 256.0f;

    car_vtx_struct lo[2 * STATIONS], hi[2 * STATIONS];
    ring(f, false, car ? CAR_STA : 1.0f, car ? CAR_HGT : 1.0f, t0, t1, lo);
    ring(f, true, car ? CAR_STA : 1.0f, car ? CAR_HGT : 1.0f, t0, t1, hi);

    glBegin(GL_QUAD_STRIP);
    const float* last = nullptr;
    // One pair more than the ring has, so the strip returns to vertex 0 and closes the front.
    for (int n = 0; n <= 2 * STATIONS; n++) {
        const int k = n % (2 * STATIONS);
        const float* nrm = n == 2 * STATIONS ? east : band_normal(k);
        if (nrm != last) glNormal3fv(nrm), last = nrm;
        // Upper before lower here, and left before right in the top, wind both strips clockwise
        // seen from outside; swapping one pair would turn its faces over for culling.
        emit(hi[k]);
        emit(lo[k]);
    }
    glEnd();

    glBegin(GL_QUAD_STRIP);
    last = nullptr;
    for (int i = 0; i < STATIONS; i++) {
        const float* nrm = top_normal(i);
        if (nrm != last) glNormal3fv(nrm), last = nrm;
        emit(hi[2 * STATIONS - 1 - i]);
        emit(hi[i]);
    }
    glEnd();
}
