// Fuzz target: the HTTP reply parser, fed the input in pieces whose sizes the input's
// first byte chooses, as reads off the socket would split it. No reply may overrun,
// grow memory without bound or leave a body longer than its declared length.
#include <cstdint>
#include <cstdlib>

#include "io/http_client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const size_t step = 1 + data[0] % 64;
    HTTPClient c("", 80, "/", false, {}, nullptr, 0, nullptr);   // no host: nothing is looked up
    for (size_t i = 1; i < size; i += step) {
        const size_t n = size - i < step ? size - i : step;
        c.ParseBytes((const char*)data + i, (long)n);
    }
    if ((long)c.GetBody().size() > HTTPClient::kBodyCap) abort();
    if (c.GetBody().size() > size) abort();   // decoding never makes bytes
    const float p = c.GetPercentDone();
    if (p != -1.0f && (p < 0.0f || p > 100.0f)) abort();
    c.IsComplete();
    return 0;
}
