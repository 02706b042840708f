// FMS unit tests: a unit of either type on the panel, its keys clicked at their centres
// through the panel pass, small airport, navaid and fix lists about San Bernardino, and
// the page read back from a drawing pass as lettered rows.
#pragma once
#include <string>
#include <vector>

#include "tests/panel/radios/radio_panel.h"
#include "world/world_lists.h"

struct fms_row {
    float x, y;         // the first glyph's lower-left corner, from the slot origin
    std::string text;   // as lettered, letters in capitals
};

class FmsPanel : public RadioPanel {
protected:
    void SetUp() override;      // a powered unit of type 374 in slot 0 at KSBD, empty plan
    void TearDown() override;
    void unit(int type);        // slot 0 becomes that type, the entry state fresh
    void key(const std::string& name);
    // clicks one key at its centre: "CLR PLAN", "PREV", "NEXT", "CLR", "DIRECT", "APT",
    // "VOR", "NDB", "FIX", "L/L", "+/-", "LINE1".."LINE3" (left), "BACK", "END", "LOAD",
    // "SAVE", or one keypad character
    void type(const std::string& chars);   // each character's key in turn
    std::vector<fms_row> page();           // one drawing pass's rows of slot 0
    std::string row_at(float x, float y);  // the row lettered there, "" when none
    void at(float lat, float lon, float psi = 0.0f);   // the aircraft there, heading psi
    void pass();                           // an acting pass a second long: the once-a-second work is due
    int type_ = 374;
    std::vector<vec_apt_struct> saved_apt;
    std::vector<vec_nav_struct> saved_nav;
    std::vector<vec_fix_struct> saved_fix;
};

int FMS_key_centre(int type, const std::string& name, float* x, float* y);
// the key's centre from the slot origin for that type; 0 for an unknown name
