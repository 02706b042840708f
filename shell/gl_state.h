// The OpenGL state cache and the palette colour setters. All drawing switches its
// enables through OGL_setstate and binds textures through OGL_bind, so that the
// caches stay true; every OGL_setstate leaves palette colour 45 (white) set, so
// callers set their own colour after the state. Main thread only.
#pragma once
#include <GL/gl.h>
#include <cassert>

#include "shell/gl_ext.h"
#include "shell/shared_records.h"

#ifndef GL_TEXTURE0_ARB
#define GL_TEXTURE0_ARB 0x84C0
#endif

extern float col_rgb[99][3];        // the palette; entries 0..40 dim with the panel lighting

// The texture each unit last got through OGL_bind; -1 matches nothing, so the first
// bind on a unit always reaches OpenGL. Forgotten when a new context is made.
inline int o_tex[4] = {-1, -1, -1, -1};
inline void OGL_forget_binds() { o_tex[0] = o_tex[1] = o_tex[2] = o_tex[3] = -1; }
// Contexts made so far: a texture of an earlier one is gone.
inline int gl_contexts = 0;
// Texture units that OGL_setstate last enabled: OGL_setstate writes it, OGL_bind reads it.
inline int num_texes = 1;
// 1 while the kept panel reads a slot's drawing through feedback: each bind is told there.
inline int gl_pass_binds = 0;

inline void OGL_bind(int tex, int unit)
// makes tex the 2-D texture of unit 0..3; sends nothing when the cache says the unit
// holds it already. Units other than 0 only while more than one unit is enabled.
{
    assert(unit >= 0 && unit < 4 && "texture units are 0..3");
    if (gl_pass_binds && unit == 0) glPassThrough((GLfloat)tex);
    if (o_tex[unit] == tex) return;
    o_tex[unit] = tex;
    // Without the unit-selection entry point only unit 0 exists: bind on it.
    if (num_texes == 1 || !p_glActiveTextureARB || unit == 0) {
        glBindTexture(GL_TEXTURE_2D, (GLuint)tex);
        return;
    }
    p_glActiveTextureARB(GL_TEXTURE0_ARB + unit);
    glBindTexture(GL_TEXTURE_2D, (GLuint)tex);
    p_glActiveTextureARB(GL_TEXTURE0_ARB);
}

// The colour setters differ between the programs (the simulator applies its global
// alpha and night vision), and OGL_setstate ends on a colour: only sources compiled
// once per program see them (list such a source as PER_PROGRAM).
#ifdef SV_PROGRAM
#include "shell/program_kind.h"

// The simulator's colour effects: global alpha, then night vision as a green of the
// channel sum.
inline void OGL_sim_colour_effects(float& r, float& g, float& b, float& a)
{
    if constexpr (APP_IS_SIM) {
        a *= ren.current_alpha;
        if (ren.night_vision_on) {
            float s = r + g + b;
            s = s < 0.0f ? 0.0f : (s > 1.0f ? 1.0f : s);
            r = 0.0f;
            g = s;
            b = 0.0f;
        }
    }
}

inline void OGL_setcolorINDEX(int index, float a)
// palette entry index (0..98) with alpha a; entries 0..40 are dimmed by the panel
// lighting. An alpha above 0.99 sets an opaque colour.
{
    assert(index >= 0 && index <= 98 && "palette entries are 0..98");
    float r = col_rgb[index][0], g = col_rgb[index][1], b = col_rgb[index][2];
    if (index <= 40) {
        r *= r_manual_lighting;
        g *= g_manual_lighting;
        b *= b_manual_lighting;
    }
    OGL_sim_colour_effects(r, g, b, a);
    // Compared in double: a float 0.99 lies a little above 0.99 and counts as opaque.
    if ((double)a > 0.99) glColor3f(r, g, b);
    else glColor4f(r, g, b, a);
}

inline void OGL_setcolorRGBA(float r, float g, float b, float a, int is_light)
// the colour (r, g, b, a); is_light nonzero: a light, which the panel lighting does not dim
{
    if (!is_light) {
        r *= r_manual_lighting;
        g *= g_manual_lighting;
        b *= b_manual_lighting;
    }
    OGL_sim_colour_effects(r, g, b, a);
    glColor4f(r, g, b, a);
}

inline void OGL_setstate(int fog, int tex, int lit, int al, int deR, int deW)
// fog 0 on (else off); tex 0 no texturing, 1..4 that many units (capped by the driver);
// lit 2 lighting and light 0 on (else off); al 4 opaque, 5 blend, 6 alpha test, 7 both
// (other values leave them); deR 8 depth test on (else off); deW 10 depth writes on
// (else off). Sends only the groups that differ, plus the depth mask and colour 45.
{
    // Asked anew on every call, so state changed behind the cache's back is seen.
    const int fog_now = glIsEnabled(GL_FOG) ? 0 : 1;
    const int tex_now = glIsEnabled(GL_TEXTURE_2D) ? num_texes : 0;
    const int lit_now = glIsEnabled(GL_LIGHTING) ? 2 : 3;
    const int deR_now = glIsEnabled(GL_DEPTH_TEST) ? 8 : 9;
    const bool blend_now = glIsEnabled(GL_BLEND);
    const bool atest_now = glIsEnabled(GL_ALPHA_TEST);

    if (fog != fog_now) {
        if (fog == 0) glEnable(GL_FOG);
        else glDisable(GL_FOG);
    }
    if (tex != tex_now) {
        if (tex > 0) glEnable(GL_TEXTURE_2D);
        else glDisable(GL_TEXTURE_2D);
    }
    if (lit != lit_now) {
        if (lit == 2) {
            glEnable(GL_LIGHTING);
            glEnable(GL_LIGHT0);
        } else {
            glDisable(GL_LIGHTING);
            glDisable(GL_LIGHT0);
        }
    }
    if (deR != deR_now) {
        if (deR == 8) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(deW == 10 ? GL_TRUE : GL_FALSE);

    if (al >= 4 && al <= 7) {
        const bool blend = al == 5 || al == 7;
        const bool atest = al == 6 || al == 7;
        if (blend != blend_now) {
            if (blend) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
        }
        if (atest != atest_now) {
            if (atest) glEnable(GL_ALPHA_TEST);
            else glDisable(GL_ALPHA_TEST);
        }
    }

    if (tex != tex_now) {
        const int units = ren.num_tex_units;
        num_texes = tex < 0 ? 0 : (tex > units ? units : tex);
        // Switching between 0 and 1 unit touches only the active unit (above).
        if ((tex > 1 || tex_now > 1) && p_glActiveTextureARB) {
            for (int i = 1; i <= 4; i++) {
                if (tex >= i && units >= i) {
                    p_glActiveTextureARB(GL_TEXTURE0_ARB + i - 1);
                    glEnable(GL_TEXTURE_2D);
                }
                if (tex_now >= i && tex < i && units >= i) {
                    p_glActiveTextureARB(GL_TEXTURE0_ARB + i - 1);
                    glDisable(GL_TEXTURE_2D);
                }
            }
            p_glActiveTextureARB(GL_TEXTURE0_ARB);
        }
    }
    OGL_setcolorINDEX(45, 1.0f);
}
#endif
