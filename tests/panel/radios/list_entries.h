// World-list entries for the radio tests' fixture lists: an airport of one runway end
// and a navaid, each at a place.
#pragma once
#include <cstdio>

#include "world/world_lists.h"

inline vec_apt_struct airport(const char* id, const char* name, float lat, float lon)
{
    vec_apt_struct a{};
    snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
    a.apt_name = name;
    a.rwy.resize(1);
    a.rwy[0].lat = lat;
    a.rwy[0].lon = lon;
    return a;
}

inline vec_nav_struct navaid(int type, const char* id, const char* name, float lat, float lon)
{
    vec_nav_struct n{};
    n.type = type;
    snprintf(n.nav_id, sizeof n.nav_id, "%s", id);
    n.nav_name = name;
    n.lat = lat;
    n.lon = lon;
    return n;
}
