// set of the airfoil editor. Its whole image is the body of the editor's general
// preferences, so its layout is a file format: every offset is pinned below.
#pragma once
#include <cstddef>
#include <cstdint>

struct wc_set_struct {
    int32_t full_range;     // 0 plots -20..20 deg, 1 -180..180 deg; any other value read is taken as 0
    int32_t airfoil_mod;    // 1: the airfoil has changes not yet saved (kept across a restart)
    char    C_file[500];    // file name of the airfoil, shown in the read-out and the save question
    char    C_path[500];    // its full path; "" for a new airfoil that was never saved
};

static_assert(sizeof(wc_set_struct) == 1008, "stored whole in the preferences");
static_assert(offsetof(wc_set_struct, full_range) == 0, "stored layout");
static_assert(offsetof(wc_set_struct, airfoil_mod) == 4, "stored layout");
static_assert(offsetof(wc_set_struct, C_file) == 8, "stored layout");
static_assert(offsetof(wc_set_struct, C_path) == 508, "stored layout");

template <class S> inline constexpr bool is_wc_set_v = false;
template <> inline constexpr bool is_wc_set_v<wc_set_struct> = true;
