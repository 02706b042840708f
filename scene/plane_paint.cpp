// The image side of the aircraft geometry build: the editor's paint-outline export and
// touch-up, the paint, lit, legacy panel and store images, and the plan extents with
// the soft plan-view shadow. Compiled per program: only the editor paints outlines,
// only the simulator builds the shadow.
#include <GL/gl.h>
#include <cstdio>
#include <cstring>
#include "aircraft/acf_parts.h"
#include "aircraft/plane_build.h"
#include "aircraft/weapon_file.h"
#include "graphics2d/texture.h"
#include "scene/plane_geo_private.h"
#include "scene/scene_geo.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"

// stem + tail into out (500 bytes), the stem being path less its four-character
// extension. false, with a message and out empty, when the whole name would not fit:
// a cut name could overwrite artwork.
static bool stem_name(const char* path, const char* tail, char* out)
{
    memset(out, 0, 500);
    const int n = (int)strnlen(path, 499);
    const int keep = n > 4 ? n - 4 : 0;
    const int len = snprintf(out, 500, "%.*s%s", keep, path, tail);
    if (len >= 0 && len < 500) return true;
    memset(out, 0, 500);
    xer << "The image name for " << path << " with " << tail << " is too long: the image is left out.\n";
    return false;
}

static int load_image(int index, int code, const char* name)
{
    return name[0] ? OGL_texbmp(TEX_UPLOAD, index, code, name) : 0;
}

// An aircraft's own legacy sheet: 1 loaded, 0 missing, -1 refused (a sheet of 470-474
// whose parts would be cut at the wrong places), the slot then waiting for its default.
static int own_sheet(int index, int code, const char* name)
{
    if (!load_image(index, code, name)) return 0;
    if (index > 474) return 1;
    const int w = (int)ren.tex_dx_vis[index], h = (int)ren.tex_dy_vis[index];
    if (w == 512 && h == 512) return 1;
    xer << "The legacy panel sheet " << name << " is " << w << " x " << h
        << ", not 512 x 512: the default sheet takes its place.\n";
    return -1;
}

// A 4 x 4 transparent texture in a sheet's slot.
static void clear_sheet(int index, int code)
{
    memset(scratch_array, 0, 4 * 4 * 4);
    ren.tex_dx_vis[index] = ren.tex_dy_vis[index] = ren.tex_dx_tot[index] = ren.tex_dy_tot[index] = 4;
    OGL_load_tex("empty legacy sheet", index, 0, code, GL_RGBA, scratch_array);
}

// ---- 1. the editor's paint tools ----

static int any_surface(const veh_struct& v, int part, int e)
{
    return v.ail1[part][e] || v.ail2[part][e] || v.elev[part][e] || v.rudd[part][e] || v.flap[part][e];
}

static void put_grey(int i, int j, int H, int level)
{
    if (i < 0 || i >= 1024 || j < 0 || j >= H) return;
    unsigned char* px = scratch_array + (j * 1024 + i) * 3;
    px[0] = px[1] = px[2] = (unsigned char)level;
}

