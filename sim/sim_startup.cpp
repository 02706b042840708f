#include "sim/sim_startup.h"

#include <GL/gl.h>
#include <cstring>
#include <exception>
#include "aircraft/plane_load.h"
#include "io/net.h"
#include "io/plugin_host.h"
#include "render/world_frame.h"
#include "scene/scene_geo.h"
#include "screens/map_window.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/mem_zero.h"
#include "shell/prefs.h"
#include "shell/startup.h"
#include "shell/xexception.h"
#include "sim/flight_start.h"
#include "sim/traffic_setup.h"
#include "sim/gen_setup.h"
#include "world/region.h"

// The texture that the rendering set-up loads from "world:lites:lights.bmp".
enum { TEX_LIGHTS = 225 };

static int ship_list(void (*build)())
{
    OGL_setstate(0, 1, 2, 4, 8, 10);
    OGL_setcolorINDEX(45, 1.0f);
    OGL_bind(TEX_LIGHTS, 0);
    const int list = (int)glGenLists(1);
    glNewList(list, GL_COMPILE);
    build();
    glEndList();
    return list;
}

static int any_net_slot()
{
    for (int i = 0; i < NET_SLOTS; i++)
        if (net.use_ip[i]) return 1;
    return 0;
}

// The step under way, for the log line of a failure no alert reported.
static const char* startup_step = "";

static void step(const char* what)
{
    startup_step = what;
    MACIBM_showinit(what);
}

static void start_up_steps()
{
    startup_step = "clearing the records";
    MEM_zero(&scn, sizeof scn);
    MEM_zero(&rel, sizeof rel);
    MEM_zero(&atc, sizeof atc);
    MEM_zero(&fpl, sizeof fpl);
    MEM_zero(flt, sizeof flt);
    MAPW_reset();

    startup_step = "the shell start-up";
    MACIBM_init();

    step("Will init gen.");
    init_gen();

    // Mode 0 reads the general preference file: every saved setting overrides its default.
    step("Will init graphics world.");
    init_world_rendering(0);
    step("Will init graphics world.");
    init_world_rendering(2);
    step("Will init graphics world.");
    init_world_rendering(1);

    step("Will init hardware out.");
    init_hardware_out();
    step("Will read logbook.");
    logbook_read();
    step("Will load your plane.");
    load_plane(0);
    step("Will read nav data.");
    read_planet_nav();

    step("Will init flight 0.");
    if (!set.start_ramp) init_flt_0(608, 601);
    step("Will init flight 0.");
    if (set.start_ramp) init_flt_0(608, 600);

    startup_step = "the traffic";
    // Flag 1: set-up, so every configured slot is set up even when a plug-in holds aircraft.
    // Those drawn to fly the final start on it, so the field sees arrivals from the start.
    for (int p = 1, on_final = 0; p < intlim(SVPGetNumberPlanesToHandle(set.numacf, 1), 0, ACF_SLOTS); p++) {
        get_random_plane(p);
        init_flt_p_other_ai(p);
        if (flt[p].ai_app_mode == 2) init_flt_p_on_final(p, on_final++);
    }

    startup_step = "the network and the ship lists";
    net_bind_port = net.listen_port;   // the Data Input & Output screen's setting, from the preferences
    if (any_net_slot()) NET_re_init();

    ren.DL_carr = ship_list(build_a_carr);
    ren.DL_frig = ship_list(build_a_frig);
    ren.DL_opla = ship_list(build_a_opla);
    ren.DL_orig = ship_list(build_a_orig);

    if (mnw.eq_FLradios) {
        nav.Nfreq[0] = nav.Nfreq[1] = 11170;
        nav.Nfreq[2] = 210;
        nav.Cfreq[0] = nav.Cfreq[1] = 12100;
    }

    startup_step = "the first-run notice";
    if (!handle_prefs(PREF_EULA, PREF_READ, eul_path)) {
        MACIBM_alert(0, "Skyvale is the flight simulator of the Aerodeck suite.",
                     "It is free to use, copy and share as it ships.",
                     "The README.md file in the Aerodeck folder tells you how to fly it and what it does not do yet.",
                     "It also has some useful information for people using Skyvale for actual aircraft design work.",
                     ALERT_MESSAGE);
        handle_prefs(PREF_EULA, PREF_WRITE, eul_path);   // shown once
    }

    if (mnw.start_qfl) mnw.top_win = 9;
}

void init_sim()
{
    try {
        start_up_steps();
    } catch (const XException&) {
        throw;   // an alert from a worker: the entry point reports it
    } catch (const std::exception& e) {
        xer << "Skyvale could not start: " << e.what() << " during \"" << startup_step << "\"\n";
        xer.flush();
        throw;
    } catch (...) {
        xer << "Skyvale could not start: an unknown failure during \"" << startup_step << "\"\n";
        xer.flush();
        throw;
    }
}
