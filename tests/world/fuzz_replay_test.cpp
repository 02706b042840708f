// Replays one fuzz target's seeds (FUZZ_TARGET names it) as an ordinary test, so the
// target builds and runs with the suite; with FUZZ_WRITE_CORPUS set to a folder it
// also writes them there as the target's corpus.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include "tests/fuzz/nav_db_seeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(FuzzReplay, SeedsRunThroughTheTarget)
{
    const std::vector<std::string> seeds = FUZZ_seeds(FUZZ_TARGET);
    ASSERT_FALSE(seeds.empty());
    const char* out = getenv("FUZZ_WRITE_CORPUS");
    for (size_t i = 0; i < seeds.size(); i++) {
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(seeds[i].data()), seeds[i].size()), 0);
        // every prefix too: the truncated files the readers must refuse or read safely
        for (size_t n = 0; n < seeds[i].size(); n += 7)
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(seeds[i].data()), n);
        if (out) std::ofstream(std::string(out) + "/seed_" + std::to_string(i), std::ios::binary) << seeds[i];
    }
}
