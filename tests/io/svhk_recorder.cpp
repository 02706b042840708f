// A stand-in for the plug-in manager: it exports the fourteen entry points the
// simulator binds, writes every call into a log the test reads, and answers what the
// test tells it. Built a second time without its start entry.
#include <cstdio>
#include <string>
#include "io/svhk_records.h"

// Keeps a trace of the simulator's plug-in calls: every SVHK entry appends its name and arguments
// to one log, ended by a semicolon, in the order the calls come. Most hooks then return one shared
// answer, which the test sets beforehand through the REC_ functions, as it reads and clears the
// log. The state is static, so it carries over from call to call until cleared or set anew.
static std::string rec_log;
static int  rec_answer = 1;
static SVHKHooks* rec_hooks;

// Formats with fewer than three numbers are fine, as printf ignores surplus arguments. The
// semicolon is added apart, so even a text cut at 127 characters is ended.
static void add(const char* fmt, int a = 0, int b = 0, int c = 0)
{
    char line[128];
    snprintf(line, sizeof line, fmt, a, b, c);
    rec_log += line;
    rec_log += ';';
}

extern "C" {
// Points into the log itself: the next logged call or a clear can make it invalid, so copy what
// must last.
__attribute__((visibility("default"))) const char* REC_log() { return rec_log.c_str(); }
__attribute__((visibility("default"))) void REC_clear() { rec_log.clear(); }
__attribute__((visibility("default"))) void REC_set_answer(int a) { rec_answer = a; }
__attribute__((visibility("default"))) SVHKHooks* REC_hooks() { return rec_hooks; }

#ifndef RECORDER_NO_START
__attribute__((visibility("default"))) int SVHKInitializePlugins(const char* path, SVHKHooks* hooks)
{
    rec_hooks = hooks;
    rec_log += std::string("init ") + path + ";";
    return 1;
}
#endif
__attribute__((visibility("default"))) void SVHKShutdownPlugins() { add("shutdown"); }
__attribute__((visibility("default"))) int SVHKDoDrawingHook(int phase)
{
    add("phase %d", phase);
    return rec_answer;
}
__attribute__((visibility("default"))) int SVHKMouseClickHook(int x, int y, int down)
{
    add("mouse %d %d %d", x, y, down);
    return rec_answer;
}
__attribute__((visibility("default"))) int SVHKKeyPressHook(int msg, int key, int data)
{
    add("key %d %d %d", msg, key, data);
    return rec_answer;
}
__attribute__((visibility("default"))) int SVHKEventHook(int code, float t, float f, int p, int q)
{
    char line[96];
    snprintf(line, sizeof line, "event %d %g %g %d %d;", code, t, f, p, q);
    rec_log += line;
    return rec_answer;
}
__attribute__((visibility("default"))) int SVHKCameraHook(float* x, float* y, float* z, float* the, float* psi,
                                                          float* phi, float* zoom)
{
    add("camera");
    // Only answer 0 fills in a camera. Seven different values make swapped arguments visible.
    if (rec_answer == 0) {
        *x = 1, *y = 2, *z = 3, *the = 4, *psi = 5, *phi = 6, *zoom = 7;
    }
    return rec_answer;
}
__attribute__((visibility("default"))) void* SVHKRegisterDataAccessor(
    const char* name, int types, int writable, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*,
    void*, void*, void*, void*)
{
    rec_log += std::string("register ") + name + " " + std::to_string(types) + " " + std::to_string(writable) + ";";
    // The handle is the caller's own name pointer, so nothing is allocated or freed here.
    return (void*)name;
}
__attribute__((visibility("default"))) void SVHKUnregisterDataAccessor(void*) { add("unregister"); }
__attribute__((visibility("default"))) int SVHKMenuHook(int command)
{
    add("menu %d", command);
    return rec_answer;
}
__attribute__((visibility("default"))) int SVHKCheckMenuHook(int menu, int item, int* state)
{
    // Logged before the change, so the log shows the state the caller passed in.
    add("check %d %d %d", menu, item, *state);
    if (rec_answer == 0) *state = 1;
    return rec_answer;
}
__attribute__((visibility("default"))) int SVHKMenuItemEnabled(int menu, int item)
{
    add("enabled %d %d", menu, item);
    return rec_answer;
}
__attribute__((visibility("default"))) int SVHKGetNumberPlanesToHandle(int count, int flag)
{
    add("planes %d %d", count, flag);
    // Ignores the set answer: asked about 5 planes it returns 4.
    return count - 1;
}
__attribute__((visibility("default"))) void SVHKUpdatePlaneNameAndPath(int slot, char* name, char* path)
{
    rec_log += "plane " + std::to_string(slot) + " " + name + " " + path + ";";
    // The old name is logged first because this overwrites it; the path stays as it was.
    snprintf(name, 500, "swapped.acf");
}
}
