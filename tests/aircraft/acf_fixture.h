// Fixtures of the aircraft tests: a valid aircraft built in code, a private
// application folder, and a sink that records the aircraft alerts.
#pragma once
#include <string>
#include <vector>
#include "aircraft/acf.h"

void FIX_plane(veh_struct& v);
// a small valid single-engine piston aircraft: passes every design rule; every part
// that can have airfoils names two of the shipped set

struct FixFolder {
    std::string root;   // temporary folder
    std::string app;    // root + "/app/", set as app_path; holds "Aircraft/" and a copy of
                        // the shipped "Airfoils/" (afl_path)
    FixFolder();
    ~FixFolder();
    std::string bytes(const std::string& path) const;              // whole file
    void put(const std::string& path, const std::string& b) const;  // creates folders
};

struct FixAlert {
    std::string l1, l2, l3, l4;
    int type;
};
struct FixAlerts {
    std::vector<FixAlert> got;
    FixAlerts();    // catches ACF_alert_sink
    ~FixAlerts();   // puts the modal alert back
};

std::string FIX_acf_path(const std::string& under_aircraft);
// app_path + "Aircraft:" + under_aircraft
