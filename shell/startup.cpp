#include "shell/startup.h"

#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics2d/draw2d.h"
#include "graphics2d/panel_font.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/frame.h"
#include "shell/gl_ext.h"
#include "shell/land_use.h"
#include "shell/language.h"
#include "shell/mem_zero.h"
#include "shell/movie.h"
#include "shell/constants.h"
#include "shell/palette_defaults.h"
#include "shell/platform/platform.h"
#include "shell/prefs.h"
#include "shell/random.h"
#include "shell/thread_pool.h"
#include "shell/trace.h"
#include "shell/utf8_log.h"
#include "shell/window.h"
#include "world/world_lists.h"
#include "scene/cars.h"
#include "io/sound.h"
#include "io/joystick.h"
#include "io/plugin_host.h"

#ifndef GL_MAX_TEXTURE_UNITS_ARB
#define GL_MAX_TEXTURE_UNITS_ARB 0x84E2
#endif
#ifndef GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif

void (*p_glMultiTexCoord2fARB)(GLenum, GLfloat, GLfloat);
void (*p_glMultiTexCoord2fvARB)(GLenum, const GLfloat*);
void (*p_glActiveTextureARB)(GLenum);
void (*p_glClientActiveTextureARB)(GLenum);

void MACIBM_set_interface_area()
{
    float s = fminf(mnw.x_res_now / 1024.0f, mnw.y_res_now / 768.0f);
    mnw.xy_scale = s > 1.0f ? s : 1.0f;    // never smaller than one pixel per unit
    mnw.x_off = (mnw.x_res_now / mnw.xy_scale - 1024.0f) * 0.5f;
    mnw.y_off = mnw.y_res_now / mnw.xy_scale - 768.0f;
    mnw.x1_pix = -mnw.x_off;
    mnw.x2_pix = mnw.x_off + 1024.0f;
    mnw.y1_pix = 0.0f;
    mnw.y2_pix = mnw.y_off + 768.0f;
}

static void clear_shared_records()
{
    MEM_zero(&con, sizeof con);
    MEM_zero(&mnw, sizeof mnw);
    MEM_zero(&ren, sizeof ren);
    MEM_zero(&env, sizeof env);
    MEM_zero(&atm, sizeof atm);
    MEM_zero(&nav, sizeof nav);
    MEM_zero(&msc, sizeof msc);
    MEM_zero(&atc, sizeof atc);
    MEM_zero(&fpl, sizeof fpl);
    MEM_zero(&rel, sizeof rel);
    MEM_zero(&set, sizeof set);
    MEM_zero(&net, sizeof net);
    MEM_zero(&pat, sizeof pat);
    MEM_zero(&scn, sizeof scn);
    MEM_zero(veh, sizeof veh);
    MEM_zero(flt, sizeof flt);
    MEM_zero(net_data, sizeof net_data);
    MEM_zero(&net_papt, sizeof net_papt);
    MEM_zero(&net_vehN, sizeof net_vehN);
    MEM_zero(&net_veh1, sizeof net_veh1);
    MEM_zero(&net_vehA, sizeof net_vehA);
    MEM_zero(&net_stat, sizeof net_stat);
    MEM_zero(&net_snap, sizeof net_snap);
}

static void open_logs()
{
    // By bare name: the logs land in the current folder, not under app_path.
    if constexpr (APP_IS_SIM) {
        cyc.open("Skyvale.out", std::ios::out | std::ios::trunc);
        LOG_bullets_as_utf8(cyc);
    }
    dat.open("Data.out", std::ios::out | std::ios::trunc);
    xer.open("Error.out", std::ios::out | std::ios::trunc);
    cyc.setf(std::ios::fixed);
    dat.setf(std::ios::fixed);
    xer.setf(std::ios::fixed);
}

// Puts app_path in front of a relative path; a path that cannot fit is a clear fatal
// message, never a silent cut.
static void prefix_app_path(char* p)
{
    char rel[500];
    snprintf(rel, sizeof rel, "%s", p);
    if (strlen(app_path) + strlen(rel) >= 500)
        MACIBM_alert(0, "The folder that holds this program has too long a path:", app_path,
                     "Move the Aerodeck folder to a folder with a shorter path.", "", ALERT_FATAL);
    snprintf(p, 500, "%s%s", app_path, rel);
}

