// The two resources one plug-in at a time may take: the camera and the multiplayer
// planes (every slot but the user's). Also the user's aircraft and the aircraft lists.
#include "include/SVHK.h"
#include "svhk_dispatch.h"
#include "svhk_registry.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Shares out the camera and the multiplayer planes, each with one owner at a time, and passes
// aircraft requests on to the simulator. The camera's owner is asked for a position at each camera
// hook until it answers 0 or control is taken back. The planes' holder sets a count and a list of
// models, which the simulator's hooks read when it asks how many planes to handle or which file a
// slot should use. Others wait in a queue and are called when the holder releases the planes. Both
// states live in the globals camera and planes.
constexpr int kSlots = 10;
constexpr size_t kPathMax = 499;   // the simulator's aircraft paths hold 500 bytes

// The controlled field decides whether anyone has the camera; the other fields may still hold old
// values when it is 0.
struct Camera {
    int controlled = 0;
    int how_long = 0;
    SVHKCameraControl_f callback = nullptr;
    void* refcon = nullptr;
    int owner = -1;
};
Camera camera;

struct PlaneRequest {
    SVHKPlanesAvailable_f callback;
    void* refcon;
    int plugin;
};

struct Planes {
    int holder = -1;
    int active = -1;        // -1: the holder has set no count
    int plane_count = -1;   // the simulator's last count, -1 before it gave one
    std::vector<std::string> models;   // entry i for slot i, at most kSlots
    std::vector<PlaneRequest> queue;
    // While set, the count and model hooks leave the simulator's own values alone.
    bool user_load = false;            // the library itself is loading an aircraft
};
Planes planes;

// The first test keeps an unheld -1 from matching a current id of -1.
bool is_holder() { return planes.holder >= 0 && planes.holder == HKR_current(); }

const char* file_name_of(const char* path)
{
    const char* slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Raises user_load around the call, so that if the simulator comes back through the hooks while
// loading, the holder's model list does not replace the path given here.
void load_plane(int slot, const char* path)
{
    if (!HKR_hooks)
        return;
    planes.user_load = true;
    HKR_hooks->SVHKLoadPlane_f(slot, path, file_name_of(path));
    planes.user_load = false;
}

// 1 turns the simulator's AI off for the slot and 0 turns it on again. A missing dataref is
// ignored.
void set_ai_disabled(int slot, int value)
{
    char name[64];
    snprintf(name, sizeof name, "sim/private/net_disables/ai_loc[%d]", slot);
    if (SVHKDataRef ref = SVHKFindDataRef(name))
        SVHKSetDatai(ref, value);
}

} // namespace

// ---- camera -------------------------------------------------------------------------------

int HKS_camera_dispatch(float* x, float* y, float* z, float* pitch, float* heading, float* roll, float* zoom)
{
    // 1 tells the simulator to keep its own camera, 0 that the seven values have been replaced.
    if (!camera.controlled)
        return 1;
    float* const out[7] = {x, y, z, pitch, heading, roll, zoom};
    for (float* p : out)
        if (!p)
            return 1;
    // The callback works on a copy, so one that gives up control leaves the simulator's values
    // unchanged even if it has written to the position.
    SVHKCameraPosition_t pos = {*x, *y, *z, *pitch, *heading, *roll, *zoom};
    int result = 0;
    {
        HKR_Scope scope(camera.owner);
        if (!scope.ok) {
            camera.controlled = 0;
            camera.owner = -1;
            return 1;
        }
        // Copied first, because the callback may itself call SVHKControlCamera and overwrite these
        // fields.
        const SVHKCameraControl_f callback = camera.callback;
        void* const refcon = camera.refcon;
        int answer = 0;
        if (callback && HKR_call(camera.owner, "camera callback", [&] { answer = callback(&pos, 0, refcon); }))
            result = answer != 0;   // any nonzero keeps control: 1 - result must stay 0 or 1
    }
    if (result) {
        const float in[7] = {pos.x, pos.y, pos.z, pos.pitch, pos.heading, pos.roll, pos.zoom};
        for (int k = 0; k < 7; ++k)
            *out[k] = in[k];
    } else {
        camera.controlled = 0;
    }
    return 1 - result;
}