static void outline_wing(int p, int part, int H, bool dump)
{
    const veh_struct& v = veh[p];
    const int els = GEO_els(p, part);
    if (els < 1) return;
    const geo_rect q = GEO_paint_rect(part);
    const int s1 = (int)q.s1, s2 = (int)q.s2, t1 = (int)q.t1, t2 = (int)q.t2;
    auto el_of = [&](int j) { return intlim((int)interp((float)t1, 0.0f, (float)t2, (float)els, (float)j, 1), 0, els - 1); };
    const int (*const surf[5])[VEH_ELS] = {v.ail1, v.ail2, v.elev, v.rudd, v.flap};
    for (int j = t1; j <= t2; j++) {
        if (j >= H) continue;
        const int e = el_of(j), eb = el_of(j - 1), ea = el_of(j + 1);
        const float tr = (float)(int)(v.st[part][2 * e][0][1] * (float)H), tt = (float)(int)(v.st[part][2 * e + 1][0][1] * (float)H);
        auto col = [&](int r) { return 1024.0f * interp(tr, v.st[part][2 * e][r][0], tt, v.st[part][2 * e + 1][r][0], (float)j, 1); };
        const int le = (int)col(0), hc = (int)col(5), tc = (int)col(6);
        const int has = any_surface(v, part, e);
        bool end_line = false;
        if (e != eb || e != ea)
            for (int k = 0; k < 5; k++)
                if (surf[k][part][e] && (!surf[k][part][eb] || !surf[k][part][ea])) end_line = true;
        for (int i = s1; i <= s2; i++) {
            if (i >= 1024) continue;
            int level = -1;
            if (dump && i >= le - 1 && i <= tc + 1) level = 255;
            if (!dump && (i < le - 1 || i > tc + 1)) level = 100;
            if (dump && has && i >= hc + 1 && i <= tc + 1) level = 200;
            if (i == hc && has) level = 0;
            if (end_line && i >= hc && i <= tc + 1) level = 0;
            if (level >= 0) put_grey(i, j, H, level);
        }
    }
}

static void outline_body(int p, int part, int H, bool dump, int offset)
{
    const veh_struct& v = veh[p];
    const int S = GEO_stations(p, part), n = GEO_radials(part), rsem = n / 2;
    const geo_rect q = GEO_paint_rect(part);
    const int t1 = (int)q.t1, t2 = (int)q.t2;
    for (int s = 0; s < S - 1; s++)
        for (int r = 0; r <= rsem - 2; r++) {
            const int edge = (r == 0 || r == rsem - 2) ? 1 : 0;
            const int ia = (int)(1024.0f * v.st[part][s][0][0]), ib = (int)(1024.0f * v.st[part][s + 1][0][0]);
            auto row = [&](int rr, float i) {
                return (float)H * interp((float)ia, v.st[part][s][rr][1], (float)ib, v.st[part][s + 1][rr][1], i, 1);
            };
            for (int i = ia; i <= ib; i++) {
                const int jr = (int)row(r, (float)(i - edge)), jr1 = (int)row(r + 1, (float)(i + edge));
                for (int j = t1; j <= t2; j++) {
                    int level = -1;
                    if (dump && j >= jr1 && j <= jr) level = 255;
                    if (!dump && r == 0 && j > jr) level = 100;
                    if (!dump && r == rsem - 2 && j < jr1) level = 100;
                    if (level < 0) continue;
                    if (dump && (j == jr1 || j == jr || i == ia || i == ib)) level = 220;
                    put_grey(i, j + offset, H, level);
                }
            }
        }
}

