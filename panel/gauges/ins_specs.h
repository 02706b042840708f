// Instrument spec files: the artist's numbers of the instrument bitmaps (where a tape
// shows a value, the texel columns of a counter's drums, needle pivots, handle travel),
// read from 88 small text files beside the bitmaps when the user's aircraft loads.
//
// File form: "I" (or "A"), "740 version", one free title line, then data lines of
// whitespace-separated numbers; whatever follows the numbers a line must hold is a
// comment. An aircraft folder may hold its own copy of any file below the same
// "cockpit:" sub-path; the copy replaces the shared file whole, never value by value.
#pragma once

// ---- the tables: zero at start, rewritten entry by entry on every load of the user's
// aircraft; read every frame by the tape routines and the instruments ----
extern float t_bot_tape[21][2], t_top_tape[21][2];   // texels along t of the lower and upper reference
extern float v_bot_tape[21][2], v_top_tape[21][2];   // instrument values at those texels (never equal)
// row k, column j (column 1 only in row 6, the barometric setting in inches of mercury)
extern float s_lft_scroll[15][13], s_rgt_scroll[15][13];   // texel columns of drum window i of set s
extern float t_bot_scroll[15][13], t_top_scroll[15][13];   // t texels of the 14-cell digit strip
extern float sma_tic_scroll[15];   // sets 10-13: small-tick spacing, instrument units (> 0)
extern int big_tic_scroll[15];     // sets 10-13: a big tick every this many units
extern int num_mod_scroll[15];     // sets 10-13: a label every this many units
extern float scale_scroll[15];     // sets 10-13: pixels per instrument unit
extern float cus_dat_1[587], cus_dat_2[587], cus_dat_3[587], cus_dat_4[587];
// by instrument type; only the 52 calibrated types are filled (pivots, travel, centres)

// ---- the files ----
enum ins_spec_kind { INS_SPEC_TAPE = 0, INS_SPEC_DRUM = 1, INS_SPEC_CUS = 2 };
struct ins_spec_file {
    const char* sub_path;   // below the aircraft folder and "Resources:bitmaps:"
    int kind;               // ins_spec_kind
    int index;              // tape row k, drum set s, or instrument type
    int lines;              // data lines of four (tape, drum) or two (calibration) numbers
    int type;               // the instrument type whose art the numbers describe
};
// Drum sets 10 to 13 hold four more lines after their drums: the clear-tape figures.
inline bool ins_spec_has_ticks(int set) { return set >= 10 && set <= 13; }

