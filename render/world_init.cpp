// World rendering start-up, by mode (see world_init.h). Sections: mode 0 defaults and
// radio chatter; mode 1 stars; mode 2 world textures; mode 3 colour tables; mode 4
// region textures. Fatal alerts of this module carry the source name "3_init".
#include "render/world_init.h"

#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/plane_load.h"
#include "graphics2d/texture.h"
#include "io/plugin_host.h"
#include "io/sound.h"
#include "render/autogen_specs.h"
#include "render/star_catalogue.h"
#include "render/terrain_border.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/mapped_file.h"
#include "shell/opensave.h"
#include "shell/prefs.h"
#include "shell/program_kind.h"
#include "shell/random.h"
#include "shell/text_helpers.h"
#include "shell/world_helpers.h"
#include "sim/flight_start.h"
#include "world/region.h"
#include "world/world_lists.h"

#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

// Unit surface normal per grid corner, indexed like planexyz; terrain_normals rewrites the
// region's part at the start of mode 4.
float planenrml[451][401][3];
// Land texture index per grid cell as landuse_to_tex gives it, cast to 16 bits: a negative result
// would be stored as a large number (-1 as 65535), so range checks belong before the cast.
uint16_t PLOT_planetex[451][401];

// World, sea and land-use textures go through this pointer, while the colour bitmaps of mode 3
// call OGL_texbmp directly. Comparing it with OGL_texbmp also decides whether files are read ahead
// and border masks are cut.
static int (*tex_loader)(int, int, int, const char*) = OGL_texbmp;
// Null puts OGL_texbmp back, so the pointer can be called without a check.
void WORLD_set_texture_loader(int (*loader)(int, int, int, const char*)) { tex_loader = loader ? loader : OGL_texbmp; }

// snprintf returns the length it wanted to write, without the terminator, or a negative number on
// error. For a 500-byte buffer 499 fits, while 500 means the text was cut.
static bool fits(int n, size_t size) { return n >= 0 && (size_t)n < size; }   // a snprintf result

static constexpr bool EDITOR = APP_IS_TERRAMOLD;

// A macro rather than a function, so that __LINE__ gives the place of the failing check.
#define INIT_FATAL(s1, s2, s3, s4) __MACIBM_alert(0, (s1), (s2), (s3), (s4), ALERT_FATAL, "3_init", __LINE__)

// ---- module state, kept between calls ----
static int  o_ogl_res = -99;            // resolution the world textures were last loaded for
// Kept apart from the resolution because a planet change alone reloads just the two planet halves,
// 386 and 387.
static int  o_planet = -99;             // planet the planet textures were last loaded for
// Seeded from the current resolution by the first mode 2 call, unlike o_ogl_res, which is still
// -99 then and so forces the texture load.
static int  o_ogl_res_INI = -99;        // resolution the aircraft and region were loaded with
static bool o_ogl_res_INI_set = false;
static int  o_tres = -99;               // resolution of the loaded land-use textures
// Path last chosen for each land-use texture. Mode 4 compares against it, so a texture whose path
// has changed is loaded again even when one is already in video memory.
static char tex_path_INRAM[REN_LAND_TEXES][500];

// Clearing the first byte of a path is enough, as strcmp then sees an empty string. The textures
// themselves and the chosen loader stay as they are.
void init_world_forget()
{
    o_ogl_res = o_planet = o_ogl_res_INI = o_tres = -99;
    o_ogl_res_INI_set = false;
    for (auto& p : tex_path_INRAM) p[0] = 0;
}

// ---- mode 0 ----

