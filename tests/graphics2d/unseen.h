// For frames a case steps through for what they leave in the records, not for their
// pixels: the driver drops every primitive and clear before rasterising, which skips
// the software rasteriser's fragment work, most of such a frame's time. The program's
// calls all still reach the driver and are checked by it as before. Needs the window
// up (after the start-up); a case that looks at pixels afterwards ends the guard first.
#pragma once
#include <GL/gl.h>

#include "shell/platform/platform.h"

#ifndef GL_RASTERIZER_DISCARD
#define GL_RASTERIZER_DISCARD 0x8C89
#endif

// Rasterising off still leaves the driver transforming, lighting and fogging every
// vertex, most of such a frame's time: a vertex program that puts each one outside the
// view skips that work, and the clipper drops every primitive before its setup.
inline void UNSEEN_vertices(bool off)
{
    static auto is = reinterpret_cast<PFNGLISPROGRAMARBPROC>(PLAT_gl_proc("glIsProgramARB"));
    static auto gen = reinterpret_cast<PFNGLGENPROGRAMSARBPROC>(PLAT_gl_proc("glGenProgramsARB"));
    static auto bind = reinterpret_cast<PFNGLBINDPROGRAMARBPROC>(PLAT_gl_proc("glBindProgramARB"));
    static auto text = reinterpret_cast<PFNGLPROGRAMSTRINGARBPROC>(PLAT_gl_proc("glProgramStringARB"));
    static GLuint program = 0;
    if (!is || !gen || !bind || !text) return;
    if (!off) {
        glDisable(GL_VERTEX_PROGRAM_ARB);
        return;
    }
    if (!is(program)) {   // none yet, or made in an earlier context
        static const char src[] = "!!ARBvp1.0\nMOV result.position, {2.0, 2.0, 2.0, 1.0};\nEND\n";
        gen(1, &program);
        bind(GL_VERTEX_PROGRAM_ARB, program);
        text(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, (GLsizei)(sizeof src - 1), src);
    }
    glEnable(GL_VERTEX_PROGRAM_ARB);
}

// Guards nest: frames stepped unseen inside a case that is unseen throughout leave it so.
struct Unseen {
    Unseen()
    {
        if (depth()++ > 0) return;
        glEnable(GL_RASTERIZER_DISCARD);
        UNSEEN_vertices(true);
    }
    ~Unseen()
    {
        if (--depth() > 0) return;
        UNSEEN_vertices(false);
        glDisable(GL_RASTERIZER_DISCARD);
    }
    Unseen(const Unseen&) = delete;
    Unseen& operator=(const Unseen&) = delete;

private:
    static int& depth()
    {
        static int n = 0;
        return n;
    }
};

// For a start-up whose screens (progress, first-run notice) no case looks at: the
// program's window comes up with rasterising off, and it is back on when the guard
// ends, before the case's first frame. Put it around init_sim.
struct UnseenStart {
    UnseenStart()
    {
        PLAT_set_context_hook([] {
            glEnable(GL_RASTERIZER_DISCARD);
            UNSEEN_vertices(true);
        });
    }
    ~UnseenStart()
    {
        PLAT_set_context_hook(nullptr);
        if (!PLAT_window_exists()) return;
        UNSEEN_vertices(false);
        glDisable(GL_RASTERIZER_DISCARD);
    }
    UnseenStart(const UnseenStart&) = delete;
    UnseenStart& operator=(const UnseenStart&) = delete;
};

template <class F> void UNSEEN_start(F&& start)
{
    const UnseenStart unseen;
    start();
}
