// The legacy panel's part primitives: each draws one quad cut from the legacy sheets
// (panel/legacy/sheet_parts.h) relative to the current slot's origin (mnw.win_x,
// mnw.win_y), the lit sheets while the cockpit lights are on at texture resolution 2 and
// up. In the panel's acting pass they draw nothing; the box test answers there too. Main
// thread, inside a panel pass.
#pragma once

void OLD_plot_INS_needle(float x, float y, float angle, int kind);
// needle `kind` (0-68; any other draws nothing) pivoting at (x, y) units x ins_size,
// turned `angle` degrees clockwise from straight up

void OLD_plot_solid_tape(int kind, float x, float y, float val);
// solid tape `kind` at (x, y) units: 0 a digit drum at val 0-10, 1 the compass strip and
// 2 the heading strip at val degrees; any other kind draws nothing

void OLD_plot_solid_tape_group(float x, float y, float fnum, int dig);
// fnum on an odometer of `dig` drums, the leftmost at x units, centred on y; a drum rolls
// during the last unit of the drum to its right. fnum is held to +-999,999.5, NaN reads 0.

float OLD_plot_DG(float angle, int kind, int glass);
// rose `kind` (2, 3, 4; any other is 1) centred on the slot origin, turned `angle` degrees
// counter-clockwise, in colour 45 when glass; returns its half-size in window pixels,
// from the sheet's loaded width (also in the acting pass)

int OLD_in_ins_box(float x1, float y1, float x2, float y2);
// 1 while the mouse lies in the box (units x ins_size, edges in) and no menu is open; the
// box outlines itself while hot spots are shown, menu or not

void OLD_plot_INS_handle(float x, float y, int state);
// the handle picture of ins_type in `state` centred at (x, y) window pixels from the slot
// origin; nothing for a type without one or a state its entry does not hold

void OLD_update_eng_asi(int ins_type, float dx, float dy, int en, int ec_type);
// one engine gauge, round airspeed or Mach dial or the round vertical-speed dial of kind
// ins_type centred (dx, dy) units from the slot origin, showing engine en (0-7; any
// other draws nothing): its scale unless the aircraft's own forward panel picture is
// loaded, then its needles, drums, numbers or bar. ec_type 0 on the panel, 1 in an ECAM
// page with scale and quantity label, 2 there without them. Draws only: nothing in the
// acting pass. A kind outside the family is a fatal alert.

float OLD_a_of_v(float vel);
// the needle angle of the preset airspeed dial ins_type (74-79) at speed vel in the
// dial's unit, 0-360 degrees; any other type is a fatal alert

void OLD_plot_clear_tape(int disp_color, int pointer_color, float x_num, float x_tic, float yctr, float dely,
                         float delyexc, float input, float step, int modnum, float pix_per_unit, int dir,
                         int colorcode, int font);
// a scrolling tape of ticks and labels in legacy panel font `font`, clipped to its window
// (slot-relative, drawing passes only): `input` sits at `yctr`, `dely` pixels each way.
// dir 0 a heading tape across (labels 0-360), 1 a vertical tape from 0 up, else a signed
// vertical tape showing magnitudes; labels every `modnum` whole units outside the
// `delyexc` zone; colorcode 2 paints the ground and sky by the height above ground; an
// index line at the slot's y 0 unless pointer_color is negative. A step, scale or modnum
// below its least, or a non-finite input, dely or yctr draws nothing.
// ---- switches, levers, flaps and trims ----
// Each works the control of ins_type in the current slot: the acting pass (and a command
// call) hit-tests the mouse and changes the shared field the control stands for; the
// drawing passes draw its handle from that field.

int OLD_but_mouse_region(float x1, float y1, float x2, float y2, int constant_drag);
// the button box (units x ins_size, edges in; outlined while hot spots are shown): in it
// with no menu open the cursor is 11 for the levers (47-64), else 10, and the answer is 1
// in the frame of the press (constant_drag 0) or in every frame of a drag (non-zero)

void OLD_update_dashbool(int manual_type, int en);
// manual_type -1: the switch, button, selector, starter key, gear handle or lamp of the
// slot; any other code: ins_type becomes it and that control acts as if clicked (the
// selectors, starter keys, parking brake and overspeed test do not), drawing nothing.
// en: the engine (0-7) of the per-engine kinds, the gear part (67-72) of the lamps;
// outside those nothing happens. Selector laws run in every acting call, so a value left
// out of range is brought back without a click.

