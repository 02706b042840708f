/*
 * Keeps the plug-ins' flight-loop callbacks and, on each pass of HKL_dispatch, calls those that
 * are due. What a callback returns becomes its next interval. Removals made during a pass only
 * mark records, and the end of the outermost pass sweeps them. That same point carries out a
 * requested plug-in reload, once no plug-in code is on the stack.
 */
#include "svhk_flightloop.h"
#include "include/SVHK.h"
#include "svhk_registry.h"

#include <vector>

namespace {

struct FlightLoopRecord {
    float time_of_last_call;
    int   cycle_of_last_call;
    float interval;
    SVHKFlightLoop_f callback;
    int   owner;
    void* refcon;
    bool  dead;      // removed while a pass runs; swept after the outermost pass
    bool  running;   // in its call: a pass run from inside it skips it
};

std::vector<FlightLoopRecord> loops;
int pass_counter = 0;
int pass_depth = 0;

float elapsed_now()
{
    return HKR_hooks && HKR_hooks->SVHKGetElapsedTime_f ? HKR_hooks->SVHKGetElapsedTime_f() : 0.0f;
}

// Marks the matches, then erases them at once unless a pass is running, because erasing would
// shift the records that HKL_dispatch reaches by index.
void remove_where(bool (*match)(const FlightLoopRecord&, const void*), const void* arg, bool first_only)
{
    for (FlightLoopRecord& r : loops) {
        if (!r.dead && match(r, arg)) {
            r.dead = true;
            if (first_only)
                break;
        }
    }
    if (pass_depth == 0)
        std::erase_if(loops, [](const FlightLoopRecord& r) { return r.dead; });
}

// A positive interval is in seconds, a negative one in passes, and zero leaves the callback idle.
// With the last call in pass 10 and an interval of -3, it is due from pass 13 on.
bool due(const FlightLoopRecord& r, float now)
{
    if (r.interval > 0.0f)
        return r.time_of_last_call + r.interval <= now;
    if (r.interval < 0.0f)
        return (float)pass_counter >= (float)r.cycle_of_last_call - r.interval;
    return false;
}

} // namespace

int HKL_dispatch(float now)
{
    ++pass_counter;
    ++pass_depth;
    // By index, re-reading the size: callbacks append records, which this pass visits.
    for (size_t i = 0; i < loops.size(); ++i) {
        if (loops[i].dead || loops[i].running || !due(loops[i], now))
            continue;
        // A copy, since a callback that registers another may reallocate the vector and leave a
        // reference dangling. Results are written back through the index.
        FlightLoopRecord r = loops[i];
        HKR_Scope scope(r.owner);
        if (!scope.ok)
            continue;
        // A call that fails leaves the interval at 0, so the callback stays registered but idle.
        float next = 0.0f;
        loops[i].running = true;
        if (!HKR_call(r.owner, "a flight loop", [&] {
                next = r.callback(now - r.time_of_last_call, now, pass_counter, r.refcon);
            }))
            next = 0.0f;
        loops[i].running = false;
        if (!loops[i].dead) {
            loops[i].interval = next;
            loops[i].time_of_last_call = now;
            loops[i].cycle_of_last_call = pass_counter;
        }
    }
    if (--pass_depth == 0)
        std::erase_if(loops, [](const FlightLoopRecord& r) { return r.dead; });
    // A pass run from inside plug-in code leaves the reload to the outermost one.
    if (HKR_reload_requested() && pass_depth == 0 && !HKR_in_plugin_code())
        HKR_reload_all();
    return 1;
}

void HKL_clear()
{
    for (FlightLoopRecord& r : loops)
        r.dead = true;
    if (pass_depth == 0)
        loops.clear();
}

void HKL_forget_owner(int plugin)
{
    remove_where([](const FlightLoopRecord& r, const void* p) { return r.owner == *(const int*)p; },
                 &plugin, false);
}

extern "C" {

// The registration counts as the last call, so a first interval of 2.0 runs out two seconds from
// now.
SVHK_API void SVHKRegisterFlightLoopCallback(SVHKFlightLoop_f callback, float interval, void* refcon)
{
    if (!callback)
        return;
    loops.push_back({elapsed_now(), pass_counter, interval, callback, HKR_current(), refcon, false, false});
}

SVHK_API void SVHKUnregisterFlightLoopCallback(SVHKFlightLoop_f callback, void* refcon)
{
    struct Key { SVHKFlightLoop_f cb; void* rc; } key{callback, refcon};
    remove_where([](const FlightLoopRecord& r, const void* k) {
        const Key* key = (const Key*)k;
        return r.callback == key->cb && r.refcon == key->rc;
    }, &key, true);
}

// Changes every live record with this callback and refcon. Made from inside the callback itself,
// the change is overwritten by its return value.
SVHK_API void SVHKSetFlightLoopCallbackInterval(SVHKFlightLoop_f callback, float interval, int relativeToNow,
                                                void* refcon)
{
    for (FlightLoopRecord& r : loops) {
        if (r.dead || r.callback != callback || r.refcon != refcon)
            continue;
        r.interval = interval;
        if (relativeToNow)
            r.time_of_last_call = elapsed_now();
    }
}

SVHK_API float SVHKGetElapsedTime(void) { return elapsed_now(); }

SVHK_API int SVHKGetCycleNumber(void) { return pass_counter; }

} // extern "C"