static void shell_and_net_defaults()
{
    mnw.search_type = 1;
    mnw.prd_max = 0.08f;
    mnw.rt_rat_FM = mnw.rt_rat_UI = 1.0f;
    // The dome environment multiplies the reported visibility by this factor: 1 leaves it as
    // reported, while 0 would bring the ground visibility to zero.
    atm.vis_frmult = 1.0f;
    for (int k = 0; k < 3; k++) {
        mnw.joy_null_rat[k] = 0.0f;
        mnw.joy_power_rat[k] = 1.0f;
    }
    for (int k = 0; k < MNW_AXES; k++) {
        mnw.lo_raw_dat[k] = 9.9e9f;   // an empty range: the first reading sets both ends
        mnw.hi_raw_dat[k] = -9.9e9f;
    }
    mnw.movie_dx = 320;
    mnw.movie_dy = 240;
    mnw.movie_framerate = 20.0f;
    snprintf(mnw.movie_entered_name, sizeof mnw.movie_entered_name, "untitled.smo");
    // The start-up holds the application folder's path well below 500 characters.
    if (!fits(snprintf(mnw.movie_entered_path, sizeof mnw.movie_entered_path, "%suntitled.smo", app_path),
              sizeof mnw.movie_entered_path))
        mnw.movie_entered_path[0] = 0;

    ren.FOV = 60.0f;
    ren.plan_zoom = 7.0f;
    ren.sel_cld_num_rat = ren.sel_cld_rad_rat = 1.0f;
    ren.sel_plot_shadows = 1;
    ren.zoom_req = ren.zoom_act = 1.0f;
    ren.circ_dist = 4.0f;
    // These two angles are held in radians: 45 degrees is about 0.785.
    ren.circ_psi_rad = ren.circ_the_rad = 45.0f * 0.017453292519943295f;
    const bool editor = APP_IS_TERRAMOLD;
    ren.aglevel = editor ? 5 : 2;
    ren.agdist = editor ? 100 : 6;

    net.data_rate = 20.0f;
    net.listen_port = 49000;
    for (int i = 0; i < NET_SLOTS; i++) {
        // This machine until the user types another: a new slot talks to a program beside it.
        snprintf(net.their_ip_str[i], sizeof net.their_ip_str[i], "127.0.0.1");
        snprintf(net.their_port_str[i], sizeof net.their_port_str[i], "49000");
        net.con_time[i] = -9999.0f;   // never heard
    }
}

// Fills the chatter slots 70..119 with files drawn at random from the chatter folder. A
// file that is not PCM at 22,050 Hz is passed over (and said so once) and the draw repeats.
static void load_radio_chatter()
{
    static const char* folder = "radio chatter:";
    if (!fits(snprintf(wrk_path, sizeof wrk_path, "%s%s", wav_path, folder), sizeof wrk_path))
        INIT_FATAL("Could not find ATC chatter files!", "I am searching ", wav_path, "");
    // The alert shows this copy after set_dir_chars has worked on it; wrk_path stays as it was
    // built.
    char shown[500];
    snprintf(shown, sizeof shown, "%s", wrk_path);
    set_dir_chars(shown);
    const int n = opensave_getitems(15);
    if (n == 0) INIT_FATAL("Could not find ATC chatter files!", "I am searching ", shown, "");
    // Static storage keeps the array off the stack but also keeps its contents, hence the memset
    // on each call. It is shared by the 50 slots, so a rejected file is reported once per call and
    // not once per slot.
    static bool told[OPENSAVE_MAX];
    memset(told, 0, sizeof told);
    for (int slot = 70; slot <= 119; slot++) {
        // The count starts again for each slot. Up to 101 draws are tried, passed-over entries
        // included, and the 102nd raises the alert instead of looping for ever in a folder with
        // nothing usable.
        for (int draw = 1;; draw++) {
            if (draw >= 102)
                INIT_FATAL("Could not find WAV files for radio chatter in the following path:", "Resources:sounds:",
                           "Be sure there are WAV files here for ATC chatter!",
                           "They can be called anything you like, and may be any number of them.");
            // Scales the random number to an index, multiplying before the integer division: with
            // n = 10, a draw of 16384 gives 5 and 32767 gives 9. The limit keeps the index inside
            // the list whatever is drawn. Draws are independent, so several slots may hold the
            // same file.
            const int k = intlim(RAND_next() * n / 32768, 0, n - 1);
            if (g_file_type[k] == 1) continue;
            if (!SOUND_wav_usable(folder, g_file[k].c_str())) {
                if (!told[k]) {
                    xer << "Radio chatter skipped (not a PCM WAV file at 22050 Hz): " << g_file[k] << "\n";
                    xer.flush();
                    told[k] = true;
                }
                continue;
            }
            SOUND_fill_buffer(slot, folder, g_file[k].c_str());
            break;
        }
    }
}

// The order matters: the preference file is read after the defaults, so that saved values replace
// them. The other way round, each start would wipe the user's settings.
static void mode_0()
{
    shell_and_net_defaults();
    if constexpr (APP_IS_SIM) load_radio_chatter();
    handle_prefs(PREF_GENERAL, PREF_READ, gen_path);
    if constexpr (!APP_IS_TERRAMOLD) init_tex_specs();
}

// ---- mode 1 ----

static void list_open(int band, void*)
{
    // glGenLists returns 0 when it can't supply a list; the band then holds 0 and no list is
    // opened.
    const GLuint list = glGenLists(1);
    ren.DL_stars[band] = (int)list;
    if (list) glNewList(list, GL_COMPILE);
}
static void list_close(void*) { glEndList(); }
static void list_star(float x, float y, float z, void*) { glVertex3f(x, y, z); }

