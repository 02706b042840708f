/*
 * Finds the int behind a two-position switch by a linear search of one table and hands back a
 * pointer into flt[0] or set, so what a caller writes through it lands in the live record at once.
 */
#include "panel/gauges/toggle_fields.h"

#include "shell/HL_TYPES.h"

namespace {
struct toggle_row {
    int type;
    int* field;
    int per_engine;   // field is entry 0 of a per-engine array
};
}  // namespace

int* dash_toggle_field(int type, int en, bool* known)
{
    flt_struct& f = flt[0];
    // Rows with per_engine 1 name an array without &, so field is its entry 0; with the flag left
    // at 0, en would be ignored and every engine would share that entry.
    const toggle_row rows[] = {
        {1, &f.lan_lite, 0},          {456, &f.tax_lite, 0},          {387, &f.nav_lite, 0},
        {388, &f.bea_lite, 0},        {436, &f.str_lite, 0},          {2, &set.HUD_on, 0},
        {4, &set.ice_all, 0},         {3, &set.ice_pitot_heat, 0},    {466, &set.ice_auto_ignite, 0},
        {467, &set.ice_inert_sep, 0}, {468, &set.ice_inlet_heat, 0},  {469, &set.ice_prop_heat, 0},
        {470, &set.ice_surf_heat, 0}, {471, &set.ice_surf_boot, 0},   {472, &set.ice_window_heat, 0},
        {7, &set.yaw_damper_on, 0},   {8, &set.prop_sync_on, 0},      {9, set.fadec_on, 1},
        {411, set.idle_speed, 1},     {10, &set.arrest_gear, 0},      {13, &set.chute_on, 0},
        {15, &set.pre_rotating, 0},   {16, &set.pre_rotate_level, 0}, {29, &set.battery, 0},
        {30, &set.avionics, 0},       {31, set.generator, 1},         {32, set.inverter, 1},
        {33, set.fuel_pump, 1},       {447, set.igniter, 1},          {389, &set.art_stab_on, 0},
        {450, &set.puffers_on, 0},    {459, &set.water_scoop, 0},     {446, &set.clutch_trq_engag, 0},
        {533, &set.tot_ener_audio, 0}, {140, &set.HSI_is_arc, 0},     {12, &set.dumping_fuel, 0},
    };
    if (known) *known = false;
    for (const toggle_row& r : rows) {
        if (r.type != type) continue;
        // Set before the engine check, so a caller can tell a bad engine from a missing row: type
        // 31 with en = -1 gives nullptr but *known true.
        if (known) *known = true;
        if (!r.per_engine) return r.field;
        return en >= 0 && en < SET_ENGINES ? r.field + en : nullptr;
    }
    return nullptr;
}