// Takes the camera back and tells the callback with a null position and 1. Unless forced, this
// affects just a camera taken with how_long 1.
void HKS_release_camera_control(int forced)
{
    if (!camera.controlled)
        return;
    if (!forced && camera.how_long != 1)
        return;
    const Camera was = camera;
    if (was.callback) {
        HKR_Scope scope(was.owner);
        if (scope.ok)
            HKR_call(was.owner, "camera callback", [&] { was.callback(nullptr, 1, was.refcon); });
    }
    // Cleared after the callback, so control asked for inside it does not last.
    camera.controlled = 0;
    camera.owner = -1;
}

void HKS_release_camera_of(int plugin)
{
    if (camera.owner == plugin)
        HKS_release_camera_control(1);
}

void HKS_reset_camera() { camera = Camera{}; }

// ---- planes -------------------------------------------------------------------------------

int HKS_planes_to_handle(int count, int flag)
{
    // Noted on each call, whatever is returned, since SVHKReleasePlanes and SVHKSetAircraftModel
    // rely on the latest count.
    planes.plane_count = count;
    if (flag || planes.user_load || planes.holder < 0 || planes.active < 0)
        return count;
    // The holder can lower the count but not raise it: of 8 planes, an active count of 3 gives 3
    // and one of 12 gives 8.
    return planes.active < count ? planes.active : count;
}

// Puts the holder's model in place of the simulator's choice. Slot 0, slots beyond the list and
// slots with an empty entry keep what the simulator had.
void HKS_replace_plane_model(int slot, char* file_name, char* path)
{
    if (planes.holder < 0 || planes.user_load || slot <= 0 || slot >= (int)planes.models.size())
        return;
    const std::string& model = planes.models[(size_t)slot];
    if (model.empty())
        return;
    if (file_name)
        HKR_copy_text(file_name, file_name_of(model.c_str()), kPathMax);
    if (path)
        HKR_copy_text(path, model.c_str(), kPathMax);
}

void HKS_release_planes_of(int plugin)
{
    if (planes.holder >= 0 && planes.holder == plugin) {
        // SVHKReleasePlanes acts just for the current plug-in, so the holder has to be made
        // current first.
        HKR_Scope scope(plugin);
        SVHKReleasePlanes();
    }
}

void HKS_reset_planes() { planes = Planes{}; }

// Drops what a plug-in held without calling it back. Its queued requests must go too, or a later
// release would call into it.
void HKS_forget_camera_and_planes_of(int plugin)
{
    if (camera.owner == plugin)
        camera = Camera{};
    if (planes.holder == plugin) {
        planes.holder = -1;
        planes.active = -1;
        planes.models.clear();
    }
    std::erase_if(planes.queue, [plugin](const PlaneRequest& r) { return r.plugin == plugin; });
}