int OLD_diagonal_side(float x1, float y1, float x2, float y2, float cx, float cy, int cur_lo, int cur_hi);
// the side of the diagonal through (cx, cy) units (upper left to lower right) the mouse
// lies on inside the box (units x ins_size, edges in): -1 below, setting cursor cur_lo,
// 1 above with cur_hi; 0 outside the box or on the diagonal

void OLD_update_rhe();
// the rheostat knob of ins_type (39-46, 375) about the current origin: a click's step, or
// its rate x pan_dt once held, up on the upper-right half of the diagonal, then its clamp
// or wrap; another type does nothing, and nothing is drawn

float OLD_knob_step(float cx, float cy, float click, float rate);
// the signed step of a rotary knob centred (cx, cy) units from the origin, its box 10
// units each way: in an acting pass `click` on a click or rate x pan_dt once held, up on
// the upper-right half of the diagonal, down on the lower-left, 0 on it and elsewhere;
// the cursor 2 or 3 while the mouse is inside, in any pass

int OLD_plot_econ(float top_setting, float bot_setting, float* val, float top_trav, float bot_trav, float w,
                  int graball);
// one lever: *val from top_setting at height top_trav to bot_setting at bot_trav (window
// pixels over the origin), its handle drawn where *val stood; dragged in its box (half
// width w units, 10 beyond the travel) or with graball set, *val follows the mouse and
// the answer is 1. Equal settings or heights give the middle; NaN becomes the low setting.

void OLD_update_econs(int en, int ins_dely);
// the lever of ins_type (47-61, 458) in a slot ins_dely high, for engine en (0-7) of the
// per-engine families (47-55), with their grab-all strips; the throttle stops a quick
// drag at forward idle, only a drag held past the delay enters beta or reverse

void OLD_update_flaps();
// the flap handle (62-64), whose request always rests on one of the aircraft's detents,
// and the linear (65) and dial (453) flap indicators

void OLD_update_trims(int joy_button, int continuous_press);
// the trim wheel (66, 68, 70, 72) or indicator (67, 69, 71, 73) of ins_type; a joystick
// code (24/26 elevator up/down, 27/28 rotor, 29/31 rudder, 32/34 aileron down/up) makes
// ins_type its wheel and trims once without the mouse, drawing nothing. A step is 0.0005,
// or 0.05 x the frame period while continuous_press, times the trim's speed ratio.

// ---- vertical-speed indicators ----

void OLD_update_VVI();
// the vertical-speed instrument of ins_type at the slot origin: needle dials 122-129, the
// cabin rate dial 421 and the EFIS dial 172, the tape 130, the digits 181, the adaptive
// dial 440; 172 and 181 blank without avionics, bus power or with EFIS 1 failed

float OLD_vvi_dial_deg(int type, float fpm);
// a needle dial's deflection from level, degrees clockwise, held to its stops; 0 for a
// type without a dial

// ---- VOR heads and bearing indicators ----

void OLD_update_VOR_GS(int which);
// the VOR head of radio `which` (0 NAV 1, else NAV 2) in the slot: the course card, the
// TO, FROM, OFF and glide-slope flags, sliding (131, 132, 480, 481) or hinged (482, 483)
// deviation needles; 131, 132, 482 and 483 then serve their course knob as selector 42
// or 43 about an origin moved to it, leaving ins_type and the origin for the loop

void OLD_update_RMI_ADF();
// the ADF and RMI indicators 133-156: the card (slaved to the electric gyro in the acting
// pass while an engine's inverter works, on 142-156), the damped bearing needles the type
// and its selectors choose, the VOR/ADF switches of 154-156 and the DME windows of 156.
// Each bearing steps once a frame in the acting pass whatever number of slots show it;
// a lost bearing or card leaves its needle or card where it stood.

float OLD_rmi_bearing(int radio);
// the shown bearing of needle radio (0 NAV 1, 1 NAV 2, 2 ADF 1, 3 ADF 2, 4 GPS), degrees

// ---- heading instruments ----

