// A recording seam over the OpenGL entry points that the drawing code uses. The test
// program defines these entry points itself, so the drawing code's calls land here
// first; each is recorded while recording is on and then passed on to the driver's
// own. The multitexture entry points are reached through the pointers start-up
// fetches from the driver, so they are recorded by swapping those pointers
// (GLR_wrap_ext) once the window is up. A draw from client arrays is recorded as the
// vertices it sends, as the immediate calls would record them.
#pragma once
#include <string>
#include <vector>

extern std::vector<std::string> gl_calls;   // e.g. "enable 0B60", "depth_mask 0", "color 1 1 1 1"
extern bool gl_recording;

// Called with each call as it is recorded, before the driver sees it: a test can
// watch state at a given call. GL calls it makes while it runs are not recorded;
// it must make none between "begin" and "end".
extern void (*gl_record_hook)(const std::string& call);

void GLR_start();                 // clears the record and starts recording
std::vector<std::string> GLR_stop();   // stops and returns what was recorded
// The same record kept in one buffer, its numbers written out and split into calls only
// when read: a frame's record then costs no allocation or formatting per call, which is
// most of a recorded frame whose calls go unread. A record handed back (destroyed)
// lends its buffer to the next one.
struct glr_text {
    std::string lines;
    glr_text() = default;
    glr_text(glr_text&&) = default;
    glr_text& operator=(glr_text&&) = default;
    ~glr_text();
    operator std::vector<std::string>() const;   // the calls, as GLR_stop gives them
};
void GLR_start_text();            // as GLR_start, recording into a text
glr_text GLR_stop_text();

void GLR_wrap_ext();              // records the multitexture pointers too ("active 1", "mtc 1 s t"),
                                  // and follows the client unit arrays go to
void GLR_unwrap_ext();            // gives the pointers back their driver's entries

// The textured quads of a record, one per four vertices: the texture bound on unit 0
// (-1 before any bind in the record), the first vertex's corner on the screen, the size
// to the third vertex, and the first vertex's texture coordinate in 512ths (the sheets'
// pixels). Fits records of quads only (text, atlas pieces).
struct glr_quad { int tex; float x, y, w, h, s, t; };
std::vector<glr_quad> GLR_quads(const std::vector<std::string>& calls);
