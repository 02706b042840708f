/*
 * Loads plug-in modules and takes them through start, enable, disable and stop, their position in
 * one list serving as id. A reload runs disable, stop, load and enable in that order. Calls into a
 * module go through HKR_call, which stops exceptions, with current set to the plug-in's id: by
 * hand while starting and stopping, through HKR_Scope otherwise. The exported functions work on
 * the same list.
 */
#include "svhk_registry.h"
#include "include/SVHK.h"
#include "svhk_dataref.h"
#include "svhk_flightloop.h"
#include "svhk_forward.h"
#include "svhk_dispatch.h"

#include <SDL.h>
#include <dlfcn.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

SVHKHooks* HKR_hooks = nullptr;

namespace {

typedef int  (*StartFn)(char*, char*, char*);
typedef void (*VoidFn)();
typedef int  (*EnableFn)();
typedef void (*ReceiveFn)(int, int, intptr_t);

// A null module marks the simulator's own record. The callbacks are null when the module does not
// export them, so callers test first.
struct PluginRecord {
    void*       module = nullptr;
    std::string name, path, signature, description;
    VoidFn      stop = nullptr;
    EnableFn    enable = nullptr;
    VoidFn      disable = nullptr;
    ReceiveFn   receive = nullptr;
    bool        enabled = false;
};

constexpr size_t kTextMax = 255;   // names, signatures, descriptions
constexpr size_t kPathMax = 499;
constexpr size_t kStartBuffer = 1024;

std::vector<PluginRecord> plugins;   // appended while loading, emptied by a stop: an id holds until then
int  current = 0;                    // 0 from loading, so the simulator's references are plug-in 0's
int  call_depth = 0;                 // calls into plug-in code now running
bool reload_flag = false;            // set by the API, taken at the end of the next pass
std::set<std::string> escapes_logged;   // plug-in path and entry, for the whole run

bool valid_id(int id) { return id >= 0 && id < (int)plugins.size(); }

void log_line(const char* a, const char* b, const char* c)
{
    HKR_log(a);
    HKR_log(b);
    HKR_log(c);
    HKR_log("\n");
}

void load_module(const std::string& path)
{
    // RTLD_NOW makes a module with an unresolved symbol fail here instead of during a later call;
    // RTLD_LOCAL keeps its symbols from resolving those of modules loaded after it.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        log_line("Failed: ", path.c_str(),
                 ".  (This file is not a DLL or could not be loaded due to another missing DLL.)");
        log_line("", why ? why : "", "");
        return;
    }
    StartFn start = (StartFn)dlsym(module, "SVPluginStart");
    PluginRecord rec;
    rec.module  = module;
    rec.path    = path;
    rec.stop    = (VoidFn)dlsym(module, "SVPluginStop");
    rec.enable  = (EnableFn)dlsym(module, "SVPluginEnable");
    rec.disable = (VoidFn)dlsym(module, "SVPluginDisable");
    rec.receive = (ReceiveFn)dlsym(module, "SVPluginReceiveMessage");

    // The index push_back will give the record. It becomes current before the start call, so what
    // the plug-in registers there is stamped with it.
    int id = (int)plugins.size();
    current = id;
    if (!start) {
        log_line("Failed: ", path.c_str(),
                 ".  (This file is a loadable DLL but is missing the SVPluginStart callback.)");
        dlclose(module);
        current = -1;
        return;
    }
    plugins.push_back(rec);   // provisional: the starting plug-in already sees its id and path

    // Larger than the 256 the interface promises, so an overlong text stays inside them.
    std::vector<char> name(kStartBuffer, 0), sig(kStartBuffer, 0), desc(kStartBuffer, 0);
    int answer = 0;
    // If start throws, answer is still 0, so an exception counts as a refusal.
    HKR_call(id, "SVPluginStart", [&] { answer = start(name.data(), sig.data(), desc.data()); });
    name[kTextMax] = sig[kTextMax] = desc[kTextMax] = 0;

    // A refusal frees the id: with 0 and 1 taken, the refused module had 2 and the next gets 2
    // again. Its registrations go first, so the next owner does not inherit them and they do not
    // outlive the code.
    if (answer == 0) {
        plugins.pop_back();
        HKD_forget_owner(id);
        HKL_forget_owner(id);
        HKS_forget_owner(id);
        log_line("Failed: ", path.c_str(), ". (The plugin refused to start by returning 0 from SVPluginStart.)");
        dlclose(module);
    } else {
        PluginRecord& r = plugins[id];
        r.name        = name.data();
        r.signature   = sig.data();
        r.description = desc.data();
        log_line("Loaded: ", path.c_str(), ".");
    }
    current = -1;
}