void GEO_paint_tools(int dump_start, int touch_up, int p)
{
    if constexpr (APP_KIND != PROG_HULLWRIGHT) return;
    static const int parts1[] = {9, 11, 13, 15, 17, 18, 19, 28, 36, 44, 45, 46, 53, 54, 55, 56, 57, 58, 59, 60,
                                 61, 62, 63, 64, 65, 66};
    static const int parts2[] = {20, 21, 22, 23, 24, 25, 26, 27, 47, 48, 49, 50, 51, 52};
    const bool dump = dump_start != 0;
    if (!scratch_array) TEX_align_buffers();
    for (int w = 0; w < 2; w++) {
        const int H = w == 0 ? 1024 : 256;
        char name[500];
        if (!stem_name(veh[p].path, w == 0 ? "_paint.bmp" : "_paint2.bmp", name)) continue;
        const int index = w == 0 ? 424 + 4 * p : 426 + 4 * p;
        // The touch-up works on the pixels as the artwork's file holds them and writes
        // that file back: through the loader they would come gamma-corrected and scaled.
        tex_artwork_struct art{};
        const int found = dump ? OGL_texbmp(TEX_UPLOAD, index, -107, name) : TEX_read_artwork(name, &art);
        if (found < 0) continue;   // said why; the artwork stays as it is
        if (dump && found) {
            if (strlen(name) + 3 >= sizeof name) {
                xer << "The outline name for " << name << " is too long: nothing is written.\n";
                continue;
            }
            app_C(name, "new");   // never over the artwork
        }
        if (!dump && found && (art.dx != 1024 || art.dy != H)) {
            // a plain message: a fatal alert would lose the designer's unsaved work
            MACIBM_alert(0, w == 0 ? "Aircraft-1 texture not 1024x1024!" : "Aircraft-2 texture not 1024x 256!",
                         "It must be!", "", "", ALERT_MESSAGE);
            continue;
        }
        if (!(!dump && found)) memset(scratch_array, 100, 1024 * H * 3);
        const int* list = w == 0 ? parts1 : parts2;
        const int count = w == 0 ? (int)(sizeof parts1 / sizeof *parts1) : (int)(sizeof parts2 / sizeof *parts2);
        for (int k = 0; k < count; k++) {
            const int part = list[k];
            if (!have_this_part(p, part, 6)) continue;
            if (part < VEH_FOIL_PARTS) {
                outline_wing(p, part, H, dump);
            } else {
                if (part <= 60) outline_body(p, part, H, dump, part == 44 ? -252 : part >= 53 ? -126 : 0);
                outline_body(p, part, H, dump, 0);
            }
        }
        if (!dump && found) {
            if (!TEX_write_artwork(art)) xer << "Could not write " << art.path << ".\n";
            continue;
        }
        std::string path = name;
        set_dir_chars(path);
        if (!OGL_make_bmp(path.c_str(), 1024, H)) xer << "Could not write " << path << ".\n";
    }
}

// ---- 2. the images ----

void GEO_load_images(int p)
{
    veh_struct& v = veh[p];
    char name[500];
    static const char* const paint[2] = {"_paint.bmp", "_paint2.bmp"};
    static const char* const lit[2] = {"_paint_LIT.bmp", "_paint2_LIT.bmp"};
    for (int w = 0; w < 2; w++) {
        stem_name(v.path, paint[w], name);
        if (!load_image(424 + 4 * p + 2 * w, -110, name)) OGL_texbmp(TEX_UPLOAD, 424 + 4 * p + 2 * w, -110, "blank.bmp");
        stem_name(v.path, lit[w], name);
        const int got = load_image(425 + 4 * p + 2 * w, -110, name);
        if (w == 0) v.has_litemap_tex_1 = got;
        else v.has_litemap_tex_2 = got;
    }

    if (p == 0) {
        struct legacy { const char* own; const char* fallback; int code; };
        static const legacy img[7] = {
            {"_test_nearest.bmp", "legacy custom panels:panel_test_nearest.bmp", -109},
            {"_test_nearest_LIT.bmp", "legacy custom panels:panel_test_nearest_LIT.bmp", -109},
            {"_test_linear.bmp", "legacy custom panels:panel_test_linear.bmp", -109},
            {"_test_linear_LIT.bmp", "legacy custom panels:panel_test_linear_LIT.bmp", -109},
            {"_blend_linear.bmp", "legacy custom panels:panel_blend_linear.bmp", -110},
            {"_compass_rose.bmp", "legacy custom panels:panel_compass_rose.bmp", -109},
            {"_HSI_rose.bmp", "legacy custom panels:panel_HSI_rose.bmp", -109}};
        int got[7], own = 0;
        for (int i = 0; i < 7; i++) {
            stem_name(v.path, img[i].own, name);
            got[i] = own_sheet(470 + i, img[i].code, name);
            own |= got[i];
            got[i] = got[i] > 0;
        }
        for (int i = 1; i <= 3; i += 2)   // a missing lit layer takes the plain one
            if (!got[i] && got[i - 1]) {
                stem_name(v.path, img[i - 1].own, name);
                got[i] = load_image(470 + i, img[i].code, name);
            }
        v.old_cus_layers = own != 0;
        if (own)
            for (int i = 0; i < 7; i++)
                if (!got[i] && !OGL_texbmp(TEX_UPLOAD, 470 + i, img[i].code, img[i].fallback)) {
                    // an empty sheet rather than whatever the last aircraft left in the slot
                    xer << "No legacy panel sheet " << img[i].fallback << ": its parts are left out.\n";
                    clear_sheet(470 + i, img[i].code);
                }
    }

    for (int w = 0; w < GEO_WPN_SLOTS; w++) {
        if (v.wpn[w].type == 0) continue;
        char wpath[500] = {};
        get_wpn_path(p, v.wpn_name[w], wpath);
        const int n = (int)strnlen(wpath, 499);
        const int keep = n > 4 ? n - 4 : n;
        memset(name, 0, sizeof name);
        const int len = snprintf(name, sizeof name, "%.*s.bmp", keep, wpath);
        const int index = 7701 + 24 * p + w;
        if (!(len > 0 && len < (int)sizeof name && n > 0 && OGL_texbmp(TEX_UPLOAD, index, -107, name)))
            OGL_texbmp(TEX_UPLOAD, index, -107, "blank.bmp");
    }
}

