#include "tests/sim/sim_fixture.h"

#include <cstring>
#include <filesystem>
#include "io/net.h"
#include "shell/HL_TYPES.h"
#include "shell/prefs.h"
#include "shell/text_helpers.h"

namespace fs = std::filesystem;

SimFolder::SimFolder()
{
    share("Aircraft");
    share("Airfoils");
}

std::vector<std::string> SIM_sent_labels(int slot)
{
    std::vector<std::string> out;
    for (const net_sent_struct& s : net_sent)
        if (slot < 0 || s.slot == slot) out.push_back(s.label);
    return out;
}

void SIM_net_slot(int slot, const char* address)
{
    net.use_ip[slot] = 1;
    snprintf(net.their_ip_str[slot], sizeof net.their_ip_str[slot], "%s", address);
}

void SIM_write_general_prefs(const SimFolder& f, void (*fill)())
{
    snprintf(app_path, sizeof app_path, "%s", f.app.c_str());
    C_printf(gen_path, sizeof gen_path, "%sResources:Preferences:Aerodeck 7 Skyvale.prf", app_path);
    fill();
    handle_prefs(PREF_GENERAL, PREF_WRITE, gen_path);
}
