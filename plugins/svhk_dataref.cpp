#include "svhk_dataref.h"
#include "include/SVHK.h"
#include "svhk_registry.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

struct DataRefRecord {
    std::string name;
    int types = 0;
    int writable = 0;
    int owner = -1;
    SVHKReadInt_f         read_int = nullptr;
    SVHKWriteInt_f        write_int = nullptr;
    SVHKReadFloat_f       read_float = nullptr;
    SVHKWriteFloat_f      write_float = nullptr;
    SVHKReadDouble_f      read_double = nullptr;
    SVHKWriteDouble_f     write_double = nullptr;
    SVHKReadIntArray_f    read_ints = nullptr;
    SVHKWriteIntArray_f   write_ints = nullptr;
    SVHKReadFloatArray_f  read_floats = nullptr;
    SVHKWriteFloatArray_f write_floats = nullptr;
    SVHKReadData_f        read_bytes = nullptr;
    SVHKWriteData_f       write_bytes = nullptr;
    void* read_refcon = nullptr;
    void* write_refcon = nullptr;
};

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Handles are tokens, never addresses and never reused, so a stale or forged one is
// simply not found.
std::unordered_map<uintptr_t, DataRefRecord> refs;
std::unordered_map<std::string, std::vector<uintptr_t>, NameHash, std::equal_to<>> by_name;
uintptr_t next_handle = 0x5648000;

struct NotifyEntry {
    SVHKDataChanged_f callback;
    void* refcon;
    int   owner;
    bool  dead;
};

struct SharedDataRecord {
    std::string name;
    int type = 0;
    int owner = -1;   // the first sharer, who also owns its data reference
    std::vector<unsigned char> storage;
    std::vector<NotifyEntry> notify;
};

// The shared accessors get a token as their constant, so a variable dropped by a reload
// is not found even through a reference the simulator itself shared.
std::unordered_map<uintptr_t, std::unique_ptr<SharedDataRecord>> shared;
std::unordered_map<std::string, uintptr_t, NameHash, std::equal_to<>> shared_by_name;
uintptr_t next_shared = 1;
int notify_depth = 0;

constexpr int64_t kShareMaxBytes = 16 << 20;

DataRefRecord* find(SVHKDataRef ref)
{
    auto it = refs.find((uintptr_t)ref);
    return it == refs.end() ? nullptr : &it->second;
}

void erase(uintptr_t h)
{
    auto it = refs.find(h);
    if (it == refs.end())
        return;
    auto n = by_name.find(it->second.name);
    if (n != by_name.end()) {
        std::erase(n->second, h);
        if (n->second.empty())
            by_name.erase(n);
    }
    refs.erase(it);
}

template <class R, class Fn, class... A> R get(SVHKDataRef ref, Fn DataRefRecord::*field, A... args)
{
    DataRefRecord* r = find(ref);
    if (!r || !(r->*field))
        return R(0);
    Fn fn = r->*field;
    void* refcon = r->read_refcon;
    int owner = r->owner;
    HKR_Scope scope(owner);
    R answer = R(0);
    if (scope.ok)
        HKR_call(owner, "a data accessor", [&] { answer = fn(refcon, args...); });
    return answer;
}

template <class Fn, class... A> void set(SVHKDataRef ref, Fn DataRefRecord::*field, A... args)
{
    DataRefRecord* r = find(ref);
    if (!r || !r->writable || !(r->*field))
        return;
    Fn fn = r->*field;
    void* refcon = r->write_refcon;
    int owner = r->owner;
    HKR_Scope scope(owner);
    if (scope.ok)
        HKR_call(owner, "a data accessor", [&] { fn(refcon, args...); });
}

bool range_ok(int offset, int count) { return offset >= 0 && count >= 0; }

SharedDataRecord* shared_of(void* refcon, int form)
{
    auto it = shared.find((uintptr_t)refcon);
    if (it == shared.end() || it->second->type != form)
        return nullptr;
    return it->second.get();
}

void sweep(SharedDataRecord* s)
{
    std::erase_if(s->notify, [](const NotifyEntry& e) { return e.dead; });
}