static void find_application_folder()
{
    std::string exe = PLAT_module_path();
    size_t cut = exe.rfind('/');
    std::string folder = cut == std::string::npos ? std::string("./") : exe.substr(0, cut + 1);
    // The longest relative path below it is about 50 characters: leave room for it.
    if (folder.size() + 60 >= 500)
        MACIBM_alert(0, "The folder that holds this program has too long a path:", folder.c_str(),
                     "Move the Aerodeck folder to a folder with a shorter path.", "", ALERT_FATAL);
    snprintf(app_path, sizeof app_path, "%s", folder.c_str());
    snprintf(wrk_path, sizeof wrk_path, "%s", app_path);

    char* paths[] = {afl_path, wpn_path, acf_path, sit_path, mov_path, log_path, fms_path, gam_path,
                     tra_path, car_path, spa_path, reg_path, wav_path, bmp_path, cus_path, aut_path,
                     men_path, txt_path, key_path, res_path, eul_path};
    // Their relative forms as the program loaded them: a second start in the same
    // process prefixes these, not the first start's whole paths.
    static std::vector<std::string> loaded;
    static std::string ear0, mar0;
    if (loaded.empty()) {
        for (char* p : paths) loaded.emplace_back(p);
        ear0 = ear_path;
        mar0 = mar_path;
    }
    for (size_t i = 0; i < loaded.size(); i++) snprintf(paths[i], 500, "%s", loaded[i].c_str());
    snprintf(gen_path, sizeof gen_path, "Resources:Preferences:Aerodeck 7 %s.prf",
             APP_KIND == PROG_DOVEDOZ ? "Skyvale" : APP_NAME);
    for (char* p : paths) prefix_app_path(p);
    prefix_app_path(gen_path);
    ear_path = app_path + ear0;
    mar_path = app_path + mar0;
}

gl_caps_struct MACIBM_gl_findings(const char* version, const char* ext)
{
    gl_caps_struct f{};
    auto has = [ext](const char* name) { return strstr(ext, name) != nullptr; };
    // "major.minor" then anything: a 4.5 context is as much 1.2 or later as a 1.3 one.
    int major = 0, minor = 0;
    if (sscanf(version, "%d.%d", &major, &minor) == 2) f.opengl_12 = major > 1 || (major == 1 && minor >= 2);
    f.clamp_SGI = has("GL_SGI_texture_edge_clamp") || has("GL_SGIS_texture_edge_clamp");
    f.clamp_ARB = has("GL_ARB_texture_edge_clamp") || has("GL_EXT_texture_edge_clamp");
    f.mul_tex = has("GL_ARB_multitexture");
    f.env_add = has("GL_ARB_texture_env_add") || has("GL_EXT_texture_env_add");
    f.dis_fog = has("GL_NV_fog_distance");
    f.comp_ARB = has("GL_ARB_texture_compression");
    f.comp_S3TC = has("GL_EXT_texture_compression_s3tc");
    return f;
}

static std::string gl_text(GLenum name, size_t keep)
{
    const char* s = reinterpret_cast<const char*>(glGetString(name));
    std::string r = s ? s : "";
    if (r.size() > keep) r.resize(keep);
    return r;
}