// ---- 3. the plan extents and the shadow ----

void GEO_soften(unsigned char* rgba, int P)
{
    // in place, column by column: values already filtered feed their neighbours
    for (int i = 1; i <= P - 2; i++)
        for (int j = 1; j <= P - 2; j++) {
            int sum = 0;
            for (int di = -1; di <= 1; di++)
                for (int dj = -1; dj <= 1; dj++) sum += rgba[4 * ((j + dj) * P + i + di) + 3];
            rgba[4 * (j * P + i) + 3] = (unsigned char)(sum / 9);
        }
}

static int shadow_side()
{
    switch (mnw.tex_res) {
    case 0: return 32;
    case 1: return 64;
    case 2: return 128;
    case 3: return 256;
    default: return 512;
    }
}

void GEO_plan_shadow(int p, int load_tex)
{
    veh_struct& v = veh[p];
    const bool make = APP_IS_SIM && load_tex;
    const int P = shadow_side();
    const float Pf = (float)P;
    if (make && !scratch_array) TEX_align_buffers();
    unsigned char* img = scratch_array;
    v.size_x = v.size_z = 0.01f;
    if (make)
        for (int i = 0; i < P * P; i++) { img[4 * i] = img[4 * i + 1] = img[4 * i + 2] = 255; img[4 * i + 3] = 0; }

    for (int pass = 0; pass < (make ? 2 : 1); pass++) {
        if (pass == 1) { v.size_x *= (Pf + 4.0f) / Pf; v.size_z *= (Pf + 4.0f) / Pf; }
        const float fudge = fltmax2(v.size_x, v.size_z) / Pf;
        auto col = [&](float x) { return Pf * (x / v.size_x * 0.5f + 0.5f); };
        auto row = [&](float z) { return Pf * (0.5f - z / v.size_z * 0.5f); };
        auto opaque = [&](int i, int j) { if (i >= 0 && i < P && j >= 0 && j < P) img[4 * (j * P + i) + 3] = 255; };
        // A pixel bound held just outside the image before it becomes an int: a NaN or a
        // huge coordinate must not turn the loops below into billions of steps.
        auto px = [&](float v) { return !(v > -2.0f) ? -2 : v > Pf + 2.0f ? P + 2 : (int)v; };

        for (int part = 8; part < VEH_FOIL_PARTS; part++) {
            if (!have_this_part(p, part, 6)) continue;
            const int els = GEO_els(p, part);
            const float Rx = get_el_base_loc(p, part, 0.0f, 'X'), Rz = get_el_base_loc(p, part, 0.0f, 'Z');
            const float Tx = get_el_base_loc(p, part, (float)els, 'X'), Tz = get_el_base_loc(p, part, (float)els, 'Z');
            const float Rl = Rz - 0.25f * v.Croot[part], Tl = Tz - 0.25f * v.Ctip[part];
            const float Rt = Rz + 0.75f * v.Croot[part], Tt = Tz + 0.75f * v.Ctip[part];
            if (pass == 0) {
                v.size_x = fltmax3(fabsf(Tx), fabsf(Rx), v.size_x);
                v.size_z = fltmax3(v.size_z, fabsf(Rl), fabsf(Tl));
                v.size_z = fltmax3(v.size_z, fabsf(Rt), fabsf(Tt));
                continue;
            }
            const int cR = px(col(Rx)), cT = px(col(Tx));
            const int jRl = px(row(Rl)), jTl = px(row(Tl)), jRt = px(row(Rt)), jTt = px(row(Tt));
            for (int i = (cR < cT ? cR : cT); i < (cR > cT ? cR : cT); i++) {
                const int jt = px(interp((float)cR, (float)jRt, (float)cT, (float)jTt, (float)i, 0));
                const int jl = px(interp((float)cR, (float)jRl, (float)cT, (float)jTl, (float)i, 0));
                for (int j = jt; j < jl; j++) opaque(i, j);
            }
        }

        for (int part = 44; part <= 66; part++) {
            if (!have_this_part(p, part, 6)) continue;
            const int S = GEO_stations(p, part), n = GEO_radials(part);
            const float cant = part >= 53 && part <= 60 ? v.side_cant_init[part - 53] * con.degtorad : 0.0f;
            const float sc = sinf(cant), cc = cosf(cant);
            for (int s = 0; s < S - 1; s++)
                for (int r = 0; r < n; r++) {
                    const int rp = r + 1 < n ? r + 1 : 0;
                    const int cs[4] = {s, s + 1, s + 1, s}, cr[4] = {r, r, rp, rp};
                    float x[4], z[4], ci[4], cj[4];
                    for (int c = 0; c < 4; c++) {
                        const float bx = v.body_X[part][cs[c]][cr[c]], bz = v.body_Z[part][cs[c]][cr[c]];
                        x[c] = cc * bx + v.Xarm[part] - sc * bz;
                        z[c] = sc * bx + cc * bz + v.Zarm[part];
                    }
                    if (pass == 0) {
                        for (int c = 0; c < 4; c++) { v.size_x = fltmax2(v.size_x, fabsf(x[c])); v.size_z = fltmax2(v.size_z, fabsf(z[c])); }
                        continue;
                    }
                    for (int c = 0; c < 4; c++) { ci[c] = col(x[c]); cj[c] = row(z[c]); }
                    // corners 1..4 are indexes 0..3; an edge with no length in pixels is left out
                    auto degen = [&](int a, int b) { return fabsf(ci[a] - ci[b]) < 0.0001f && fabsf(cj[a] - cj[b]) < 0.0001f; };
                    const int verts = 4 - (int)degen(3, 0) - (int)degen(2, 3) - (int)degen(1, 2) - (int)degen(0, 1);
                    if (verts <= 2) continue;
                    const int edges[4][2] = {{0, 3}, {3, 2}, {2, 1}, {1, 0}};
                    const int i0 = px(fltmin4(ci[0], ci[1], ci[2], ci[3])), i1 = px(fltmax4(ci[0], ci[1], ci[2], ci[3]));
                    const int j0 = px(fltmin4(cj[0], cj[1], cj[2], cj[3])), j1 = px(fltmax4(cj[0], cj[1], cj[2], cj[3]));
                    for (int i = i0; i <= i1; i++)
                        for (int j = j0; j <= j1; j++) {
                            bool in = true;
                            for (int e = 0; e < 4 && in; e++) {
                                const int a = edges[e][0], b = edges[e][1];
                                in = degen(a, b) || inside_cw_reg(ci[a], cj[a], ci[b], cj[b], (float)i, (float)j, fudge);
                            }
                            if (in) opaque(i, j);
                        }
                }
        }
    }
    if (!make) return;
    GEO_soften(img, P);
    ren.tex_dx_tot[180 + p] = Pf;
    ren.tex_dy_tot[180 + p] = Pf;
    OGL_load_tex("shadow", 180 + p, 0, -110, GL_RGBA, img);
}