void copy_out(char* dst, const std::string& src, size_t max)
{
    if (dst)
        HKR_copy_text(dst, src.c_str(), max);
}

} // namespace

bool HKR_hooks_full() { return HKR_hooks && HKR_hooks->structSize >= (int32_t)sizeof(SVHKHooks); }

void HKR_log(const char* text)
{
    if (HKR_hooks && HKR_hooks->SVHKDebugString_f && text)
        HKR_hooks->SVHKDebugString_f(text);
}

// current changes even when ok is false; acting on ok is left to the caller. Before loading,
// plug-in 0 has no record to look up, hence its own case.
HKR_Scope::HKR_Scope(int id) : saved(current)
{
    current = id;
    ok = (plugins.empty() && id == 0) || SVHKIsPluginEnabled(id);
}

HKR_Scope::~HKR_Scope() { current = saved; }

int HKR_current() { return current; }

// A count, because calls nest: a message sent from an enable callback takes it from 1 to 2 and
// back to 1, still inside plug-in code.
HKR_CallDepth::HKR_CallDepth() { ++call_depth; }
HKR_CallDepth::~HKR_CallDepth() { --call_depth; }
bool HKR_in_plugin_code() { return call_depth > 0; }

void HKR_log_escape(int owner, const char* entry)
{
    // Keyed by path because an id can pass to another module after a reload. A callback that
    // throws on each call is thus logged once.
    std::string who = valid_id(owner) ? plugins[owner].path : std::to_string(owner);
    if (!escapes_logged.insert(who + '\n' + entry).second)
        return;
    log_line("Plugin ", who.c_str(), "");
    log_line("  let an exception escape from ", entry, "; the call was ignored.");
}

void HKR_copy_text(char* dst, const char* src, size_t max)
{
    // strnlen stops at max: 300 characters with max 255 give 255 and a NUL in dst[255]. A null src
    // gives an empty text.
    size_t n = src ? strnlen(src, max) : 0;
    if (n)
        memcpy(dst, src, n);
    dst[n] = 0;
}

// Expects an empty list, so that the simulator gets id 0 and modules start at 1. system_path must
// bring its own trailing separator. The simulator is marked enabled here because SVHKEnablePlugin
// turns away id 0.
void HKR_load_all(const char* system_path)
{
    current = -1;
    PluginRecord sim;
    sim.name        = "Skyvale";
    sim.signature   = "quellmont.skyvale.skyvale";
    sim.description = "Skyvale flight simulator";
    sim.enabled     = true;
    plugins.push_back(sim);

    std::string folder = std::string(system_path ? system_path : "") + "Resources/plugins";
    for (const std::string& name : HKU_list_folder(folder, "*.svh"))
        load_module(folder + "/" + name);
}

void HKR_enable_all()
{
    for (int id = 0; id < (int)plugins.size(); ++id)
        SVHKEnablePlugin(id);
}

void HKR_disable_all()
{
    for (int id = 0; id < (int)plugins.size(); ++id)
        SVHKDisablePlugin(id);
}

void HKR_stop_all()
{
    // Handles are put aside because clearing the list drops the records holding them. Stop is
    // called for disabled plug-ins too.
    std::vector<void*> modules;
    for (int id = 0; id < (int)plugins.size(); ++id) {
        current = id;
        if (VoidFn stop = plugins[id].stop)
            HKR_call(id, "SVPluginStop", [&] { stop(); });
        if (plugins[id].module)
            modules.push_back(plugins[id].module);
    }
    current = -1;
    plugins.clear();
    HKS_reset_display();
    HKL_clear();
    HKS_reset_camera();
    HKS_reset_menus();
    HKS_reset_planes();
    HKD_purge_plugins();
    // Unloaded last, so no registry keeps a callback into an unmapped module meanwhile.
    for (void* m : modules)
        dlclose(m);
}

bool HKR_reload_requested() { return reload_flag; }

