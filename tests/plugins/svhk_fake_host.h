// A stand-in simulator for the plug-in manager library: it opens the built SVHK.so the
// way Skyvale does, fills the hook record with stubs that record every call, registers
// three references as plug-in 0 and starts the library on a temporary folder holding
// the sample plug-ins a test chooses.
#pragma once
#include "io/svhk_records.h"
#include "plugins/include/SVHK.h"

#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct FakeHost {
    SVHKHooks hooks{};
    std::vector<std::string> calls;   // "slot-name arg arg ..." for every service called
    std::string log;                  // everything the debug service received
    float elapsed = 0.0f;             // what the elapsed-time service answers
    std::string system_path;          // written by the system-path service
    std::string prefs_path;
    std::vector<unsigned char> build_string;   // bytes the library wrote into the build stamp
    int sim_int = 0;
    float sim_float = 0.0f;
};
FakeHost& fake_host();

// Resolves an export of the loaded library by name, typed by the header's declaration.
void* svhk_symbol(const char* name);
#define HK(name) (reinterpret_cast<decltype(&::name)>(svhk_symbol(#name)))

class SvhkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts sample <sample>.svh (or "junk.svh") into the plug-ins folder as <as>.
    void install(const std::string& sample, const std::string& as);
    void remove_installed(const std::string& as);
    std::string plugins_folder() const { return root + "/Resources/plugins"; }
    std::string installed_path(const std::string& as) const { return plugins_folder() + "/" + as; }
    // Starts the library with the folder (the system path has its trailing "/").
    void start();
    // Runs fn as plug-in id, which must be a copy of the good sample.
    void run_as(int id, const std::function<void()>& fn);
    // One event-0 pass at elapsed time t.
    void pass(float t);
    std::vector<std::string> log_lines() const;

    std::string root;
    SVHKDataRef sim_int_ref = nullptr, sim_float_ref = nullptr, build_ref = nullptr;
};

std::string svhk_sample_path(const std::string& sample);