void OLD_update_DG_HSI();
// the directional gyros 109 (drift and bug knobs) and 479 (drift knob), the HSIs 110-118
// (course and bug knobs; course and DME digits on the BC and HM art), the glass HSIs
// 119-121 and the heading displays embedded in 167-169, 185-187, 371-373, 188 and 191,
// with the course and glide-slope needles after; the glass forms blank without avionics,
// bus power or with EFIS 1 failed. A slot of 168 leaves the origin 30 px lower. Knobs
// act in the acting pass only; a heading, bug or course lost to NaN stays where it was.

void OLD_update_heading_bug();
// the heading-bug knob 478 about the slot origin, stepping nav.hdg_hold_mag; draws nothing

bool OLD_efis_live();
// the glass and electronic instruments' power: avionics on, bus power above 0.1, EFIS 1
// not failed

void OLD_update_compass();
// the magnetic compass 106-108: its card lags with a one-second time constant on the
// magnetic heading with the dip's turning error and the acceleration error, one step a
// frame in the acting pass; a heading that is not finite leaves it

// ---- the panel pass ----

void OLD_ins_loop();
// the whole legacy panel of aircraft 0, under the panel's frame rule: slots 0-199 (a
// slot of size 0 or NaN passed over), each at its origin and scale, its family handed
// the engine, gear leg or view its copy serves in slot order; the few small instruments
// of its own (turn needles, slip ball, clocks, g meters, marker and stall lamps, hour
// meter, tail number, starter and mute buttons, airspeed trend). ins_size is 1 after.
void OLD_ins_loop_forget();
// the airspeed trend's last speed as at program load, as a test case needs


// ---- radio heads and audio panel ----

float OLD_but_scroll(int but_typ, float x, float y, float s, float rate1, float rate2, int keep_going);
// a knob's hit box of half-size s about (x, y): the step it asks for this pass (rate1 on
// the click, rate2 x pan_dt while held past the delay with keep_going), signed by the half
// the mouse is on (0 the falling diagonal, 1 up/down, 2 left/right), 0 on the line

void OLD_update_navcomadf(int w, int is_nav, int is_com, int is_adf, int is_ff);
// the NAV, COM, NAV/COM, ADF or six-radio head of ins_type on receiver w (0, 1 NAV and
// COM, 2, 3 ADF): knobs, swap and selector buttons act in the acting pass, readouts draw
// in the drawing passes; blank and deaf without avionics or bus power
int OLD_dual_knob(float x, float y);
// the concentric tuning knob at (x, y) units: +-2 from its inner knob, +-1 from its ring,
// on a click in the acting pass; 0 otherwise
void OLD_radios_forget();
// the six-radio heads' radio and both ADF digit cursors as at program load

void OLD_update_rad_audiopanel();
// the audio panel (211 two rows, 212 one row): the receiver heard and the marker tones;
// dark and deaf with bus power at 0.1 or below, whatever the avionics switch

// ---- autopilot panel ----

void OLD_update_otto();
// the autopilot button, lamp, knob or readout of ins_type (242-293, 399-402, 441-444):
// buttons issue their command keys as the keyboard does, knobs step the targets, and at
// rest the targets settle on their grid, all in the acting pass; nothing without bus power
// ---- the ECAM ----

enum {   // the display's kinds: its engine page's gauges, its own page buttons, its page
    ECAM_rcplin = 193, ECAM_rcprnd, ECAM_trblin, ECAM_trbrnd, ECAM_n1_lin, ECAM_n1_rnd, ECAM_eprlin,
    ECAM_eprrnd, ECAM_roclin, ECAM_rocrnd, ECAM_boeing, ECAM_duraru_OLD, ECAM_custom
};

void OLD_update_ECAM_mode();
// the page button 206-210 (pages 0-4) at the slot origin: a click chooses its page, and
// it is lit while its page is in force. Nothing without bus power.

void OLD_update_ECAM_display();
// the display of kind ins_type (193-205) showing page nav.mode_ecam (0 engines, 1 fuel, 2
// flight controls, 3 hydraulics, 4 failures; none for any other number). 193-196 add
// their own row of five page buttons below and raise the slot origin by 15 for the page;
// 204 is the rotorcraft page instead, whose warnings are looked for in the acting pass
// and shown in place of its rows. Nothing without bus power.
// ---- airspeed, altitude, course and glide slope ----