void HKR_reload_all()
{
    // Cleared first, so that a request made while plug-ins stop or start survives for another
    // pass.
    reload_flag = false;
    HKR_disable_all();
    HKR_stop_all();
    // The user swaps module files while the box is up; tests answer it at once.
    const char* title = "Plugin Replacement";
    const char* text = "Press OK after copying over Plugin(s)";
    const char* autoanswer = SV_TEST_SWITCHES ? getenv("AERODECK_AUTOANSWER") : nullptr;   // builds with the tests only
    // The test answer skips the box. SDL returns nonzero when it cannot show one; the prompt then
    // goes to stderr and the reload carries on.
    if ((autoanswer && strcmp(autoanswer, "1") == 0) ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, text, nullptr) != 0) {
        fprintf(stderr, "%s:\n%s\n", title, text);
        fflush(stderr);
    }
    std::vector<char> path(4096, 0);
    SVHKGetSystemPath(path.data());
    path.back() = 0;
    HKR_load_all(path.data());
    HKR_enable_all();
}

// ---- exports ------------------------------------------------------------------------

extern "C" {

SVHK_API int SVHKGetMyID(void)
{
    if (HKR_hooks && current == -1) {
        HKR_log("WARNING: dispatched plugin requested without pointing to a plugin.");
        HKR_log("\n");
    }
    return current;
}

SVHK_API int SVHKCountPlugins(void) { return (int)plugins.size(); }

SVHK_API int SVHKGetNthPlugin(int index) { return index; }

SVHK_API int SVHKFindPluginByPath(const char* path)
{
    if (!path)
        return -1;
    for (size_t i = 0; i < plugins.size(); ++i)
        if (plugins[i].path == path)
            return (int)i;
    return -1;
}

SVHK_API int SVHKFindPluginBySignature(const char* signature)
{
    if (!signature)
        return -1;
    // If two plug-ins share a signature, the lower id wins.
    for (size_t i = 0; i < plugins.size(); ++i)
        if (plugins[i].signature == signature)
            return (int)i;
    return -1;
}

SVHK_API void SVHKGetPluginInfo(int id, char* name, char* path, char* signature, char* description)
{
    if (!valid_id(id))
        return;
    const PluginRecord& r = plugins[id];
    copy_out(name, r.name, kTextMax);
    copy_out(path, r.path, kPathMax);
    copy_out(signature, r.signature, kTextMax);
    copy_out(description, r.description, kTextMax);
}

SVHK_API int SVHKIsPluginEnabled(int id) { return valid_id(id) && plugins[id].enabled ? 1 : 0; }

SVHK_API int SVHKEnablePlugin(int id)
{
    if (id < 1 || !valid_id(id))
        return 0;
    if (plugins[id].enabled)
        return 1;
    EnableFn enable = plugins[id].enable;
    if (!enable) {
        plugins[id].enabled = true;
        return 1;
    }
    // The flag is set after the callback answers, so the plug-in reads as disabled inside it; a 0
    // or an exception keeps it so.
    int answer = 0;
    {
        HKR_Scope scope(id);
        HKR_call(id, "SVPluginEnable", [&] { answer = enable(); });
    }
    // The callback may have changed the list, so the id is checked and the record looked up again.
    if (!valid_id(id))
        return 0;
    plugins[id].enabled = answer != 0;
    return plugins[id].enabled ? 1 : 0;
}

SVHK_API void SVHKDisablePlugin(int id)
{
    if (id < 1 || !valid_id(id) || !plugins[id].enabled)
        return;
    // Done while the flag is still set, so a scope opened for the plug-in here reports ok. The
    // flag drops before SVPluginDisable, so a nested disable returns at once.
    HKS_take_focus_and_capture_from(id);
    HKS_release_camera_of(id);
    HKS_release_planes_of(id);
    plugins[id].enabled = false;
    if (VoidFn disable = plugins[id].disable) {
        HKR_Scope scope(id);
        HKR_call(id, "SVPluginDisable", [&] { disable(); });
    }
}

SVHK_API void SVHKReloadPlugins(void) { reload_flag = true; }

SVHK_API void SVHKSendMessageToPlugin(int to, int message, intptr_t param)
{
    int from = SVHKGetMyID();
    // -1 addresses the whole list: with 4 plug-ins, ids 0 to 3, the sender included. last is fixed
    // here, so one added meanwhile gets nothing, and valid_id ends the loop if the list shrinks.
    int first = to == -1 ? 0 : to;
    int last  = to == -1 ? (int)plugins.size() - 1 : to;
    // The list is re-read at every step: a receiver may act on the plug-ins meanwhile.
    for (int id = first; id <= last && valid_id(id); ++id) {
        ReceiveFn receive = plugins[id].receive;
        if (!receive)
            continue;
        HKR_Scope scope(id);
        if (scope.ok)
            HKR_call(id, "SVPluginReceiveMessage", [&] { receive(from, message, param); });
    }
}

} // extern "C"
