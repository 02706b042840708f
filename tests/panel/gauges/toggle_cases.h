// The cases of both panels' switch tests: the two-position switches they share with the
// field a click flips, the per-engine ones with their engine.
#pragma once
#include <vector>

#include "shell/HL_TYPES.h"

// Where the field is an array element, en repeats its index, as in fadec_on[3] with engine 3. The
// two are written separately in the row, so change them together or the click and the checked int
// belong to different engines.
struct toggle_case_struct {
    int type;
    int* field;
    int en;
};

inline std::vector<toggle_case_struct> TOGGLE_cases()
{
    // The rows hold addresses into flt[0] and set themselves, not copies. They outlive the
    // returned vector, and a value written through field is the one the panel reads. Shared
    // switches carry engine 0.
    flt_struct& f = flt[0];
    return {
        {387, &f.nav_lite, 0},          {388, &f.bea_lite, 0},         {436, &f.str_lite, 0},
        {1, &f.lan_lite, 0},            {456, &f.tax_lite, 0},         {2, &set.HUD_on, 0},
        {4, &set.ice_all, 0},           {3, &set.ice_pitot_heat, 0},   {466, &set.ice_auto_ignite, 0},
        {467, &set.ice_inert_sep, 0},   {468, &set.ice_inlet_heat, 0}, {469, &set.ice_prop_heat, 0},
        {470, &set.ice_surf_heat, 0},   {471, &set.ice_surf_boot, 0},  {472, &set.ice_window_heat, 0},
        {7, &set.yaw_damper_on, 0},     {8, &set.prop_sync_on, 0},     {9, &set.fadec_on[3], 3},
        {411, &set.idle_speed[1], 1},   {10, &set.arrest_gear, 0},     {12, &set.dumping_fuel, 0},
        {13, &set.chute_on, 0},         {15, &set.pre_rotating, 0},    {16, &set.pre_rotate_level, 0},
        {29, &set.battery, 0},          {30, &set.avionics, 0},        {31, &set.generator[2], 2},
        {32, &set.inverter[7], 7},      {33, &set.fuel_pump[1], 1},    {389, &set.art_stab_on, 0},
        {447, &set.igniter[4], 4},      {450, &set.puffers_on, 0},     {459, &set.water_scoop, 0},
        {446, &set.clutch_trq_engag, 0},
    };
}
