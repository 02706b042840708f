/*
 * Starts the simulator for screen tests and steps it through whole main-loop frames. Both SetUps
 * settle the input before starting the widget record, which the common TearDown stops. The helpers
 * work on the global window, airport and flight records, while SCR_draw bypasses the loop and
 * calls one manager directly.
 */
#include "tests/screens/screens_fixture.h"

#include <GL/gl.h>
#include <cmath>
#include <cstring>

#include "graphics2d/btn_record.h"
#include "graphics2d/draw2d.h"
#include "shell/frame.h"
#include "shell/gl_state.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "shell/window.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/unseen.h"
#include "tests/sim/shared_start.h"
#include "world/world_lists.h"

void Screens::SetUp()
{
    // A second start in one process makes a new context: the bind cache must not
    // believe the old one's textures are still bound.
    for (int& t : o_tex) t = -1;
    UNSEEN_start(init_sim);
    TIN_settle();
    BTN_rec_start();
}

void SharedScreens::SetUp()
{
    SIM_shared_start();
    TIN_settle();
    BTN_rec_start();
}

void ScreenSteps::TearDown() { BTN_rec_stop(); }

void ScreenSteps::open(int screen)
{
    MACIBM_startwind(screen, "test");
    MACIBM_event_proc();
}

void ScreenSteps::frames(int n)
{
    for (int i = 0; i < n; i++) MACIBM_event_proc();
}

void ScreenSteps::click(float x, float y)
{
    TIN_down(mnw.win_x + x, mnw.win_y + y);
    MACIBM_event_proc();
    TIN_up(mnw.win_x + x, mnw.win_y + y);
    MACIBM_event_proc();
}

int ScreenSteps::apt_index(const char* id)
{
    for (int i = 0; i < (int)vec_apt.size(); i++)
        if (strcmp(vec_apt[i].apt_id, id) == 0) return i;
    return -1;
}

// The index is used unchecked, so a -1 from apt_index must be caught first.
double ScreenSteps::to_runway_end(int apt)
{
    // Returned as it is when only taxiways are listed, so a nearness check fails.
    double best = 1e30;
    for (const vec_rwy_struct& r : vec_apt[apt].rwy) {
        if (r.num_str[0] == 'x') continue;   // taxiways
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, r.lat, r.lon, vec_apt[apt].h);
        const double a = r.psi_true * M_PI / 180.0;
        for (int e : {-1, 1}) {
            // Ends lie half the length either side of the centre: 1000 m at 90 degrees gives x -
            // 500 and x + 500.
            const double h = e * 0.5 * r.len;
            best = fmin(best, hypot(flt[0].dob_x - (x + h * sin(a)), flt[0].dob_z - (z - h * cos(a))));
        }
    }
    return best;
}

screen_pixels_struct SCR_draw(void (*manage)())
{
    OGL_plot_background();
    manage();
    screen_pixels_struct s;
    s.w = mnw.x_res_now;
    s.h = mnw.y_res_now;
    s.px.assign((size_t)s.w * s.h * 3, 0);
    glReadBuffer(GL_BACK);
    // The default alignment of 4 would pad rows of 3003 bytes to 3004 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.w, s.h, GL_RGB, GL_UNSIGNED_BYTE, s.px.data());
    return s;
}
