// The readouts, tapes, counters, lettering, clips and tone shaping the small gauges
// ask for, heard through linker wraps (tests/panel/gauges/CMakeLists.txt) while
// `readouts_on` is set; each wrapper then runs the real routine.
#pragma once
#include <string>
#include <vector>

struct readout_rec {
    std::string fn;          // "NUM_plot_number", "NUM_plot_string", "TEXT_plot_string",
                             // "plot_solid_tape_vert", "plot_solid_0_10_vert", "OGL_scissors",
                             // "OGL_scissors_end", "SOUND_set_frq_vol"
    std::vector<double> arg; // in call order, strings left out
    std::string text;        // the string argument, if any
};
extern std::vector<readout_rec> readouts;
extern bool readouts_on;

std::vector<readout_rec> RD_of(const std::string& fn);
// the recorded calls of fn, in order