static void mode_1()
{
    const std::string path = (env.planet == 1 ? mar_path : ear_path) + "astro.dat";
    unsigned char* MAP_add = nullptr;
    // Declared here so that it stays in scope until the catalogue has been read, since MAP_add
    // points into what it mapped.
    XMappedFile file(path.c_str(), &MAP_add);
    int c = 0, c_max = 0;
    if (!MAP_add || !MAP_check_file(0, &file, MAP_add, &c, &c_max, "740")) return;   // no stars, silently
    STAR_read_catalogue(MAP_add, c, c_max, {list_open, list_close, list_star, nullptr});
}

// ---- mode 2 ----

struct world_load_struct { int index, code; std::string path; };
// Null means load at once. While set it points at a local vector of list_of, so it has to be
// cleared before that function returns.
static std::vector<world_load_struct>* listing;   // set while a texture list is taken down

// When recording, the path is copied into a string, because the callers build path after path in
// one buffer and a kept pointer would end up showing the last one.
static void load_world(int index, int code, const char* path)
{
    if (listing) listing->push_back({index, code, path});
    else tex_loader(TEX_UPLOAD, index, code, path);
}

// The loads a texture list makes, taken down instead of made.
static std::vector<world_load_struct> list_of(void (*list)())
{
    // Runs the list function with recording switched on, so the same function serves for direct
    // loading and for listing. Random picks inside it are settled here, once.
    std::vector<world_load_struct> loads;
    listing = &loads;
    list();
    listing = nullptr;
    return loads;
}

static void load_all(const std::vector<world_load_struct>& loads)
{
    for (const world_load_struct& l : loads) tex_loader(TEX_UPLOAD, l.index, l.code, l.path.c_str());
}

