#include "tests/sim/shared_start.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include "sim/sim_startup.h"
#include "tests/graphics2d/unseen.h"
#include "tests/shell/case_reset.h"

namespace {

SimFolder* folder = nullptr;

// The folder goes after the last case, as a case's own folder goes after it.
struct Remove : testing::Environment {
    void TearDown() override
    {
        delete folder;
        folder = nullptr;
    }
};

}  // namespace

const SimFolder& SIM_shared_start()
{
    if (folder) {
        if (chdir(folder->root.c_str()) != 0) abort();   // the logs of the start are here
        return *folder;
    }
    testing::AddGlobalTestEnvironment(new Remove);
    folder = new SimFolder;
    UNSEEN_start(init_sim);
    CASE_start_from_here();
    return *folder;
}