extern "C" {

SVHK_API void SVHKControlCamera(int how_long, SVHKCameraControl_f callback, void* refcon)
{
    camera.controlled = 1;
    camera.how_long = how_long;
    camera.callback = callback;
    camera.refcon = refcon;
    camera.owner = SVHKGetMyID();
}

SVHK_API void SVHKDontControlCamera(void) { camera.controlled = 0; }

// how_long is written just while the camera is controlled.
SVHK_API int SVHKIsCameraBeingControlled(int* how_long)
{
    if (camera.controlled && how_long)
        *how_long = camera.how_long;
    return camera.controlled;
}

SVHK_API void SVHKReadCameraPosition(SVHKCameraPosition_t* p)
{
    if (p && HKR_hooks)
        HKR_hooks->SVHKReadCameraPosition_f(&p->x, &p->y, &p->z, &p->pitch, &p->heading, &p->roll, &p->zoom);
}

SVHK_API void SVHKSetUsersAircraft(const char* path)
{
    if (path && HKR_hooks)
        load_plane(0, path);
}

SVHK_API void SVHKPlaceUserAtAirport(const char* code)
{
    if (code && HKR_hooks)
        HKR_hooks->SVHKLoadAirport_f(code);
}

// Each output may be null; controller receives -1 while nobody holds the planes.
SVHK_API void SVHKCountAircraft(int* total, int* active, int* controller)
{
    const int n = HKR_hooks ? HKR_hooks->SVHKCountPlanes_f() : 0;
    if (total) *total = n;
    if (active) *active = n;
    if (controller) *controller = planes.holder;
}

SVHK_API void SVHKGetNthAircraftModel(int index, char* file_name, char* path)
{
    if (!HKR_hooks)
        return;
    // Stand in for an output the caller left null, so the hook gets two real buffers. The hook
    // takes the path before the file name.
    char spare_name[SVHK_PATH_MAX] = {0}, spare_path[SVHK_PATH_MAX] = {0};
    HKR_hooks->SVHKGetPlaneName_f(index, path ? path : spare_path, file_name ? file_name : spare_name);
}

// Returns 1 when the caller has the planes, also when it had them already; the model list is then
// left as it was. Returns 0 when another plug-in holds them, and the request is queued if it has a
// callback.
SVHK_API int SVHKAcquirePlanes(char** models, SVHKPlanesAvailable_f callback, void* refcon)
{
    const int me = SVHKGetMyID();
    if (planes.holder >= 0 && planes.holder == me)
        return 1;
    if (planes.holder >= 0) {
        if (callback)
            planes.queue.push_back({callback, refcon, me});
        return 0;
    }
    planes.models.clear();
    planes.active = -1;
    planes.holder = me;
    // The list ends at a null entry or after 10 models, and each path is cut to 499 characters.
    for (int i = 0; models && i < kSlots && models[i]; ++i)
        planes.models.emplace_back(models[i], strnlen(models[i], kPathMax));
    return 1;
}

SVHK_API void SVHKReleasePlanes(void)
{
    if (!is_holder())
        return;
    // Given up before the callbacks below, so that a waiting plug-in can acquire the planes from
    // inside its own.
    planes.active = -1;
    planes.holder = -1;
    planes.models.clear();
    std::vector<PlaneRequest> taken;
    // Takes the queue out whole. If the first plug-in called takes the planes, the next one's
    // attempt queues it again for a later release instead of changing the list being walked.
    taken.swap(planes.queue);
    const int count = planes.plane_count < kSlots ? planes.plane_count : kSlots;
    // Done before the callbacks, or it would undo what a new holder disables there. Slot 0 is the
    // user's, and a plane_count of -1 skips the loop.
    for (int slot = 1; slot < count; ++slot)
        set_ai_disabled(slot, 0);
    for (const PlaneRequest& r : taken) {
        HKR_Scope scope(r.plugin);
        if (scope.ok)
            HKR_call(r.plugin, "planes available", [&] { r.callback(r.refcon); });
    }
}

// A negative count works like none set: the simulator's own number is used.
SVHK_API void SVHKSetActiveAircraftCount(int count)
{
    if (is_holder())
        planes.active = count;
}

SVHK_API void SVHKSetAircraftModel(int index, const char* path)
{
    if (!is_holder() || index < 0 || index >= kSlots || !path)
        return;
    // Slots skipped by the growth stay empty and keep the simulator's model: setting slot 3 on an
    // empty list leaves 0 to 2 blank.
    if ((int)planes.models.size() <= index)
        planes.models.resize((size_t)index + 1);
    planes.models[(size_t)index].assign(path, strnlen(path, kPathMax));
    // The user's aircraft is never a multiplayer model, whatever slot 0 of the list says.
    if (index == 0 || planes.plane_count < 0 || index >= planes.plane_count)
        return;
    // A copy, so the path stays valid if the list changes while the simulator loads.
    const std::string model = planes.models[(size_t)index];
    load_plane(index, model.c_str());
}

// Lasts until a release of the planes turns the AI on again for the slots from 1 up to the
// simulator's count.
SVHK_API void SVHKDisableAIForPlane(int plane)
{
    if (plane >= 0 && plane < kSlots)
        set_ai_disabled(plane, 1);
}

// Ignored unless the caller holds the planes and the slot is 0 to 9.
SVHK_API void SVHKDrawAircraft(int plane, float x, float y, float z, float pitch, float roll, float yaw, int full,
                               SVHKPlaneDrawState_t* state)
{
    if (is_holder() && plane >= 0 && plane < kSlots && HKR_hooks)
        HKR_hooks->SVHKDrawPlane_f(plane, x, y, z, pitch, roll, yaw, full, state);
}

SVHK_API void SVHKReinitUsersPlane(void)
{
    // This hook needs the full hooks table, so having HKR_hooks set is not enough.
    if (is_holder() && HKR_hooks_full())
        HKR_hooks->SVHKReinitFlight_f(208, 201);
}

} // extern "C"