// Sends its textures through load_world, which either loads or records them. The index of a
// texture is its fixed place in the shared table, so a new name must not shift the arithmetic of
// the groups around it.
static void load_world_textures()
{
    static const char* const rwy1[7] = {"rway_blas.bmp", "rway_dis1.bmp", "rway_dis2.bmp", "rway_dis3.bmp",
                                        "rway_thr0.bmp", "rway_thr1.bmp", "rway_thr2.bmp"};
    static const char* const rwy3[9] = {"rway_fdmk.bmp", "rway_tdz1.bmp", "rway_tdz2.bmp", "rway_tdz3.bmp",
                                        "rway_turn.bmp", "rway_pave.bmp", "rway_Lat_L_Blast.bmp",
                                        "rway_Lat_R_Blast.bmp", "rway_line.bmp"};
    static const char* const pave[2] = {"runways:asphalt:", "runways:concrete:"};
    char p[500];
    for (int i = 0; i < 7; i++)
        for (int s = 0; s < 2; s++) {
            snprintf(p, sizeof p, "%s%s", pave[s], rwy1[i]);
            // Asphalt and concrete sit side by side, asphalt first: rway_dis3 (i = 3) is 56 in
            // asphalt and 57 in concrete. The group fills 50..63.
            load_world(50 + 2 * i + s, -107, p);
        }
    // One run of 41 names: 0..3 are the letters and the space, 4..39 the numbers 1..36, and 40 the
    // semi. For example, i = 30 gives rway_27.bmp.
    for (int i = 0; i < 41; i++) {
        char name[32];
        static const char* const side[4] = {"L", "C", "R", "space"};
        if (i < 4) snprintf(name, sizeof name, "rway_%s.bmp", side[i]);
        else if (i < 40) snprintf(name, sizeof name, "rway_%d.bmp", i - 3);
        else snprintf(name, sizeof name, "rway_semi.bmp");
        for (int s = 0; s < 2; s++) {
            snprintf(p, sizeof p, "%snumbers:%s", pave[s], name);
            // Continues from the group above and fills 64..145; number 27 (i = 30) lands on 124 in
            // asphalt and 125 in concrete.
            load_world(64 + 2 * i + s, -107, p);
        }
    }
    for (int i = 0; i < 9; i++)
        for (int s = 0; s < 2; s++) {
            snprintf(p, sizeof p, "%s%s", pave[s], rwy3[i]);
            // Fills 146..163, which ends just before the soft-surface lines at 164.
            load_world(146 + 2 * i + s, -107, p);
        }
    static const char* const soft[4] = {"grass", "dirt", "grav", "lakebed"};
    // The lines take 164..167 and the thresholds 172..175; the four helipads loaded below take the
    // gap between them, 168..171.
    for (int i = 0; i < 4; i++) {
        snprintf(p, sizeof p, "runways:%s:rway_line.bmp", soft[i]);
        load_world(164 + i, -111, p);
        snprintf(p, sizeof p, "runways:%s:rway_thr1.bmp", soft[i]);
        load_world(172 + i, -111, p);
    }
    load_world(168, -107, "runways:asphalt:helipad.bmp");
    load_world(169, -107, "runways:concrete:helipad.bmp");
    load_world(170, -109, "runways:grass:helipad.bmp");
    load_world(171, -109, "runways:dirt:helipad.bmp");

    struct one { int index, code; const char* path; };
    // Textures whose index follows no formula. Some of the gaps are filled elsewhere: 203 and 204
    // by the random clouds below, 228..250 by the moon and 251..362 by the sea.
    static const one singles[] = {
        {176, -110, "runways:skids.bmp"},
        {190, -108, "world:buildings:buildings.bmp"}, {191, -108, "world:buildings:buildings_LIT.bmp"},
        {192, -107, "world:buildings:deck.bmp"}, {193, -107, "world:buildings:surfaces.bmp"},
        {194, -107, "world:roads:cars.bmp"}, {195, -107, "world:person.bmp"},
        {196, -108, "world:HITS1.bmp"}, {197, -108, "world:HITS2.bmp"}, {198, -108, "world:chute.bmp"},
        {199, -108, "world:balloons:balloon1.bmp"}, {200, -108, "world:balloons:balloon2.bmp"},
        {201, -108, "world:balloons:balloon3.bmp"}, {202, -108, "world:balloons:balloon4.bmp"},
        {205, -107, "world:clouds:cld_ocast_1.bmp"}, {206, -112, "world:clouds:cld_puff_1.bmp"},
        {207, -110, "world:fire:fire.bmp"}, {208, -110, "world:fire:flame_burner_fast.bmp"},
        {209, -110, "world:fire:flame_burner_slow.bmp"}, {210, -110, "world:fire:flame_rocket_liq.bmp"},
        {211, -110, "world:fire:flame_rocket_sol.bmp"},
        {212, -110, "world:overlays:aurora_1.bmp"}, {213, -110, "world:overlays:aurora_2.bmp"},
        {214, -110, "world:overlays:aurora_3.bmp"}, {215, -110, "world:overlays:aurora_4.bmp"},
        {216, -112, "world:overlays:fence.bmp"}, {217, -110, "world:overlays:ice.bmp"},
        {218, -110, "world:overlays:prop_disc.bmp"}, {219, -110, "world:overlays:scratches.bmp"},
        {220, -112, "world:overlays:snow.bmp"}, {221, -110, "world:overlays:wake.bmp"},
        {222, -112, "world:overlays:win_damage.bmp"}, {223, -110, "world:overlays:static.bmp"},
        {224, -108, "world:lites:landing_light.bmp"}, {225, -110, "world:lites:lights.bmp"},
        {226, -112, "world:lites:sun_glow.bmp"}, {227, -112, "world:lites:sun_reflection.bmp"},
        {363, -108, "world:movie.bmp"},
        {364, -111, "world:roads:highway.bmp"}, {365, -111, "world:roads:highway_bridge.bmp"},
        {366, -111, "world:roads:trail.bmp"}, {367, -111, "world:roads:trail_bridge.bmp"},
        {368, -111, "world:roads:railroad.bmp"}, {369, -111, "world:roads:railroad_bridge.bmp"},
        {370, -107, "runways:taxiline.bmp"}, {371, -113, "world:roads:riverbank.bmp"},
        {379, -112, "world:trees:tree_side.bmp"}, {380, -112, "world:trees:tree1_0_0.bmp"},
    };
    for (const one& o : singles) load_world(o.index, o.code, o.path);
    // Picks one of nine cirrus pictures: a draw of 16384 gives 4 + 1 = 5. When the list is being
    // recorded the pick is made then, so reading ahead and loading use the same file.
    snprintf(p, sizeof p, "world:clouds:cld_cirrus_%d.bmp", RAND_next() * 9 / 32768 + 1);
    load_world(203, -110, p);
    // The same scaling with two pictures: draws below 16384 give 1, the rest up to 32767 give 2.
    snprintf(p, sizeof p, "world:clouds:cld_stratus_%d.bmp", RAND_next() * 2 / 32768 + 1);
    load_world(204, -110, p);
    for (int i = 1; i <= 5; i++) {
        snprintf(p, sizeof p, "world:trees:tree1_%d_0.bmp", i);
        // Follows tree1_0_0 at 380, so these five take 381..385.
        load_world(380 + i, -111, p);
    }
    for (int i = 1; i <= 23; i++) {
        snprintf(p, sizeof p, "world:moon:moon%02d.bmp", i);
        // moon01 goes to 228 and moon23 to 250, just below the first sea texture.
        load_world(227 + i, -110, p);
    }
}

