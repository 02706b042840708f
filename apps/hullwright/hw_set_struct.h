// set of the aircraft editor. Its whole image is the start of the editor's general
// preferences, so its layout is a file format: every offset is pinned below.
#pragma once
#include <cstddef>
#include <cstdint>

enum { HW_BODY_PARTS = 73, HW_BODY_STATIONS = 12, HW_BODY_RADIALS = 18 };

struct hw_set_struct {
    char    weapn_name[500];        // file name of the weapon being built (window 908); "" when none
    char    weapn_path[500];        // its full path
    int32_t acf_mod;                // 1: the aircraft has unsaved changes (any click in a design window)
    int32_t wpn_mod;                // 1: the weapon being built has unsaved changes
    int32_t move_cons;              // 1: the preview animates controls, gear and propellers
    int32_t blue_sky;               // carried in the record; the editor never reads it
    int32_t draw_wire;              // 1: the preview is a wire frame
    int32_t lite_tex;               // 1: dimmed lighting with the aircraft's lights on
    int32_t rotate_code;            // menu code of the last spin (1227 or 1228)
    float   rotate;                 // degrees turned so far by the spin
    float   rotate_max;             // degrees at which the spin stops
    float   fuse_osx, fuse_osy;     // pan of the body shaper's views
    float   fuse_zoom;              // zoom of the body shaper's views, 1..100
    int32_t show_panel;             // panel editor tool box state
    int32_t show_editor;            // panel editor tool box expanded
    float   interface_x;            // panel editor tool box left edge, screen pixels
    float   interface_y;            // its bottom edge
    int32_t body_edit_view;         // view selected in the body shaper
    int32_t has_t_pln_fuse_top;     // reference picture loaded for the shaper's top view
    int32_t has_t_pln_fuse_lft;     // reference picture loaded for the shaper's side view
    int32_t has_t_pln_totl_any;     // reference picture (texture 498) loaded for the main view
    char    body_locked[HW_BODY_PARTS][HW_BODY_STATIONS][HW_BODY_RADIALS];   // body shaper node locks
    // selected tab of each tabbed window; they live here so they survive a restart
    int32_t limsW_tab, engnW_tab, wingW_tab, addiW_tab, pylnW_tab, bodyW_tab, naceW_tab, fairW_tab,
            gearW_tab, foilW_tab, astbW_tab, wdefW_tab, wbldW_tab;
};

static_assert(sizeof(hw_set_struct) == 16900, "stored whole in the preferences");
static_assert(offsetof(hw_set_struct, weapn_path) == 500, "stored layout");
static_assert(offsetof(hw_set_struct, acf_mod) == 1000, "stored layout");
static_assert(offsetof(hw_set_struct, wpn_mod) == 1004, "stored layout");
static_assert(offsetof(hw_set_struct, move_cons) == 1008, "stored layout");
static_assert(offsetof(hw_set_struct, blue_sky) == 1012, "stored layout");
static_assert(offsetof(hw_set_struct, draw_wire) == 1016, "stored layout");
static_assert(offsetof(hw_set_struct, lite_tex) == 1020, "stored layout");
static_assert(offsetof(hw_set_struct, rotate_code) == 1024, "stored layout");
static_assert(offsetof(hw_set_struct, rotate) == 1028, "stored layout");
static_assert(offsetof(hw_set_struct, rotate_max) == 1032, "stored layout");
static_assert(offsetof(hw_set_struct, fuse_osx) == 1036, "stored layout");
static_assert(offsetof(hw_set_struct, fuse_osy) == 1040, "stored layout");
static_assert(offsetof(hw_set_struct, fuse_zoom) == 1044, "stored layout");
static_assert(offsetof(hw_set_struct, show_panel) == 1048, "stored layout");
static_assert(offsetof(hw_set_struct, show_editor) == 1052, "stored layout");
static_assert(offsetof(hw_set_struct, interface_x) == 1056, "stored layout");
static_assert(offsetof(hw_set_struct, interface_y) == 1060, "stored layout");
static_assert(offsetof(hw_set_struct, body_edit_view) == 1064, "stored layout");
static_assert(offsetof(hw_set_struct, has_t_pln_fuse_top) == 1068, "stored layout");
static_assert(offsetof(hw_set_struct, has_t_pln_fuse_lft) == 1072, "stored layout");
static_assert(offsetof(hw_set_struct, has_t_pln_totl_any) == 1076, "stored layout");
static_assert(offsetof(hw_set_struct, body_locked) == 1080, "stored layout");
static_assert(offsetof(hw_set_struct, limsW_tab) == 16848, "stored layout");
static_assert(offsetof(hw_set_struct, engnW_tab) == 16852, "stored layout");
static_assert(offsetof(hw_set_struct, wingW_tab) == 16856, "stored layout");
static_assert(offsetof(hw_set_struct, addiW_tab) == 16860, "stored layout");
static_assert(offsetof(hw_set_struct, pylnW_tab) == 16864, "stored layout");
static_assert(offsetof(hw_set_struct, bodyW_tab) == 16868, "stored layout");
static_assert(offsetof(hw_set_struct, naceW_tab) == 16872, "stored layout");
static_assert(offsetof(hw_set_struct, fairW_tab) == 16876, "stored layout");
static_assert(offsetof(hw_set_struct, gearW_tab) == 16880, "stored layout");
static_assert(offsetof(hw_set_struct, foilW_tab) == 16884, "stored layout");
static_assert(offsetof(hw_set_struct, astbW_tab) == 16888, "stored layout");
static_assert(offsetof(hw_set_struct, wdefW_tab) == 16892, "stored layout");
static_assert(offsetof(hw_set_struct, wbldW_tab) == 16896, "stored layout");

// The lock bytes of the fuselage's stations 12 to 19, which the record's twelve stations
// a part do not reach; saved after the editor's preferences.
extern char body_locked_fuse_rear[8][HW_BODY_RADIALS];

template <class S> inline constexpr bool is_hw_set_v = false;
template <> inline constexpr bool is_hw_set_v<hw_set_struct> = true;