static void probe_opengl()
{
    const std::string vendor = gl_text(GL_VENDOR, 499);
    const std::string render = gl_text(GL_RENDERER, 499);
    const std::string version = gl_text(GL_VERSION, 499);
    // The whole extension string: Mesa's is far longer than 5,000 characters.
    const std::string ext = gl_text(GL_EXTENSIONS, std::string::npos);
    const gl_caps_struct f = MACIBM_gl_findings(version.c_str(), ext.c_str());

    tex_clamp_avail = f.opengl_12 || f.clamp_SGI || f.clamp_ARB;
    add_env_avail = f.mul_tex && f.env_add;
    dis_fog_avail = f.dis_fog;
    tex_comp_avail = f.comp_ARB || f.comp_S3TC;

    GLint units = 0, max_tex = 0;
    GLfloat iso = 0;
    ren.num_tex_units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
    ren.num_tex_units = glGetError() == GL_NO_ERROR ? units : 0;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &iso);
    ren.max_iso = glGetError() == GL_NO_ERROR ? iso : 0.0f;
    // A software rasterizer filters anisotropically at many times the cost of a whole
    // frame's other work: there it stays off, as on a driver that reports none.
    if (render.find("llvmpipe") != std::string::npos || render.find("softpipe") != std::string::npos ||
        render.find("Software Rasterizer") != std::string::npos)
        ren.max_iso = 0.0f;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_tex);

    xer << "OpenGL Situation:\n";
    xer << "OpenGL Vendor    :" << vendor << "\n";
    xer << "OpenGL Render    :" << render << "\n";
    xer << "OpenGL Version   :" << version << "\n";
    xer << "OpenGL Extensions:" << ext << "\n";
    xer << "found_opengl_12  :" << f.opengl_12 << "\n";
    xer << "found_clamp_SGI  :" << f.clamp_SGI << "\n";
    xer << "found_clamp_ARB  :" << f.clamp_ARB << "\n";
    xer << "found_mul_tex    :" << f.mul_tex << "\n";
    xer << "found_env_add    :" << f.env_add << "\n";
    xer << "found_dis_fog    :" << f.dis_fog << "\n";
    xer << "num_tex_units    :" << ren.num_tex_units << "\n";
    xer << "max_iso_filtering:" << ren.max_iso << "\n";
    xer << "max texture size :" << max_tex << "\n";
    xer.flush();

    if (render == "GENERIC")
        MACIBM_alert(0, "I can not find a 3-D accelerator card that can handle OpenGL that has correctly installed drivers.",
                     "I will still let you run the simulator, but the frame rate will NOT allow for a good simulation.",
                     "Realistic flying needs the professional edition of Aerodeck, or a 3-D accelerator card that handles OpenGL.",
                     "See the Aerodeck web site for its list of compatible 3-D video cards; a current card with its maker's own drivers works best.",
                     ALERT_MESSAGE);
}

