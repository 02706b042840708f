// The vehicles this render collected: bodies from the models' display lists within a
// nautical mile, and at night their head, tail and beacon lights through the point-light
// routines, as far as they were collected. Compiled per program: only the simulator.
#include <GL/gl.h>
#include <cmath>

#include "render/world_frame.h"
#include "scene/cars.h"
#include "scene/point_lights.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"

namespace {

constexpr float BODY_DISSQR = 3429904.0f;   // m^2: 1,852 m squared; bodies only nearer
constexpr float LITES_ON = 0.3f;            // ren.lite_rat_on above this is night

int body_list(int type)
{
    const int32_t lists[12] = {ren.DL_vett0, ren.DL_vett1, ren.DL_vett2, ren.DL_vett3, ren.DL_vett4,
                               ren.DL_vett5, ren.DL_vett6, ren.DL_vett7, ren.DL_cop,   ren.DL_fire,
                               ren.DL_tractor, ren.DL_boat};
    return intrange(type, 0, 11) ? lists[type] : 0;
}

// Once a frame: the later dome renders show the lights as the first left them.
void toggle_timers()
{
    if (!(dome_dt > 0.0f)) return;
    car_lites_struct& t = car_lites;
    if (mnw.puff5) t.flash0 = !t.flash0;
    if (mnw.puff20) t.flash1 = !t.flash1, t.flash2 = !t.flash1;
    if (mnw.puff10) t.flash3 = !t.flash3;
    if (mnw.puff2) t.blinkon = !t.blinkon;
}

struct placed_struct {
    float X, Y, Z, c, s;   // the vehicle's point and its heading's cosine and sine
    int seed;              // its place in this render's list: its lights' brightness
};

void light(const placed_struct& p, float mx, float my, float mz, float r, float g, float b, float a, float size)
{
    util_point_lite_draw(p.X + mx * p.c - mz * p.s, p.Y + my, p.Z + mx * p.s + mz * p.c, r, g, b, a, size, p.seed, 0,
                         LITE_REGULAR);
}

void vehicle_lights(const vec_any_car_struct& v, int index)
{
    const car_lites_struct& t = car_lites;
    const float psi = v.xyzpsidissqr[3] * con.degtorad;
    const placed_struct p{v.xyzpsidissqr[0], v.xyzpsidissqr[1], v.xyzpsidissqr[2], cosf(psi), sinf(psi), index};
    const int m = v.type;
    const float pulse1 = t.flash1 ? 3.0f : 1.0f, pulse2 = t.flash2 ? 3.0f : 1.0f;
    if (m == 9) {   // the fire truck: one front and one rear beacon, on opposite sides
        if (t.flash0 == 0) {
            light(p, 0.8f, 3, -3, 1, 0.2f, 0.2f, 1, pulse1);
            light(p, -0.8f, 3, 4.5f, 1, 0.2f, 0.2f, 1, pulse2);
        } else {
            light(p, -0.8f, 3, -3, 1, 0.2f, 0.2f, 1, pulse2);
            light(p, 0.8f, 3, 4.5f, 1, 0.2f, 0.2f, 1, pulse1);
        }
    } else if (m == 8) {   // the police car's roof beacon jumps side to side
        light(p, t.flash0 == 0 ? 0.8f : -0.8f, 2, 1, 0.5f, 0.5f, 1, 1, pulse1);
    }
    const float front = m == 9 ? -6.0f : -3.0f, rear = m == 9 ? 6.0f : 4.0f;
    if (CAR_faces_viewer(v.xyzpsidissqr[3])) {
        if (m < 8 || t.flash3 != 0) light(p, 0.8f, 1, front, 1, 1, 1, 1, 1);
        if (m < 8 || t.flash3 == 0) light(p, -0.8f, 1, front, 1, 1, 1, 1, 1);
    } else {
        const float full = v.brakes ? 1.0f : 0.5f;
        const float left = t.blinkon && v.blinker == 0 ? 0.0f : full;
        const float right = t.blinkon && v.blinker == 2 ? 0.0f : full;
        light(p, -0.8f, 1, rear, 1, 0, 0, left, 1);
        light(p, 0.8f, 1, rear, 1, 0, 0, right, 1);
    }
}

}  // namespace

void plot_cars()
{
    const int n = intlim(ren.car_size, 0, (int)vec_any_car.size());
    OGL_setstate(0, 1, 2, 4, 8, 10);
    OGL_setcolorINDEX(45, 1.0f);
    OGL_bind(194, 0);
    for (int k = 0; k < n; k++) {
        const vec_any_car_struct& v = vec_any_car[(size_t)k];
        if (!(v.xyzpsidissqr[4] < BODY_DISSQR)) continue;
        glPushMatrix();
        glTranslatef(v.xyzpsidissqr[0], v.xyzpsidissqr[1], v.xyzpsidissqr[2]);
        glRotatef(v.xyzpsidissqr[3], 0.0f, -1.0f, 0.0f);
        if (const int list = body_list(v.type)) glCallList((GLuint)list);
        glPopMatrix();
    }
    if (!(ren.lite_rat_on > LITES_ON)) return;
    toggle_timers();
    int lit = 0;
    for (int k = 0; k < n; k++) lit += vec_any_car[(size_t)k].lites != 0;
    if (lit == 0) return;
    util_point_lite_init(0);
    util_point_lite_setref(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    for (int k = 0; k < n; k++)
        if (vec_any_car[(size_t)k].lites) vehicle_lights(vec_any_car[(size_t)k], k);
    util_point_lite_close();
}
