// The pilot logbook's reader and writer: the input read as the start-up reads the
// logbook, written, read again and written again. What the first write made must read
// back into itself: the two written files are byte for byte the same.
// fuzz-program: Skyvale
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/file_io.h"
#include "tests/fuzz/fuzz_support.h"

static std::string written(const std::string& program_path)
{
    std::string p = program_path;
    set_dir_chars(p);
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup();
    const std::string path = FUZZ_put("Output/logbooks/Skyvale Pilot.txt", data, size);
    logbook_forget();
    snprintf(msc.log_pilot, sizeof msc.log_pilot, "Skyvale Pilot.txt");
    logbook_read();
    if (!logbook_write()) abort();
    const std::string once = written(path);
    logbook_read();
    if (!logbook_write()) abort();
    if (written(path) != once) {
        fprintf(stderr, "logbook: the second write differs from the first\n");
        abort();
    }
    return 0;
}