static void build_sky_texture()
{
    // Size in bytes: 64 x 16 pixels of 3 colour bytes.
    ren.tex_vram[481] = 3072;
    OGL_setstate(1, 1, 3, 4, 9, 11);
    glDisable(GL_ALPHA_TEST);
    // The upload and the parameters below act on the texture bound here, so the bind has to come
    // first.
    OGL_bind(481, 0);
    // The colours are packed without padding, 64 x 3 = 192 bytes to a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 64, 16, 0, GL_RGB, GL_UNSIGNED_BYTE, ren.sky_256);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Just the base level is uploaded. OpenGL's default minifying filter expects mipmaps and would
    // leave the texture incomplete, so a plain linear filter is needed.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Wraps sideways, so the last column blends into the first, but clamps in the other direction,
    // where wrapping would mix the top row into the bottom one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, tex_clamp_avail ? GL_CLAMP_TO_EDGE : GL_CLAMP);
}

static void load_sea_textures()
{
    static const char* const states[7] = {"1 Calm:", "2 Smooth:", "3 Slight:", "4 Moderate:",
                                          "5 Rough:", "6 Very Rough:", "7 High:"};
    char p[500];
    for (int s = 1; s <= 7; s++)
        for (int f = 1; f <= 16; f++) {
            snprintf(p, sizeof p, "terrain:water -90+90 -180+180:%ssea%02d.bmp", states[s - 1], f);
            // Must agree with the formula in water_tex, which counts both from 0. Slight sea,
            // frame 5 (s = 3, f = 5) gives 251 + 32 + 4 = 287, the index water_tex returns for
            // state 2 and phase 4.
            load_world(251 + 16 * (s - 1) + (f - 1), -108, p);
        }
}

// Aircraft the simulator flies itself; the other programs' settings hold no count.
template <class S> static int planes_to_handle(const S& s)
{
    // The limit keeps the count within the aircraft slots whatever the plug-in host answers.
    if constexpr (is_sim_set<S>) return intlim(SVPGetNumberPlanesToHandle(s.numacf, 0), 0, ACF_SLOTS);
    else return 1;
}

static void mode_2()
{
    // On the first call this makes the two resolutions equal, so the aircraft and region reload
    // below is skipped: it is meant for a later change of resolution.
    if (!o_ogl_res_INI_set) {
        o_ogl_res_INI_set = true;
        o_ogl_res_INI = mnw.tex_res;
    }
    if constexpr (APP_IS_TERRAMOLD) {
        // No list is being recorded here, so the editor's sea textures are loaded one by one as
        // they are named.
        if (mnw.tex_res != o_ogl_res) load_sea_textures();
    } else if constexpr (APP_IS_SIM) {
        if (mnw.tex_res != o_ogl_res_INI) {   // the user changed the resolution while flying
            const int n = planes_to_handle(set);
            for (int p = 0; p < n; p++) load_plane(p);
            load_region(1);
            init_flt_0(608, 601);
        }
        // Tested apart from the world textures, because a change of planet needs new planet halves
        // but no new runways, clouds or sea.
        if (mnw.tex_res != o_ogl_res || env.planet != o_planet) {
            const bool mars = env.planet == 1;
            load_world(386, -107, mars ? "mars1.bmp" : "earth1.bmp");
            load_world(387, -107, mars ? "mars2.bmp" : "earth2.bmp");
        }
        if (mnw.tex_res != o_ogl_res) {
            // The same loads in the same order; with the real loader their files are
            // decoded ahead on worker threads meanwhile.
            const std::vector<world_load_struct> world = list_of(load_world_textures), sea = list_of(load_sea_textures);
            // Another loader may not want the files at all, so they are read ahead for the real
            // one alone.
            if (tex_loader == OGL_texbmp) {
                std::vector<tex_ahead_struct> ahead;
                for (const auto* loads : {&world, &sea})
                    for (const world_load_struct& l : *loads) ahead.push_back({TEX_UPLOAD, l.index, l.code, l.path.c_str()});
                // The entries point into the path strings of world and sea, so those two lists
                // must stay unchanged until reading ahead has ended.
                TEX_read_ahead(ahead.data(), (int)ahead.size());
            }
            // Ends the reading ahead when the block is left, by whatever way. Being declared after
            // world and sea, it is destroyed before them, while their path strings still exist.
            struct end_struct { ~end_struct() { TEX_end_read_ahead(); } } end;
            load_all(world);
            build_sky_texture();
            load_all(sea);
        }
    }
    // Recorded after the loads, since the tests above need the old values. Both resolutions are
    // set, so the next call at the same resolution reloads neither textures nor aircraft.
    o_planet = env.planet;
    o_ogl_res = o_ogl_res_INI = mnw.tex_res;
}