void notify_all(void* refcon)
{
    ++notify_depth;
    // By index, re-reading the size: a callback may share or unshare meanwhile.
    for (size_t i = 0;; ++i) {
        SharedDataRecord* s = nullptr;
        auto it = shared.find((uintptr_t)refcon);
        if (it != shared.end())
            s = it->second.get();
        if (!s || i >= s->notify.size())
            break;
        NotifyEntry e = s->notify[i];
        if (!e.dead)
            HKR_call(e.owner, "a shared data callback", [&] { e.callback(e.refcon); });
    }
    if (--notify_depth == 0)
        for (auto& [token, s] : shared)
            sweep(s.get());
}

template <class T, int Form> T shared_read(void* refcon)
{
    SharedDataRecord* s = shared_of(refcon, Form);
    if (!s || s->storage.size() < sizeof(T))
        return T(0);
    T v;
    memcpy(&v, s->storage.data(), sizeof v);
    return v;
}

template <class T, int Form> void shared_write(void* refcon, T value)
{
    SharedDataRecord* s = shared_of(refcon, Form);
    if (!s)
        return;
    s->storage.resize(std::max(s->storage.size(), sizeof(T)));
    memcpy(s->storage.data(), &value, sizeof value);
    notify_all(refcon);
}

template <int Elem, int Form> int shared_read_array(void* refcon, void* buffer, int offset, int max)
{
    SharedDataRecord* s = shared_of(refcon, Form);
    if (!s)
        return 0;
    int count = (int)(s->storage.size() / Elem);
    if (!buffer)
        return count;
    if (offset < 0 || max <= 0 || offset >= count)
        return 0;
    int n = std::min(count - offset, max);
    memcpy(buffer, s->storage.data() + (size_t)offset * Elem, (size_t)n * Elem);
    return n;
}

template <int Elem, int Form> void shared_write_array(void* refcon, void* values, int offset, int count)
{
    SharedDataRecord* s = shared_of(refcon, Form);
    if (!s || offset < 0 || count < 0 || (count > 0 && !values))
        return;
    int64_t bytes = ((int64_t)offset + count) * Elem;
    if (bytes > kShareMaxBytes)
        return;
    s->storage.resize((size_t)bytes);
    if (count > 0)
        memcpy(s->storage.data() + (size_t)offset * Elem, values, (size_t)count * Elem);
}

int   sh_ri(void* c) { return shared_read<int, SVHKType_Int>(c); }
void  sh_wi(void* c, int v) { shared_write<int, SVHKType_Int>(c, v); }
float sh_rf(void* c) { return shared_read<float, SVHKType_Float>(c); }
void  sh_wf(void* c, float v) { shared_write<float, SVHKType_Float>(c, v); }
double sh_rd(void* c) { return shared_read<double, SVHKType_Double>(c); }
void  sh_wd(void* c, double v) { shared_write<double, SVHKType_Double>(c, v); }
int   sh_rvi(void* c, int* b, int o, int m) { return shared_read_array<4, SVHKType_IntArray>(c, b, o, m); }
void  sh_wvi(void* c, int* v, int o, int n) { shared_write_array<4, SVHKType_IntArray>(c, v, o, n); }
int   sh_rvf(void* c, float* b, int o, int m) { return shared_read_array<4, SVHKType_FloatArray>(c, b, o, m); }
void  sh_wvf(void* c, float* v, int o, int n) { shared_write_array<4, SVHKType_FloatArray>(c, v, o, n); }
int   sh_rb(void* c, void* b, int o, int m) { return shared_read_array<1, SVHKType_Data>(c, b, o, m); }
void  sh_wb(void* c, void* v, int o, int n) { shared_write_array<1, SVHKType_Data>(c, v, o, n); }

} // namespace

void HKD_purge_plugins()
{
    std::vector<uintptr_t> gone;
    for (auto& [h, r] : refs)
        if (r.owner != 0)
            gone.push_back(h);
    for (uintptr_t h : gone)
        erase(h);
    shared.clear();
    shared_by_name.clear();
}

