// The plug-in list, the current plug-in and the hook record: the core every other
// registry of the library stamps its entries against.
#pragma once
#include "io/svhk_records.h"
#include <string>

extern SVHKHooks* HKR_hooks;   // null until the simulator starts the library
// Whether the record reaches its last slot: the menu-destroying and flight re-start
// services are called only then, so a shorter record never has them read past its end.
bool HKR_hooks_full();

// Log text through the simulator's debug service, no line end added.
void HKR_log(const char* text);

// Makes id current for its lifetime and restores the previous plug-in on any exit,
// exceptions included. ok says whether callbacks of id may run (it is enabled).
struct HKR_Scope {
    explicit HKR_Scope(int id);
    ~HKR_Scope();
    HKR_Scope(const HKR_Scope&) = delete;
    HKR_Scope& operator=(const HKR_Scope&) = delete;
    int saved;
    bool ok;
};

int HKR_current();   // the plug-in that owns what is registered now; -1 none

// Runs plug-in code: an exception escaping it is caught and logged once per plug-in and
// entry; the answer false then tells the caller to give its neutral answer. Counts as
// "inside plug-in code" for HKR_in_plugin_code().
template <class F> bool HKR_call(int owner, const char* entry, F&& f);
bool HKR_in_plugin_code();
void HKR_log_escape(int owner, const char* entry);
struct HKR_CallDepth { HKR_CallDepth(); ~HKR_CallDepth(); };

template <class F> bool HKR_call(int owner, const char* entry, F&& f)
{
    HKR_CallDepth depth;
    try {
        f();
        return true;
    } catch (...) {
        HKR_log_escape(owner, entry);
        return false;
    }
}

// Copies at most max characters of src and a NUL into dst (dst holds max + 1).
void HKR_copy_text(char* dst, const char* src, size_t max);

void HKR_load_all(const char* system_path);
// plug-in 0, then every "*.svh" of <system path>Resources/plugins in byte order
void HKR_enable_all();
void HKR_disable_all();
void HKR_stop_all();
// stops every plug-in, unloads its module and empties every registry but the
// simulator's own data references; never from inside plug-in code
void HKR_reload_all();
// stop, the replacement prompt, load and enable again; run at the end of a pass
bool HKR_reload_requested();