// ---- mode 3 ----

void WORLD_sky_table_fallback(int k, int sky, int light)
{
    // An out-of-range class writes to the nearest valid one. The two flags work separately, so a
    // missing light bitmap doesn't overwrite sky colours that were read from a file.
    k = intlim(k, 0, REN_SKY_CLASSES - 1);
    const bool mars = env.planet == 1;
    if (sky)
        for (int f = 0; f < 16; f++) {
            // Brightness falls in a straight line on both sides of the middle: frame 7 gives 1 -
            // 0.5 / 7.5 = 0.933, while frames 0 and 15 give 0 and come out black.
            const float day = 1.0f - fabsf((float)f - 7.5f) / 7.5f;   // frames 7 and 8 are day
            for (int c = 0; c < 64; c++)
                for (int r = 0; r < 16; r++) {
                    // Row 0 takes the horizon colour and row 15 the zenith colour, with a straight
                    // blend between. Earth's red in frame 7 goes from 255 x 0.933 x 0.70 = 166
                    // down to 47.
                    const float up = (float)r / 15.0f;
                    const float hz[3] = {mars ? 0.80f : 0.70f, mars ? 0.62f : 0.80f, mars ? 0.45f : 0.95f};
                    const float ze[3] = {mars ? 0.55f : 0.20f, mars ? 0.40f : 0.40f, mars ? 0.30f : 0.85f};
                    for (int i = 0; i < 3; i++)
                        ren.raw_sky_256[k][f][c][r][i] =
                            (unsigned char)(255.0f * day * (hz[i] + (ze[i] - hz[i]) * up));
                }
        }
    if (light)
        for (int y = 0; y < REN_TIME_PIXELS; y++) {
            // The same rise and fall over the rows of the light tables: 0 at rows 0 and 511, 0.998
            // at rows 255 and 256.
            const float day = fltlim(1.0f - fabsf((float)y - 255.5f) / 255.5f, 0.0f, 1.0f);
            for (int i = 0; i < 3; i++) {
                const float v = day * (i == 2 ? 0.95f : 0.9f);
                ren.raw_amb_rgb[k][y][i] = ren.raw_dir_rgb[k][y][i] = ren.raw_sun_rgb[k][y][i] = v;
                // Left out of the day factor, as moonlight would otherwise be black at night.
                ren.raw_mon_rgb[k][y][i] = 0.8f;
                // Row 256 of class 0 is also what turn_lite_on uses as the lit water colour; here
                // its red is 0.998 x 0.9 x 0.35, about 0.31.
                ren.raw_wat_rgb[k][y][i] = v * (i == 2 ? 0.6f : 0.35f);
                ren.raw_cld_drk[k][y][i] = v * 0.6f;
                ren.raw_cld_lgt[k][y][i] = v;
            }
        }
}

// Loads one colour bitmap into the scratch buffer: 1 when it is there and at least
// min_w x min_h. Texture 0's size fields, which the full-size load writes, are kept.
static int load_colour_bitmap(const char* path, int min_w, int min_h)
{
    // The caller's pixels stay in the scratch buffer after this returns, so they have to be copied
    // out before the next bitmap is loaded.
    const float keep[4] = {ren.tex_dx_vis[0], ren.tex_dy_vis[0], ren.tex_dx_tot[0], ren.tex_dy_tot[0]};
    // Zeroed first, so that a load which writes no size fails the size test instead of passing
    // with the old texture's dimensions.
    ren.tex_dx_vis[0] = ren.tex_dy_vis[0] = 0.0f;
    const int found = OGL_texbmp(TEX_FULL_SIZE, 0, -107, path);
    const int w = (int)ren.tex_dx_vis[0], h = (int)ren.tex_dy_vis[0];
    // Put back before the result is judged, so that both ways out leave texture 0's fields as they
    // were.
    ren.tex_dx_vis[0] = keep[0];
    ren.tex_dy_vis[0] = keep[1];
    ren.tex_dx_tot[0] = keep[2];
    ren.tex_dy_tot[0] = keep[3];
    if (found && w >= min_w && h >= min_h) return 1;
    xer << "Sky colours: " << path << (found ? " is smaller than " : " is missing; it should be at least ") << min_w
        << " x " << min_h << ": a built-in gradient stands in.\n";
    xer.flush();
    return 0;
}