void OLD_update_airspeed();
// the airspeed instrument of ins_type: the airspeed (87) and Mach (88) tapes, the EFIS
// airspeed tape 170 with its reference-speed markers and readout (avionics, bus power and
// EFIS 1 working); any other type goes to OLD_update_eng_asi

void OLD_update_altitude();
// the altimeter of ins_type: needle altimeters 94-96 and counter altimeters 97-99 with
// their setting knobs (acting pass; 0-35 inHg), the cabin dial 420 on the cabin's
// altitude, the altitude tape 100 and the EFIS tape 171 with its ground marker and
// readouts. Altitudes and settings are held to +-1e6 before drums and readouts, NaN 0.

void OLD_update_loc_gls(float psi_mag);
// the course arrow, deviation bar, TO/FROM arrow, glide-slope pointers or flags and dot
// scales of the HSI or EFIS kind ins_type, its course turned by the card's heading
// psi_mag; the glass kinds blank without avionics, bus power or EFIS 1, the mechanical
// ones centre without power. Drawing passes only; an unlisted type is a fatal alert.

// ---- attitude indicators and flight director ----

void OLD_update_arthoriz();
// the attitude indicator of ins_type: mechanical 90 (vacuum gyro), 448 and 460 (electric,
// 460 with its gyro flag) with the pitch-reference knob, glass 91-93 (with the
// inclinometer ball), 166, 484 (the deviation cross for the director) and 188, which
// blank without avionics, bus power or EFIS 1; any other type is mechanical on the
// electric gyro. The mechanical style moves the origin by (-2, +2) for the rest of the
// slot. The acting pass steps the director and flag once a frame and works the knob;
// the drawing passes draw.
void OLD_update_flite_dir(int glass, int vac_ele, float pitch_k, float ah_adjust);
// the flight director over a horizon of that style and gyro: the reference symbol raised
// ah_adjust pixels, the single-cue wedge and the crossed bars as the aircraft has them.
// Its commands' filters step in the acting pass once in a frame (0.5 s). In a drawing
// pass the caller has pushed the model-view matrix translated to the origin: it is
// popped first and pushed and translated again at the end.

// ---- small gauges ----
// Each works the slot of ins_type; buttons, the decision-height knob and the minimums
// callout act in the acting pass, the drawing passes only draw.

void OLD_update_mini_eng(int en);
// the engine readout (404-410, 465), square gauge (324-328, 412) or window thermometer
// (352, 353) of engine en, held to 0-7 and to the aircraft's engines; square gauges fall to
// their low end without bus power, on the aircraft's calibration when it has one
void OLD_update_fuel(int* tank_counter);
// the fuel gauge (347-350) of the tank the pass's counter names, past the internal tanks
// the drop tanks in station order (none: tank 0); steps the counter, by 2 for the twin
void OLD_update_timer();
// the timer and chronometer faces (343-346): elapsed time or local time, the right button
// starting, stopping and resetting the timer; dark without bus power
void OLD_update_radalt();
// the radio altimeters (334 dial with its decision-height knob, 335 tape, 336 digits),
// reading 0 without avionics or bus power; the callout once per descent through the setting
void OLD_update_totenergy();
// the total-energy variometers (337, 397) on the rate and tones the current panel's share,
// and their audio switch, the same one
void OLD_update_stormscope();
// the stormscope (332): the last 30 strikes of a minute, heading up, a quarter pixel a
// nautical mile; records and shows nothing without bus power
void OLD_update_thermo();
// the digital thermometer (351, Fahrenheit until pressed) and the window ones (352, 353)
void OLD_small_forget();
// the clocks' mode, the minimums latch, the strikes and the thermometer's unit as at
// program load
void OLD_update_planet();
// the planet globe (477): drawn anew only when the aircraft has moved, the slot's size
// changed or the GL context is new, and shown from its kept picture every drawing pass
// with the aircraft's symbol over it; nothing in the acting pass
void OLD_globe_forget();
// the planet globe's kept picture dropped: the next drawing pass draws it anew

// ---- moving maps, EFIS option panel and EFIS elements ----

