// Fuzz target: the console's ports file of the preferences folder. Whatever it holds,
// both ports name an absolute, terminated device path that fits its buffer.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "io/console_link.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup();
    const std::string path = FUZZ_put("Resources/Preferences/" HW_PORTS_FILE, data, size);
    HW_restart();
    HW_read_ports(path.c_str());
    for (int com = 0; com < 2; com++) {
        const char* p = HW_port_path(com);
        if (p[0] != '/' || strnlen(p, 500) >= 500) abort();
    }
    return 0;
}