// All 88, in the order they are read.
inline constexpr ins_spec_file ins_spec_files[88] = {
    {"cockpit:standard six:airspeed:AOA_linear.txt", INS_SPEC_TAPE, 0, 1, 89},
    {"cockpit:standard six:airspeed:ASI_linear.txt", INS_SPEC_TAPE, 1, 1, 87},
    {"cockpit:supplement:gmeter_linear.txt", INS_SPEC_TAPE, 2, 1, 330},
    {"cockpit:standard six:airspeed:Mach_linear.txt", INS_SPEC_TAPE, 3, 1, 88},
    {"cockpit:standard six:altimeters:radioalt_linear.txt", INS_SPEC_TAPE, 4, 1, 335},
    {"cockpit:standard six:vertical speed:VVI_linear.txt", INS_SPEC_TAPE, 5, 1, 130},
    {"cockpit:standard six:altimeters:alt_GA.txt", INS_SPEC_TAPE, 6, 2, 94},
    {"cockpit:standard six:artificial horizons:horizon_GA_vac.txt", INS_SPEC_TAPE, 7, 1, 520},
    {"cockpit:standard six:artificial horizons:horizon_GA_vac_adjust.txt", INS_SPEC_TAPE, 8, 1, 90},
    {"cockpit:standard six:artificial horizons:horizon_GA_flag.txt", INS_SPEC_TAPE, 9, 1, 521},
    {"cockpit:standard six:artificial horizons:horizon_GA_flag_adjust.txt", INS_SPEC_TAPE, 10, 1, 460},
    {"cockpit:standard six:artificial horizons:horizon_GA_elec.txt", INS_SPEC_TAPE, 11, 1, 522},
    {"cockpit:standard six:artificial horizons:horizon_GA_elec_adjust.txt", INS_SPEC_TAPE, 12, 1, 448},
    {"cockpit:standard six:artificial horizons:horizon_glass_GA.txt", INS_SPEC_TAPE, 13, 1, 91},
    {"cockpit:standard six:artificial horizons:horizon_glass_BC.txt", INS_SPEC_TAPE, 14, 1, 92},
    {"cockpit:standard six:artificial horizons:horizon_glass_HM.txt", INS_SPEC_TAPE, 15, 1, 93},
    {"cockpit:standard six:artificial horizons:horizon_small.txt", INS_SPEC_TAPE, 16, 1, 523},
    {"cockpit:standard six:artificial horizons:horizon_small_adjust.txt", INS_SPEC_TAPE, 17, 1, 524},
    {"cockpit:EFIS:EFIS elements primary:el_horizon.txt", INS_SPEC_TAPE, 18, 1, 166},
    {"cockpit:EFIS:EFIS elements primary:el_horizon_CDI.txt", INS_SPEC_TAPE, 19, 1, 484},
    {"cockpit:standard six:artificial horizons:all_attitude.txt", INS_SPEC_TAPE, 20, 1, 532},

    {"cockpit:standard six:altimeters:alt_linear.txt", INS_SPEC_DRUM, 0, 13, 100},
    {"cockpit:standard six:altimeters:alt_GA_dig.txt", INS_SPEC_DRUM, 1, 13, 97},
    {"cockpit:standard six:altimeters:alt_BC_dig.txt", INS_SPEC_DRUM, 2, 13, 98},
    {"cockpit:standard six:altimeters:alt_HM_dig.txt", INS_SPEC_DRUM, 3, 13, 99},
    {"cockpit:standard six:altimeters:alt_HM_small_dig.txt", INS_SPEC_DRUM, 4, 13, 526},
    {"cockpit:standard six:altimeters:alt_ias_combo.txt", INS_SPEC_DRUM, 5, 13, 137},
    {"cockpit:autopilot:autopilot select:ott_disp_SPD.txt", INS_SPEC_DRUM, 6, 4, 286},
    {"cockpit:autopilot:autopilot select:ott_disp_HDG.txt", INS_SPEC_DRUM, 7, 3, 287},
    {"cockpit:autopilot:autopilot select:ott_disp_VVI.txt", INS_SPEC_DRUM, 8, 4, 289},
    {"cockpit:autopilot:autopilot select:ott_disp_ALT.txt", INS_SPEC_DRUM, 9, 3, 288},
    {"cockpit:EFIS:EFIS elements primary:el_altitude.txt", INS_SPEC_DRUM, 10, 4, 171},
    {"cockpit:EFIS:EFIS elements primary:el_airspeed.txt", INS_SPEC_DRUM, 11, 3, 170},
    {"cockpit:HUD:HUD_altitude.txt", INS_SPEC_DRUM, 12, 4, 556},
    {"cockpit:HUD:HUD_airspeed.txt", INS_SPEC_DRUM, 13, 3, 555},
    {"cockpit:pressurization:set_alt.txt", INS_SPEC_DRUM, 14, 3, 418},

    {"cockpit:engine:engine supplement:sqr_gen_amps.txt", INS_SPEC_CUS, 585, 1, 585},
    {"cockpit:engine:engine supplement:sqr_batt_amps.txt", INS_SPEC_CUS, 328, 1, 328},
    {"cockpit:engine:engine supplement:sqr_batt_volt.txt", INS_SPEC_CUS, 412, 1, 412},
    {"cockpit:engine:engine supplement:sqr_oil_quan.txt", INS_SPEC_CUS, 325, 1, 325},
    {"cockpit:engine:engine supplement:sqr_oil_press.txt", INS_SPEC_CUS, 326, 1, 326},
    {"cockpit:engine:engine supplement:sqr_oil_temp.txt", INS_SPEC_CUS, 327, 1, 327},
    {"cockpit:engine:engine supplement:sqr_EGT.txt", INS_SPEC_CUS, 324, 1, 324},
    {"cockpit:fuel:fuel_linear_GA.txt", INS_SPEC_CUS, 347, 1, 347},
    {"cockpit:fuel:fuel_round_twin_GA.txt", INS_SPEC_CUS, 349, 1, 349},
    {"cockpit:EFIS:EFIS elements primary:el_vvi_vert.txt", INS_SPEC_CUS, 172, 2, 172},
    {"cockpit:EFIS:EFIS elements primary:el_HSI_semi_circle.txt", INS_SPEC_CUS, 168, 1, 168},
    {"cockpit:HUD:HUD_HSI.txt", INS_SPEC_CUS, 557, 1, 557},
    {"cockpit:handles:han_thro_vernier.txt", INS_SPEC_CUS, 47, 1, 47},
    {"cockpit:handles:han_thro_linear.txt", INS_SPEC_CUS, 48, 1, 48},
    {"cockpit:handles:han_prop_vernier.txt", INS_SPEC_CUS, 49, 1, 49},
    {"cockpit:handles:han_prop_linear.txt", INS_SPEC_CUS, 50, 1, 50},
    {"cockpit:handles:han_mixture_vernier.txt", INS_SPEC_CUS, 51, 1, 51},
    {"cockpit:handles:han_mixture_linear.txt", INS_SPEC_CUS, 52, 1, 52},
    {"cockpit:handles:han_cheat_vernier.txt", INS_SPEC_CUS, 53, 1, 53},
    {"cockpit:handles:han_cheat_linear.txt", INS_SPEC_CUS, 54, 1, 54},
    {"cockpit:handles:han_cowlflaps.txt", INS_SPEC_CUS, 55, 1, 55},
    {"cockpit:handles:han_sbrake1.txt", INS_SPEC_CUS, 56, 1, 56},
    {"cockpit:handles:han_sbrake2.txt", INS_SPEC_CUS, 57, 1, 57},
    {"cockpit:handles:han_sweep.txt", INS_SPEC_CUS, 58, 2, 58},
    {"cockpit:handles:han_vect.txt", INS_SPEC_CUS, 59, 2, 59},
    {"cockpit:handles:han_incidence.txt", INS_SPEC_CUS, 458, 2, 458},
    {"cockpit:handles:han_collective.txt", INS_SPEC_CUS, 60, 1, 60},
    {"cockpit:handles:han_displacement.txt", INS_SPEC_CUS, 61, 1, 61},
    {"cockpit:handles:han_flap_GA.txt", INS_SPEC_CUS, 62, 1, 62},
    {"cockpit:handles:han_flap_BC.txt", INS_SPEC_CUS, 63, 1, 63},
    {"cockpit:handles:han_flap_HM.txt", INS_SPEC_CUS, 64, 1, 64},
    {"cockpit:handles:indicate_flap_linear.txt", INS_SPEC_CUS, 65, 1, 65},
    {"cockpit:handles:indicate_flap_round.txt", INS_SPEC_CUS, 453, 1, 453},
    {"cockpit:standard six:HSIs:HSI_glass_GA.txt", INS_SPEC_CUS, 119, 2, 119},
    {"cockpit:standard six:HSIs:HSI_glass_BC.txt", INS_SPEC_CUS, 120, 2, 120},
    {"cockpit:standard six:HSIs:HSI_glass_HM.txt", INS_SPEC_CUS, 121, 2, 121},
    {"cockpit:standard six:HSIs:HSI_glass_Sandel.txt", INS_SPEC_CUS, 583, 2, 583},
    {"cockpit:EFIS:EFIS maps:map_t_GA.txt", INS_SPEC_CUS, 185, 2, 185},
    {"cockpit:EFIS:EFIS maps:map_t_BC.txt", INS_SPEC_CUS, 186, 2, 186},
    {"cockpit:EFIS:EFIS maps:map_t_HM.txt", INS_SPEC_CUS, 187, 2, 187},
    {"cockpit:EFIS:EFIS maps:map_s_GA.txt", INS_SPEC_CUS, 371, 2, 371},
    {"cockpit:EFIS:EFIS maps:map_s_BC.txt", INS_SPEC_CUS, 372, 2, 372},
    {"cockpit:EFIS:EFIS maps:map_s_HM.txt", INS_SPEC_CUS, 373, 2, 373},
    {"cockpit:supplement:thermo_linear_C.txt", INS_SPEC_CUS, 352, 1, 352},
    {"cockpit:supplement:thermo_linear_F.txt", INS_SPEC_CUS, 353, 1, 353},
    {"cockpit:nav displays:VORs:VOR_1_OBS_wiper.txt", INS_SPEC_CUS, 482, 2, 482},
    {"cockpit:nav displays:VORs:VOR_2_OBS_wiper.txt", INS_SPEC_CUS, 483, 2, 483},
    {"cockpit:nav displays:VORs:VOR_1_OBS_wiper_LOC.txt", INS_SPEC_CUS, 544, 1, 544},
    {"cockpit:nav displays:VORs:VOR_2_OBS_wiper_LOC.txt", INS_SPEC_CUS, 545, 1, 545},
    {"cockpit:HUD:HUD_horizon.txt", INS_SPEC_CUS, 554, 1, 554},
    {"cockpit:standard six:vertical speed:VVI_adap.txt", INS_SPEC_CUS, 440, 1, 440},
    {"cockpit:EFIS:EFIS elements primary:el_vvi_adaptive.txt", INS_SPEC_CUS, 584, 1, 584},
};

void init_tapes_specs();
// reads all 88 files, in table order, for the user's aircraft (veh[0]); called by the
// aircraft load after the panel textures. Each file is stored only once read whole.
// An aircraft copy with a wrong header letter is passed over silently; one with a wrong
// version, a missing or bad number (text, non-finite, too few on its line), equal tape
// reference values or a small-tick spacing <= 0 gives one warning naming it, and the
// shared file is used instead. A shared file missing or bad in any of those ways is
// fatal: the program cannot draw its instruments without it.

void init_cus_specs(int en, const char* C_sub_path, int lines);
// reads calibration file C_sub_path into entry en (0..586) of cus_dat_1, cus_dat_2 and,
// for lines 2, cus_dat_3, cus_dat_4; same search and failure rules as above

void open_ins_file(const char* C_sub_path);
// opens C_sub_path ("cockpit:..." with ':' separators) on the current input stream, from
// the aircraft folder when its copy has the right header there, else from the shared
// folder, and leaves it at the first data line; returns only with a file open (a missing
// shared file is fatal). The caller reads and closes it.