void OLD_update_EFIS_map();
// the EFIS map (185-187, 371-373), argus (331), weather-radar (333) or highway (191) map
// of ins_type: navaids, fixes and airports of the loaded region, GPS destination, FMS
// route, bearing pointers, ships and traffic about the aircraft, clipped to the display.
// The argus buttons and the traffic alert act in the acting pass only; the alert sounds
// once when it begins in a frame, whatever the number of maps or renders.
int OLD_in_efis(float x1, float y1, float x2, float y2, float x, float y);
// 1 for a point inside the box that, unless ins_type is the argus, also lies inside the
// upward 90-degree wedge from the box's bottom centre
void OLD_map_forget();
// the traffic alert as at program load

void OLD_update_EFIS_mode();
// the option panel (192): six buttons toggle the maps' layers in the acting pass, a lamp
// over each layer that is on
void OLD_update_EFIS_element();
// the EFIS element of ins_type (166-184, 451, 452, 484): primary ones handed to their
// families, readouts drawn here; blank without avionics, bus power or with EFIS 1 failed

// ---- GPS, DME and transponder heads ----

void OLD_update_GPS(int input);
// the GPS unit of ins_type (232-234) on the shared destination and edit position: input 0
// the panel's call (presses and held steps in the acting pass, the readouts in the drawing
// passes); 10-13 choose airport, VOR, NDB, fix, 3 the next kind, 1 / -1 step back /
// forward, -2 / 2 the edit position, drawing nothing. Blank and inert without avionics or
// bus power.

void OLD_update_DME();
// the DME head of ins_type (235-238, 454): its own receiver (5) tuned by its knob, or NAV 1
// or NAV 2 by its source switch; pages by its buttons (nav.DME_mode); presses and knob steps
// in the acting pass, the readouts in the drawing passes. Blank and inert without avionics
// or bus power.

void OLD_update_xpndr(int manual_press);
// the transponder head of ins_type (239-241, 475): IDENT and the mode knob (0-4) work
// without power; the code's digits by buttons (239), dual knob (240) or keypad (241, 475)
// and the reply lamp only powered with the mode above 0. A non-zero manual_press is an
// IDENT press, nothing else. Presses in the acting pass, drawing in the drawing passes.

// ---- the annunciator panel ----

void OLD_update_annunciator(int en);
// the lamp or button of ins_type at the slot origin: a lamp (355-367, 376, 386) lit from
// set.ann_code, per-engine ones (360-366, 386) for engine en (0-7; any other stays dark);
// the test button (en -1 or 368) held starts the lamp test until 0.1 s after release, a
// click on the master caution (355) or accept (376) lamp silences it. Buttons act in the
// acting pass only; dark and dead with bus power at 0.1 or below.

// ---- the single-value gauges ----

void OLD_update_AOA();
// the angle-of-attack tape (89), dial (378, +-30 deg) or approach cue (437: slow, on
// speed and fast lamps about 0.6 x the stall-warning angle, between 0.2 and 2 x Vso);
// every one reads zero below 1 m/s
void OLD_update_rocket(int p, int joy_sel, float dt);
// the reaction-rocket button of ins_type (380-385): held, it fires aircraft p's rockets
// of that kind until dt after this acting pass
void OLD_update_cabin_press();
// the cabin altitude (418, 10 ft a click, with the highest flight altitude for it
// relaxed once a frame) and rate (419, 0.1 ft/min a click) selectors and their readouts,
// and the cabin altimeter (420) and vertical speed (421) on the flight gauges' faces
void OLD_update_water_quan();
// the water lamp column (449): one lamp for each ninth of the capacity on board, none
// without a capacity or bus power
void OLD_update_but_knots_mach(int auto_call);
// the knots/Mach button (476): a click (or a non-zero auto_call) switches the speed
// hold's unit keeping the speed it holds; nothing without a speed of sound
// ---- FMS units ----

void OLD_update_FMS();
// the FMS unit of ins_type (374, 390 the small one) on nav's shared plan: once a second of
// the slot's acting passes the plan measured and passed legs sequenced (a waypoint passes
// once it lies behind after standing ahead), keys in the acting pass, the displayed leg in
// the drawing passes. Blank and inert without avionics or bus power.

void OLD_FMS_forget();
// the cursor on the identifier's first place, no distance or time yet and no waypoint seen
// ahead; the update a second of acting time on shows the active leg

// ---- the orbiter displays ----