// Rows lie 1024 pixels apart whatever the bitmap's width, with 4 bytes to a pixel: pixel (3, 2)
// starts at byte (2 x 1024 + 3) x 4 = 8204.
static const unsigned char* scratch_px(int x, int y) { return scratch_array + ((size_t)y * 1024 + x) * 4; }

static void mode_3()
{
    // The position in this list is the sky class number, so the order must stay in step with the
    // tables indexed by k.
    static const char* const names[5] = {"clean", "misty", "foggy", "hialt", "ocast"};
    const bool mars = env.planet == 1;
    for (int k = 0; k < REN_SKY_CLASSES; k++) {
        // Mars has two sets of bitmaps: class 3 takes hialt and the other classes share clean.
        const char* cls = mars ? (k == 3 ? "hialt" : "clean") : names[k];
        char sky_p[500], light_p[500];
        snprintf(sky_p, sizeof sky_p, "skycolors:%s:sky_colors_%s_%s.bmp", mars ? "Mars" : "Earth",
                 mars ? "mars" : "earth", cls);
        snprintf(light_p, sizeof light_p, "skycolors:%s:light_colors_%s_%s.bmp", mars ? "Mars" : "Earth",
                 mars ? "mars" : "earth", cls);
        // The bitmap holds 16 frames of 16 rows, one above another, hence 256 rows. Row 2 of frame
        // 5 is read from y = 82, and the fourth byte of each pixel is dropped.
        if (load_colour_bitmap(sky_p, 64, 256)) {
            for (int f = 0; f < 16; f++)
                for (int c = 0; c < 64; c++)
                    for (int r = 0; r < 16; r++)
                        memcpy(ren.raw_sky_256[k][f][c][r], scratch_px(c, 16 * f + r), 3);
        } else {
            WORLD_sky_table_fallback(k, 1, 0);
        }
        // The width of 34 comes from the last column read, 3 + 5 x 6 = 33. The sky and light
        // bitmaps are judged separately, so one may come from its file and the other from the
        // gradient.
        if (load_colour_bitmap(light_p, 34, 512)) {
            float (*tables[7])[REN_TIME_PIXELS][3] = {ren.raw_amb_rgb, ren.raw_dir_rgb, ren.raw_sun_rgb,
                                                      ren.raw_mon_rgb, ren.raw_wat_rgb, ren.raw_cld_drk,
                                                      ren.raw_cld_lgt};
            for (int y = 0; y < REN_TIME_PIXELS; y++)
                for (int t = 0; t < 7; t++) {
                    // The tables are strips side by side, 5 pixels apart, sampled at columns 3, 8,
                    // 13 and so on to 33. The order of the array above must match the strips.
                    const unsigned char* px = scratch_px(3 + 5 * t, y);
                    for (int i = 0; i < 3; i++) tables[t][k][y][i] = (float)px[i] / 255.0f;
                }
        } else {
            WORLD_sky_table_fallback(k, 0, 1);
        }
    }
}

// ---- mode 4 ----

