// Throws out of its flight loop, its accessor and its message handler.
#include "SVHK.h"
#include <cstdio>
#include <cstring>
#include <stdexcept>

static int loop_calls;

static float loop(float, float, int, void*)
{
    ++loop_calls;
    throw std::runtime_error("flight loop");
}

static int read_throws(void*) { throw std::runtime_error("accessor"); }
static int read_loop_calls(void*) { return loop_calls; }

extern "C" int SVPluginStart(char* name, char* signature, char* description)
{
    snprintf(name, SVHK_TEXT_MAX, "%s", "Thrower");
    snprintf(signature, SVHK_TEXT_MAX, "%s", "quellmont.samples.thrower");
    snprintf(description, SVHK_TEXT_MAX, "%s", "Lets exceptions escape from its callbacks.");
    SVHKRegisterFlightLoopCallback(loop, -1.0f, nullptr);
    SVHKRegisterDataAccessor("samples/thrower/throws", SVHKType_Int, 0, read_throws, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr);
    SVHKRegisterDataAccessor("samples/thrower/loop_calls", SVHKType_Int, 0, read_loop_calls, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr);
    return 1;
}

extern "C" void SVPluginReceiveMessage(int, int, intptr_t) { throw 42; }