extern const float OLD_nomin_dis[8], OLD_nomin_vel[8], OLD_nomin_alt[8];
// the orbiter's nominal entry profile: nm to go, ft/s and ft at each of eight points
extern const float OLD_nomin_enr[8];
// its energy height vel^2 / 64.23 + alt, ft

extern float OLD_dis_nm;   // nm to go along the approach: the horizontal display's, 0 at start
extern float OLD_vel_fs, OLD_alt_ft, OLD_enr_ft;   // ft/s, ft over the destination, energy height ft
extern int OLD_EFIS_mode;  // the vertical display's page, 0-6

enum { OLD_TD, OLD_FA, OLD_HC, OLD_H1, OLD_H2, OLD_POINTS };
// touchdown, final-approach point, heading-alignment circle's centre, first and second fix

struct old_orb_horz_struct {
    bool valid;                  // the destination is in its list
    bool approach;               // an airport with runways: the approach is flown
    bool straight;               // a navaid or fix: range and bearing only
    float x3[OLD_POINTS], z3[OLD_POINTS];   // m from the orbiter, local x east, z south
    float pred_x[3], pred_z[3];  // m: filtered displacements in 20, 40 and 60 s
    float pix_per_meter;
    int has_HACfix1, has_HACfix2, has_finalapp;
    int next;                    // the waypoint steered for
    float range_nm, bearing_mag; // the straight leg to a navaid or fix
};
struct old_orb_vert_struct {
    bool valid;                  // worked at least once with an approach
    float x_nominlo, y_nominlo, x_nominhi, y_nominhi, x_orbiter, y_orbiter;
    float energy_ref_pix, energy_ref, energy_rat;
    float path_x[6], path_y[6];  // the trace of earlier positions, pixels
    int orb_index;
    float last_time;
    int old_mode = 999;          // page at the last trace reset
    float x_predictor, o_energy_offset;
    int roll_dir;                // 0 bank left, 2 right
    float roll_amp, del_roll, alpha_des, decel_des, enr_pix;
};
extern old_orb_horz_struct OLD_orb_horz;
extern old_orb_vert_struct OLD_orb_vert;

float OLD_TAEM_disX(float dis);
// the x pixel of range dis (nm) on page OLD_EFIS_mode: -47 at its near end, 91 at its far
// end; inside the near end (or NaN) -47; 0 for a page outside 0-6

bool OLD_orb_horz_step();
// the approach to the GPS destination worked once in an acting pass: predictors,
// waypoint flags, OLD_dis_nm and nav.hdg_hold_mag; true when it ran now. The loop calls
// it before the slots, so the vertical display reads this frame's range.

void OLD_update_orb_prim();
// the primary display (188): horizon and HSI in their rows, five tapes, the Mach number
void OLD_update_orb_horz();
// the horizontal situation (189): the approach of the GPS destination's seventh runway
// (the last of fewer) heading up, the waypoints, predictors and load factor; a navaid or
// fix shows its straight range and bearing, an index outside its list the title only
void OLD_update_orb_vert();
// the entry trajectory and vertical situation (190) of the page OLD_dis_nm falls in,
// with its trace, predictor and guidance stepped once a frame in the acting pass; an
// airport without runways, a navaid or a fix its frame only, an index outside the
// airport list nothing

void OLD_orbiter_forget();
// the displays' state as at program load

// ---- highway in the sky and its head-up symbology ----

void OLD_update_HITS(int index);
// the highway display 191 (index 0 or 1: which page it keeps, the first starting on the
// synthetic view, the second on the map) or the guided bomb's TV view 435 of the slot;
// blank without avionics, bus power or with EFIS 1 failed, the TV view also with bombs
// safe or no type-14 or -21 bomb. Page buttons and steering act in the acting pass only;
// the drawing passes leave the GL state as they found it.
void OLD_hits_forget();
// the highway displays' pages as at program load

void OLD_plot_nrml_hud(float x1, float y1, float x2, float y2, int is_HITS);
// the speed and altitude tapes, their readouts and marks and the boresight cross inside
// the rectangle (window pixels from the slot origin); nothing without bus power or in
// the acting pass
void OLD_plot_cool_hud(int is_HITS);
// inside a 3-D view of the world: the outlines of the runways within 10 nm ahead and the
// approach hoops before each runway end within 6 nm of the eye; nothing without bus
// power or in the acting pass