static void set_fixed_gl_state()
{
    const GLfloat ambient[4] = {0, 0, 0, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glAlphaFunc(GL_GREATER, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glHint(GL_FOG_HINT, GL_FASTEST);
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DITHER);
    glDisable(GL_COLOR_LOGIC_OP);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_NORMALIZE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    p_glMultiTexCoord2fARB = reinterpret_cast<void (*)(GLenum, GLfloat, GLfloat)>(PLAT_gl_proc("glMultiTexCoord2fARB"));
    p_glMultiTexCoord2fvARB = reinterpret_cast<void (*)(GLenum, const GLfloat*)>(PLAT_gl_proc("glMultiTexCoord2fvARB"));
    p_glActiveTextureARB = reinterpret_cast<void (*)(GLenum)>(PLAT_gl_proc("glActiveTextureARB"));
    p_glClientActiveTextureARB = reinterpret_cast<void (*)(GLenum)>(PLAT_gl_proc("glClientActiveTextureARB"));
}

static void reset_resolution_prefs()
{
    char p[500];
    snprintf(p, sizeof p, "%s", res_path);
    if (ouf_open(p, 21, -999)) ouf.close();
}

void MACIBM_init()
{
    SHELL_trace("init: window class");
    TEX_align_buffers();
    clear_shared_records();
    MACIBM_reset_frame_statics();   // a second start in one process begins its clock and pulses afresh
    OGL_screenshot_forget();
    if constexpr (APP_IS_SIM || APP_KIND == PROG_TERRAMOLD) WORLD_empty_lists();
    if constexpr (APP_IS_SIM) CAR_empty_list();
    RAND_fill_table(APP_IS_SIM ? 1 : 0);
    open_logs();
    find_application_folder();
    THREAD_Init();

    ins_size = 1.0f;
    CON_set_defaults();
    for (int d = 0; d <= 360; d++) {
        lookup_sin[d] = sinf(d * (float)M_PI / 180.0f);
        lookup_cos[d] = cosf(d * (float)M_PI / 180.0f);
    }

    ren.current_alpha = 1.0f;
    PAL_set_defaults();
    for (int i = 0; i < 256; i++) win_gamma[i] = (unsigned char)(255.0 * pow(i / 255.0, 0.8181818181818181) + 0.5);

    mnw.x_res_req = 1024;
    mnw.y_res_req = 768;
    mnw.col_res_req = 32;
    mnw.set_res_req = 1;
    mnw.tex_res = 3;
    mnw.lang = -1;
    mnw.keylist_up = 1;
    mnw.prd_FM = 0.02f;
    mnw.prd_UI = 0.02f;
    handle_prefs(PREF_RESOLUTION, PREF_READ, res_path);
    MACIBM_set_interface_area();

    SHELL_trace("init: display mode and context");
    if (!MACIBM_setres(1) || !MACIBM_getcontext()) {
        reset_resolution_prefs();
        MACIBM_alert(0, "I could not set up the graphics for Skyvale! I hope your monitor is at 1024x768 or higher! It must be!",
                     "You do not meet the system requirements or you do not have OpenGL drivers or you entered a bad resolution in Skyvale!",
                     "You need at least 256 meg of RAM, 16 meg of VRAM, and OpenGl drivers for your 3-D accelerator card!",
                     "If you reset the resolution, you can try launching Skyvale again, since I am resetting Skyvale to default resolution now.",
                     ALERT_FATAL);
    }

    {
        char p[1000];
        snprintf(p, sizeof p, "%sinterface.png", bmp_path);
        set_dir_chars(p);
        FILE* f = fopen(p, "rb");
        if (!f)
            MACIBM_alert(0, "I cannot open the graphics interface file!",
                         "It seems that you have moved Skyvale out of the Aerodeck folder!", "NO! NO!",
                         "Create a shortcut if you want, but do not move the Skyvale application itself out of the Aerodeck folder that it came in!",
                         ALERT_FATAL);
        else
            fclose(f);
    }

    SHELL_trace("init: OpenGL probe");
    probe_opengl();
    set_fixed_gl_state();

    OGL_texbmp(-100, 468, -110, "interface.png");
    PAL_sample_atlas();   // from the atlas still in the scratch buffer
    OGL_texbmp(-100, PANEL_FONT_TEX, -110, "panel_fonts.png");   // the panel fonts 100 and 101
    if constexpr (APP_IS_SIM) {
        // The plug-ins' text fonts draw from the legacy panel sheets whatever the aircraft:
        // ours until a user's aircraft brings its own.
        static const char* const legacy[4] = {
            "legacy custom panels:panel_test_nearest.bmp", "legacy custom panels:panel_test_nearest_LIT.bmp",
            "legacy custom panels:panel_test_linear.bmp", "legacy custom panels:panel_test_linear_LIT.bmp"};
        for (int i = 0; i < 4; i++) OGL_texbmp(-100, 470 + i, -109, legacy[i]);
        // and the two-byte font from the Korean glyph sheet, whatever the language
        char sheet[500];
        C_plus_C(men_path, "Korean:menu_text.bmp", sheet);
        OGL_texbmp(-100, 469, -109, sheet);
    }

    MACIBM_startwind(-1, "initial init");
    g_OGL_inited = 1;
    g_done = 0;
    mnw.first_totl_cycle = 1;

    SHELL_trace("init: language");
    if (mnw.lang < 0) {
        mnw.lang = 0;
        MACIBM_alert(-1, "", "", "", "", ALERT_LANGUAGE);
    }
    MACIBM_setupforlang(0);
    MOV_init();
    OGL_texbmp(-100, 478, -107, "blank.bmp");

    if constexpr (APP_IS_SIM || APP_KIND == PROG_TERRAMOLD) {
        SHELL_trace("init: land use");
        LAND_read_table();
    }

    if constexpr (APP_IS_SIM) {
        mnw.vol_rat = 1.0f;
        MACIBM_showinit("Will init sound.");
        mnw.sound_avail = mnw.sound_on = SOUND_init();
        MACIBM_showinit("Will init speech.");
        mnw.voice_avail = mnw.voice_on = SPEECH_init();
        MACIBM_showinit("Will init joy.");
        JOY_init();
        if (!mnw.sound_avail)   // flying needs no sound: say so once and run silent
            MACIBM_alert(0, "Sound init failure!", "I cannot init your computer's sound system.",
                         "This would indicate lack of a sound card or drivers for the sound card.",
                         "Skyvale will run without sound.", ALERT_MESSAGE);
    }
    MACIBM_showinit("Will init plugins.");
    if constexpr (APP_IS_SIM) {
        SHELL_trace("init: plug-ins");
        SVPInitializePlugins(app_path);
    }
    MACIBM_showinit("Did init plugins.");
    SHELL_trace("init: done");
}
