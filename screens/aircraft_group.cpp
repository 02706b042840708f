// The aircraft group of the quick-flight screen: the start-up switch, the user's aircraft
// turning in its box, its file, code, author and description, and Open for another.
#include <cmath>
#include <cstring>
#include <memory>

#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/font.h"
#include "scene/scene_layers.h"
#include "screens/atm_apt_tim_private.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/opensave.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "sim/flight_start.h"

namespace {
// What the preview moves of the user's aircraft and the camera, kept whole so that the
// flight resumes bit for bit.
struct preview_pose {
    double dob_x, dob_y, dob_z;
    float psi, the, phi, q[4];
    float sin_psi, cos_psi, sin_the, cos_the, sin_phi, cos_phi;
    float view_xyz[3];
    float basic_the, basic_psi, basic_phi;
    float final_the, sin_final_the, cos_final_the;
    float final_psi, sin_final_psi, cos_final_psi;
    float final_phi, sin_final_phi, cos_final_phi;
};

template <class F> void each_field(preview_pose& p, F f)
{
    flt_struct& a = flt[0];
    f(p.dob_x, a.dob_x); f(p.dob_y, a.dob_y); f(p.dob_z, a.dob_z);
    f(p.psi, a.psi); f(p.the, a.the); f(p.phi, a.phi);
    for (int i = 0; i < 4; i++) f(p.q[i], a.q[i]);
    f(p.sin_psi, a.sin_psi); f(p.cos_psi, a.cos_psi); f(p.sin_the, a.sin_the);
    f(p.cos_the, a.cos_the); f(p.sin_phi, a.sin_phi); f(p.cos_phi, a.cos_phi);
    for (int i = 0; i < 3; i++) f(p.view_xyz[i], ren.view_xyz[i]);
    f(p.basic_the, ren.basic_the); f(p.basic_psi, ren.basic_psi); f(p.basic_phi, ren.basic_phi);
    f(p.final_the, ren.final_the); f(p.sin_final_the, ren.sin_final_the); f(p.cos_final_the, ren.cos_final_the);
    f(p.final_psi, ren.final_psi); f(p.sin_final_psi, ren.sin_final_psi); f(p.cos_final_psi, ren.cos_final_psi);
    f(p.final_phi, ren.final_phi); f(p.sin_final_phi, ren.sin_final_phi); f(p.cos_final_phi, ren.cos_final_phi);
}

struct kept_pose {
    preview_pose p;
    kept_pose() { each_field(p, [](auto& mine, auto& live) { mine = live; }); }
    ~kept_pose() { each_field(p, [](auto& mine, auto& live) { live = mine; }); }
};
}

static void preview()
{
    kept_pose keep;
    flt_struct& a = flt[0];
    a.dob_x = a.dob_y = a.dob_z = 0.0;
    for (float& v : ren.view_xyz) v = 0.0f;
    ren.basic_the = ren.basic_psi = ren.basic_phi = 0.0f;
    ren.final_the = ren.final_psi = ren.final_phi = 0.0f;
    ren.sin_final_the = ren.sin_final_psi = ren.sin_final_phi = 0.0f;
    ren.cos_final_the = ren.cos_final_psi = ren.cos_final_phi = 1.0f;
    const float turn = fltwrap(30.0f * mnw.REAL_time, 0.0f, 360.0f);
    a.the = 0.0f;
    a.psi = a.phi = turn;
    init_quaternion(a.psi, a.the, a.phi, a.q);
    a.sin_psi = a.sin_phi = sinf(turn * con.degtorad);
    a.cos_psi = a.cos_phi = cosf(turn * con.degtorad);
    a.sin_the = 0.0f;
    a.cos_the = 1.0f;

    BTN_frame2(15, 667, 166, 290, 262, "");
    plot_plane_2D(672, 171, 952, 423);
}

// A trial read in the last slot, put back whole afterwards, so a file that does not
// load leaves the user's aircraft as it was. Its record holds several megabytes.
static bool aircraft_reads(const char* name, const char* path)
{
    constexpr int trial = ACF_SLOTS - 1;
    auto kept = std::make_unique<veh_struct>(veh[trial]);
    C_to_C(name, veh[trial].name);
    C_to_C(path, veh[trial].path);
    const bool ok = IO_acf(0, trial, 0) != 0;
    char why[500];
    C_to_C(ACF_refusal(trial).why, why);
    veh[trial] = *kept;
    ACF_note_refusal(trial, "", 0);
    if (!ok)
        MACIBM_alert(9, "This aircraft could not be loaded, so the aircraft you had stays:", path, why, "",
                     ALERT_MESSAGE);
    return ok;
}

static void open_aircraft()
{
    char name[500], path[500];
    C_to_C(veh[0].name, name);
    C_to_C(veh[0].path, path);
    if (!dialog_opensave(998, ACF_FILE_TYPE, name, path)) return;
    if (!aircraft_reads(name, path)) return;
    C_to_C(name, veh[0].name);
    C_to_C(path, veh[0].path);
    load_plane(0);
    init_flt_0(608, 601);   // on a runway of the start airport
}

void ATM_aircraft_group()
{
    BTN_bool(447, 270, &mnw.start_qfl, mnw.text[94], 0);
    preview();

    // The file below the application folder: the rest of the path is the same for every aircraft.
    const veh_struct& v = veh[0];
    const size_t pre = strnlen(app_path, sizeof app_path);
    const char* file = strncmp(v.path, app_path, pre) == 0 ? v.path + pre : v.path;
    // One line: wrapped, a long path ran onto the ICAO line. Its end is what tells
    // aircraft apart.
    char cut[sizeof v.path + 3];
    float width = OGL_str_dx(file);
    if (width > 275.0f) {
        const float dots = OGL_str_dx("...");
        while (*file && width + dots > 275.0f) width -= chr_dx(*file++);
        snprintf(cut, sizeof cut, "...%s", file);
        file = cut;
    }
    OGL_string(42, 677, 191, file, 9999, 100);
    OGL_string(42, 677, 181, v.ICAO, 275, 100);
    const bool author = intround(mnw.REAL_time / 4.0f) % 2 == 0;
    OGL_string(42, 677, 413, mnw.text[author ? 247 : 248], 275, 100);
    OGL_string(42, 677, 403, author ? v.author : v.descrip, 275, 100);

    if (BTN_action(812, 149, 0, 1, mnw.text[249])) open_aircraft();
}