static void terrain_normals()
{
    const int p = env.planet == 1 ? 1 : 0;
    // The world editor's grid is its one tile; it refreshes it every frame.
    const int imax = EDITOR ? 150 : regn_imax[p], jmax = EDITOR ? 200 : regn_jmax[p];
    // Both limits are inclusive, so the arrays need one row and one column more than the limits:
    // 451 x 401 holds limits up to 450 and 400.
    for (int i = 0; i <= imax; i++)
        for (int j = 0; j <= jmax; j++) {
            // On the last row or column the neighbour is the corner itself. That edge vector is
            // then zero, and the normal ends as straight up through the test below.
            const int i1 = i + 1 < imax ? i + 1 : imax, j1 = j + 1 < jmax ? j + 1 : jmax;
            float a[3], b[3];
            for (int k = 0; k < 3; k++) {
                a[k] = planexyz[i1][j][k] - planexyz[i][j][k];
                b[k] = planexyz[i][j1][k] - planexyz[i][j][k];
            }
            a[1] *= 4.0f;   // exaggerated height: gentle slopes show in the lighting
            b[1] *= 4.0f;
            // Cross product of the two edges, a x b. Swapping them would turn the normals upside
            // down.
            float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
            const float len = sqrtf(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            // Written as a negated comparison so that NaN is caught along with zero; isfinite adds
            // overflowed lengths. These corners get a straight-up normal instead of a division
            // that would spread bad values.
            if (!(len > 0.0f) || !std::isfinite(len)) {
                n[0] = 0.0f;
                n[1] = 1.0f;
                n[2] = 0.0f;
            } else {
                for (float& v : n) v /= len;
            }
            memcpy(planenrml[i][j], n, sizeof n);
        }
}

// Needs the region's planexyz and landuse in place. It builds the normals, notes which textures
// the grid uses, loads those that are new or changed, and assigns the border cells last.
static void mode_4()
{
    terrain_normals();
    const int p = env.planet == 1 ? 1 : 0;
    bool used[REN_LAND_TEXES] = {};
    const int imax = EDITOR ? 150 : regn_imax[p], jmax = EDITOR ? 200 : regn_jmax[p];
    for (int i = 0; i <= imax; i++)
        for (int j = 0; j <= jmax; j++) {
            const int t = landuse_to_tex(landuse[i][j]);
            PLOT_planetex[i][j] = (uint16_t)t;
            // Marks are made from the full int, so an index outside the table is stored in the
            // grid above but never reaches the loading loop.
            if (t >= 0 && t < REN_LAND_TEXES) used[t] = true;
        }
    // Compared before o_tres is overwritten on the next line; the other way round, no change would
    // ever be seen.
    const bool res_changed = mnw.tex_res != o_tres;
    o_tres = mnw.tex_res;
    // The editor has no aircraft: its paths take no box.
    const float lat = EDITOR ? 0.0f : (float)flt[0].dob_lat, lon = EDITOR ? 0.0f : (float)flt[0].dob_lon;
    const int n = intlim(ren.num_land_texes, 0, REN_LAND_TEXES);
    for (int t = 0; t < n; t++) {
        // A texture the grid doesn't use is neither loaded nor unloaded, and its remembered path
        // stays as it was.
        if (!used[t]) continue;
        char path[500] = "", c1[500] = "", c2[500] = "", c3[500] = "", c4[500] = "";
        if (!border_get_tex_paths(t, path, c1, c2, c3, c4, lat, lon))
            INIT_FATAL("Could not open land-use texture!", ren.tex_path[t], "Check to see that it exists!", "");
        // Also taken before the stored path is replaced. The path may depend on where the aircraft
        // is, so it can change without a new region or resolution.
        const bool path_changed = strcmp(path, tex_path_INRAM[t]) != 0;
        snprintf(tex_path_INRAM[t], sizeof tex_path_INRAM[t], "%s", path);
        // Skipped just when all three hold: it is in video memory, the resolution is the same and
        // the path is the same.
        if (ren.tex_vram[t] != 0 && !res_changed && !path_changed) continue;
        // Water cells show the animated sea textures, so no picture is uploaded here; just the
        // tiling is set.
        if (ren.tex_is_water[t]) {
            ren.tex_tiles[t] = 1.0f;
            continue;
        }
        if constexpr (!EDITOR) {
            char spec[500];
            // Swaps a four-character extension for .txt, so field.bmp becomes field.txt; a name
            // shorter than four characters is kept whole. A path that would be cut is skipped
            // rather than opened under a wrong name.
            const size_t len = strlen(path);
            if (fits(snprintf(spec, sizeof spec, "%s%.*s.txt", bmp_path, (int)(len >= 4 ? len - 4 : len), path),
                     sizeof spec))
                grab_tex_specs(spec, t);
        }
        if (!tex_loader(TEX_UPLOAD, t, -108, path))
            INIT_FATAL("Could not open land-use texture!", path, "Check to see that it exists!", "");
        // Width over height, from the size fields as they stand after the load: 1024 x 256 gives
        // 4. A height of zero gives 1 instead of a division by zero.
        ren.tex_tiles[t] = ren.tex_dy_tot[t] > 0.0f ? ren.tex_dx_tot[t] / ren.tex_dy_tot[t] : 1.0f;
        // A test's stand-in loader leaves no picture in the scratch buffer to cut masks from.
        if (tex_loader == OGL_texbmp) border_make_masks(t, c1, c2, c3, c4);
    }
    border_assign_cells();
}

// The next mode 2 call then reloads the textures, but not the aircraft and region, because the
// cleared flag lets it take the current resolution as theirs.
void WORLD_init_forget()
{
    o_ogl_res = o_planet = o_ogl_res_INI = o_tres = -99;
    o_ogl_res_INI_set = false;
    memset(tex_path_INRAM, 0, sizeof tex_path_INRAM);
}

// The modes share state through globals, so the caller's order counts: mode 2 needs the texture
// resolution set, and mode 4 the region's grid loaded. In the world editor mode 1 does nothing,
// and an unknown mode is ignored.
void init_world_rendering(int mode)
{
    switch (mode) {
    case 0: mode_0(); break;
    case 1: if constexpr (!APP_IS_TERRAMOLD) mode_1(); break;
    case 2: mode_2(); break;
    case 3: mode_3(); break;
    case 4: mode_4(); break;
    default: break;
    }
}
