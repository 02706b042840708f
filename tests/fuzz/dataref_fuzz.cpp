// Fuzz target: the data-reference accessors with the rows, offsets, counts and values a
// plug-in chooses. The input picks a row, a read or a write, an offset, a count and the
// values; the plug-in's buffer holds exactly the elements the row has from that offset,
// so a copy past it, or past the bound variable, is caught by the sanitizer.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "io/dataref.h"

namespace {

template <class T> T take(const uint8_t*& p, const uint8_t* end)
{
    T v{};
    const size_t n = (size_t)(end - p) < sizeof v ? (size_t)(end - p) : sizeof v;
    memcpy(&v, p, n);
    p += n;
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    const SVDataRow& r = gDataRefs[take<uint16_t>(p, end) % gDataRefCount];
    const int op = take<uint8_t>(p, end) % 2;
    const int offset = take<int32_t>(p, end);
    const int count = take<int32_t>(p, end);
    void* refcon = const_cast<SVDataRow*>(&r);
    if (r.table >= DR_CUSTOM_INT) refcon = reinterpret_cast<void*>((intptr_t)r.code);
    const int rows = r.table == DR_CUSTOM_FLOATS ? 8 : r.count;
    const int room = offset < 0 || count < 0 || offset >= rows ? 0 : (count < rows - offset ? count : rows - offset);
    std::vector<uint8_t> buf(room * 4 + (room == 0));
    const size_t have = (size_t)(end - p);
    memcpy(buf.data(), p, have < buf.size() ? have : buf.size());
    int n = 0;
    switch (r.table) {
    case DR_INT: if (op) SVSetIntData(refcon, (int)take<int32_t>(p, end)); else SVGetIntData(refcon); break;
    case DR_FLOAT: if (op) SVSetFloatData(refcon, take<float>(p, end)); else SVGetFloatData(refcon); break;
    case DR_DOUBLE: if (op) SVSetDoubleData(refcon, take<double>(p, end)); else SVGetDoubleData(refcon); break;
    case DR_FLOATS:
    case DR_FLOATS_STRIDED:
        if (op) SVSetFloatArrayData(refcon, (float*)buf.data(), offset, count);
        else n = SVGetFloatArrayData(refcon, (float*)buf.data(), offset, count);
        break;
    case DR_INTS:
    case DR_INTS_STRIDED:
        if (op) SVSetIntArrayData(refcon, (int*)buf.data(), offset, count);
        else n = SVGetIntArrayData(refcon, (int*)buf.data(), offset, count);
        break;
    case DR_BYTES:
        if (op) SVSetByteArrayData(refcon, buf.data(), offset, count);
        else n = SVGetByteArrayData(refcon, buf.data(), offset, count);
        break;
    case DR_CUSTOM_INT: if (op) SVSetIntDataCustom(refcon, take<int32_t>(p, end)); else SVGetIntDataCustom(refcon); break;
    case DR_CUSTOM_FLOAT: if (op) SVSetFloatDataCustom(refcon, take<float>(p, end)); else SVGetFloatDataCustom(refcon); break;
    case DR_CUSTOM_FLOATS:
        if (op) SVSetFloatArrayDataCustom(refcon, (float*)buf.data(), offset, count);
        else n = SVGetFloatArrayDataCustom(refcon, (float*)buf.data(), offset, count);
        break;
    }
    if (n < 0 || n > room) abort();
    return 0;
}
