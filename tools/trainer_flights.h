// The trainer's first flight as a pilot flies it, for the benches that print its figures
// and the tests that hold them: the aircraft in slot 0 loaded and placed over flat ground
// (the flight start done), the standard day plus a temperature offset, a steady wind.
// Each flight runs the simulator's cycle: the control mixing and the engine automation,
// the surfaces, the physics, and once a second the world's icing.
#pragma once

struct TR_air_struct {
    float dT_cel = 0.0f;          // the day's temperature off the standard
    float wind_from_deg = 0.0f;   // relative to the runway heading (north)
    float wind_kts = 0.0f;
};

void TR_set_air(const TR_air_struct& a);
// the day every later flight has

void TR_frame();
// one frame of the cycle at 0.02 s

// The take-off roll on the paved runway from the brakes, full throttle, the pilot on
// the pedals (nose wheel and rudder) holding the centre line, rotating at 55 KIAS.
// The yaw (N, nose right +) and roll (L, right wing down +) moments behind the pedal, N*m.
struct TR_moments_struct {
    float N_prop, N_gyro, N_wing, N_swirl, N_rudder, N_rudder_full, N_body, N_gear, N_total;
    float L_torque, L_prop, L_gear;
    float rpm;             // the engine there
    float nose_load;       // the nose tyre's load there, N
    float beta;            // the sideslip there, degrees
};
struct TR_roll_struct {
    float pedal_peak;      // the most right pedal (+) or left (-) held, -1..1
    float pedal_rot;       // the pedal at rotation
    float pedal_10_25;     // the mean pedal from 10 to 25 KIAS
    float heading_dev;     // the largest heading error, degrees
    float x_dev;           // the largest offset from the centre line, m
    TR_moments_struct at_20;    // at 20 kt over the ground
    TR_moments_struct at_rot;   // at rotation
    float kias_nose_off;   // where the nose tyre first carries nothing, the yoke let go (0: never)
};
TR_roll_struct TR_take_off_roll();

// The run-up: standing on the brakes at full throttle for 5 s with the yoke at yoke (1
// full aft). The nose tyre's load, the pitch and the slipstream's speed behind the disc.
struct TR_run_up_struct { float nose_load, pitch, wash; };
TR_run_up_struct TR_run_up(float yoke);

// Level cruise at 2,400 rpm at 3,000 ft: trimmed on the elevator and the throttle with
// the wings held level, then a minute hands off.
struct TR_cruise_struct {
    float kias, rpm;
    float bank_max;        // the most bank in the minute, degrees
    float beta_max;        // the most sideslip, degrees (the ball)
    float heading_drift;   // the heading's change over the minute, degrees
    float ail_trim;        // the aileron the trim search held, -1..1
};
void TR_place_in_flight(double h, float kias);
// airborne at h heading north, wings level, the pilot's loops started afresh
void TR_hold_kias(float kias);
// one frame's pilot: the elevator holds kias through the attitude, the ailerons the wings level
TR_cruise_struct TR_cruise_hands_off();

// The climb at full throttle at kias from h, the speed held on the elevator and the
// wings level: the rpm after settle seconds and the carburettor ice after seconds.
struct TR_climb_struct { float rpm, fpm, kias, ice; };
TR_climb_struct TR_full_throttle_climb(double h, float kias, float settle, float seconds);

// Carburettor ice: ten minutes of level cruise at 2,400 rpm at 6,000 ft, then five minutes of idle
// descent at 70 KIAS, then carburettor heat on for half a minute.
struct TR_ice_struct { float cruise, descent, heated, rpm_descent; };
TR_ice_struct TR_carb_ice();

// Heading hold at cruise: trimmed level at 2,400 rpm at 3,000 ft heading north, the
// autopilot's heading and altitude holds engaged with the bug turn degrees to the right.
// The error off the bug after a minute and the most over the minute after.
struct TR_hdg_struct { float err_60, err_max_60_120, bank_120; };
TR_hdg_struct TR_heading_hold(float turn);
TR_hdg_struct TR_heading_hold_climbing(float turn);
// the same in the full-throttle climb at 75 KIAS from 1,000 ft, the pilot on the
// elevator holding the speed

// An ILS as the radios will compute it: the localizer antenna at the far end of the
// runway, the glide-slope antenna at the threshold, needles in dots from the angles
// (full deflection 3 deg off course and 0.7 deg off the path) with a 1 s lag.
struct TR_ils_struct {
    double x_loc, z_loc, x_gs, z_gs, h_gs;
    float course, slope;

    void place(float crs, double dist, double right, double runway_m);
    // the runway on the ground along course, its threshold dist ahead of the aircraft
    // along that course and right m to the right of it; the radios tuned to it
    void receive() const;
    // the needles of this frame
    void settle() const;
    // the needles settled on where the aircraft is, as they are long before an arming
    double cross_track() const;
    // metres right of the centre line (negative: left)
    double above_path() const;
    // metres above the glide path
};

// A coupled approach: level at 2,000 ft at 90 KIAS heading 30 deg across the localizer
// 1.5 km left of it, the threshold 16 km ahead; the localizer and the glide slope armed,
// the autothrottle on the speed. The needles' largest deflections from 2 minutes after
// the localizer's capture down to 200 ft, in dots.
struct TR_approach_struct { float loc_max, gs_max, loc_at_200, gs_at_200; bool captured, reached_200; };
TR_approach_struct TR_coupled_approach(float crosswind_kts);
// the crosswind from the right of the course (negative: from the left)

// Idling on the brakes for half a minute after a minute's settling: the least and most
// rpm and oil pressure (the gauge's ratio; the annunciator lights below 0.4).
struct TR_idle_struct { float rpm_lo, rpm_hi, oil_lo, oil_hi; };
TR_idle_struct TR_idle_on_the_brakes();

// The held stall as a test pilot flies it: clean, idle, trimmed at 62 KIAS (1.3 times the
// stall speed) at 5,000 ft, the yoke brought back steadily to full aft in pull seconds
// and held there, the wings kept level on the ailerons until it is full aft and the
// ailerons neutral after, the ball centred on the pedals throughout. Over the 10 s after
// the yoke reaches full aft: the most bank and roll rate, the least speed.
struct TR_stall_struct { float bank_max, roll_rate_max, kias_min, alpha_max; };
TR_stall_struct TR_held_stall(float pull, float flaps);
