// The replay of a target's corpus in ordinary builds (no libFuzzer): every file named,
// or found in a folder named, on the command line goes through the target once, in
// name order. A file that cannot be read is reported and skipped. A finding ends the
// process as it would under the fuzzer (a sanitizer report, an exit).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fs = std::filesystem;

static bool read_whole(const fs::path& p, std::vector<uint8_t>& out)
{
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return false;
    std::ifstream f(p, std::ios::binary | std::ios::ate);
    if (!f) return false;
    out.resize((size_t)f.tellg());
    f.seekg(0);
    return (bool)f.read(reinterpret_cast<char*>(out.data()), (std::streamsize)out.size());
}

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; i++) {
        std::error_code ec;
        const fs::path a = argv[i];
        if (fs::is_directory(a, ec)) {
            for (auto& e : fs::directory_iterator(a, ec)) inputs.push_back(e.path());
        } else {
            inputs.push_back(a);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    int replayed = 0, unreadable = 0;
    for (const fs::path& p : inputs) {
        std::vector<uint8_t> bytes;
        if (!read_whole(p, bytes)) {
            fprintf(stderr, "unreadable corpus file, skipped: %s\n", p.c_str());
            unreadable++;
            continue;
        }
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        replayed++;
    }
    printf("replayed %d inputs, %d unreadable\n", replayed, unreadable);
    return 0;
}