void HKD_forget_owner(int plugin)
{
    std::vector<uintptr_t> gone;
    for (auto& [h, r] : refs)
        if (r.owner == plugin)
            gone.push_back(h);
    for (uintptr_t h : gone)
        erase(h);
    for (auto& [token, s] : shared)
        for (NotifyEntry& e : s->notify)
            if (e.owner == plugin)
                e.dead = true;
    if (notify_depth > 0)
        return;
    for (auto& [token, s] : shared)
        sweep(s.get());
    // Its variables go too, so the next sharer of a name creates one with a reference.
    std::erase_if(shared, [&](const auto& entry) {
        if (entry.second->owner != plugin)
            return false;
        shared_by_name.erase(entry.second->name);
        return true;
    });
}

extern "C" {

SVHK_API SVHKDataRef SVHKFindDataRef(const char* name)
{
    if (!name)
        return nullptr;
    auto it = by_name.find(std::string_view(name));
    return it == by_name.end() ? nullptr : (SVHKDataRef)it->second.front();
}

SVHK_API int SVHKIsDataRefGood(SVHKDataRef ref) { return find(ref) ? 1 : 0; }

SVHK_API int SVHKCanWriteDataRef(SVHKDataRef ref)
{
    DataRefRecord* r = find(ref);
    return r && r->writable ? 1 : 0;
}

SVHK_API int SVHKGetDataRefTypes(SVHKDataRef ref)
{
    DataRefRecord* r = find(ref);
    return r ? r->types : 0;
}

SVHK_API int    SVHKGetDatai(SVHKDataRef ref) { return get<int>(ref, &DataRefRecord::read_int); }
SVHK_API void   SVHKSetDatai(SVHKDataRef ref, int v) { set(ref, &DataRefRecord::write_int, v); }
SVHK_API float  SVHKGetDataf(SVHKDataRef ref) { return get<float>(ref, &DataRefRecord::read_float); }
SVHK_API void   SVHKSetDataf(SVHKDataRef ref, float v) { set(ref, &DataRefRecord::write_float, v); }
SVHK_API double SVHKGetDatad(SVHKDataRef ref) { return get<double>(ref, &DataRefRecord::read_double); }
SVHK_API void   SVHKSetDatad(SVHKDataRef ref, double v) { set(ref, &DataRefRecord::write_double, v); }

// Array ranges are checked here, once for every accessor behind: a negative offset,
// max or count, or values missing for a count, never reaches the owner's code.
SVHK_API int SVHKGetDatavi(SVHKDataRef ref, int* values, int offset, int max)
{
    if (values && !range_ok(offset, max))
        return 0;
    return get<int>(ref, &DataRefRecord::read_ints, values, offset, max);
}
SVHK_API void SVHKSetDatavi(SVHKDataRef ref, int* values, int offset, int count)
{
    if (range_ok(offset, count) && (values || count == 0))
        set(ref, &DataRefRecord::write_ints, values, offset, count);
}
SVHK_API int SVHKGetDatavf(SVHKDataRef ref, float* values, int offset, int max)
{
    if (values && !range_ok(offset, max))
        return 0;
    return get<int>(ref, &DataRefRecord::read_floats, values, offset, max);
}
SVHK_API void SVHKSetDatavf(SVHKDataRef ref, float* values, int offset, int count)
{
    if (range_ok(offset, count) && (values || count == 0))
        set(ref, &DataRefRecord::write_floats, values, offset, count);
}
SVHK_API int SVHKGetDatab(SVHKDataRef ref, void* bytes, int offset, int max)
{
    if (bytes && !range_ok(offset, max))
        return 0;
    return get<int>(ref, &DataRefRecord::read_bytes, bytes, offset, max);
}
SVHK_API void SVHKSetDatab(SVHKDataRef ref, void* bytes, int offset, int count)
{
    if (range_ok(offset, count) && (bytes || count == 0))
        set(ref, &DataRefRecord::write_bytes, bytes, offset, count);
}

SVHK_API SVHKDataRef SVHKRegisterDataAccessor(const char* name, int types, int writable,
        SVHKReadInt_f readInt, SVHKWriteInt_f writeInt,
        SVHKReadFloat_f readFloat, SVHKWriteFloat_f writeFloat,
        SVHKReadDouble_f readDouble, SVHKWriteDouble_f writeDouble,
        SVHKReadIntArray_f readIntArray, SVHKWriteIntArray_f writeIntArray,
        SVHKReadFloatArray_f readFloatArray, SVHKWriteFloatArray_f writeFloatArray,
        SVHKReadData_f readData, SVHKWriteData_f writeData,
        void* readRefcon, void* writeRefcon)
{
    if (!name)
        return nullptr;
    DataRefRecord r;
    r.name = name;
    r.types = types;
    r.writable = writable;
    r.owner = SVHKGetMyID();
    r.read_int = readInt;         r.write_int = writeInt;
    r.read_float = readFloat;     r.write_float = writeFloat;
    r.read_double = readDouble;   r.write_double = writeDouble;
    r.read_ints = readIntArray;   r.write_ints = writeIntArray;
    r.read_floats = readFloatArray; r.write_floats = writeFloatArray;
    r.read_bytes = readData;      r.write_bytes = writeData;
    r.read_refcon = readRefcon;
    r.write_refcon = writeRefcon;
    uintptr_t h = next_handle;
    next_handle += 8;
    by_name[r.name].push_back(h);
    refs.emplace(h, std::move(r));
    return (SVHKDataRef)h;
}

SVHK_API void SVHKUnregisterDataAccessor(SVHKDataRef ref) { erase((uintptr_t)ref); }

SVHK_API int SVHKShareData(const char* name, int type, SVHKDataChanged_f callback, void* refcon)
{
    if (!name)
        return 0;
    uintptr_t token;
    auto it = shared_by_name.find(std::string_view(name));
    if (it != shared_by_name.end()) {
        token = it->second;
        if (shared[token]->type != type)
            return 0;
    } else {
        auto s = std::make_unique<SharedDataRecord>();
        s->name = name;
        s->type = type;
        s->owner = HKR_current();
        s->storage.assign(type == SVHKType_Double ? 8 : 4, 0);
        token = next_shared++;
        shared.emplace(token, std::move(s));
        shared_by_name.emplace(name, token);
        void* c = (void*)token;
        SVHKRegisterDataAccessor(name, type, 1,
            type == SVHKType_Int ? sh_ri : nullptr,          type == SVHKType_Int ? sh_wi : nullptr,
            type == SVHKType_Float ? sh_rf : nullptr,        type == SVHKType_Float ? sh_wf : nullptr,
            type == SVHKType_Double ? sh_rd : nullptr,       type == SVHKType_Double ? sh_wd : nullptr,
            type == SVHKType_IntArray ? sh_rvi : nullptr,    type == SVHKType_IntArray ? sh_wvi : nullptr,
            type == SVHKType_FloatArray ? sh_rvf : nullptr,  type == SVHKType_FloatArray ? sh_wvf : nullptr,
            type == SVHKType_Data ? sh_rb : nullptr,         type == SVHKType_Data ? sh_wb : nullptr,
            c, c);
    }
    if (!callback)
        return 1;
    shared[token]->notify.push_back({callback, refcon, HKR_current(), false});
    return 1;
}

SVHK_API int SVHKUnshareData(const char* name, int type, SVHKDataChanged_f callback, void* refcon)
{
    if (!callback || !name)
        return 0;
    auto it = shared_by_name.find(std::string_view(name));
    if (it == shared_by_name.end())
        return 0;
    SharedDataRecord* s = shared[it->second].get();
    if (s->type != type)
        return 0;
    for (NotifyEntry& e : s->notify) {
        if (!e.dead && e.callback == callback && e.refcon == refcon) {
            e.dead = true;
            if (notify_depth == 0)
                sweep(s);
            return 1;
        }
    }
    return 0;
}

} // extern "C"
