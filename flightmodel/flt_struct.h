// flt: the flight state of one aircraft slot (0 the user's). Everything about an
// aircraft that changes while it flies; its definition is veh. Ten entries, statically
// allocated, cleared by the shell start-up. The flight model writes most of slot 0; the
// movers and the flight set-up write the other slots and the starting state of all.
// Units: world frame x east, y up, z south (m, position in double precision); body
// frame x right, y up, z aft; angles in degrees unless a name ends in rad; rates P, Q,
// R in deg/s. Forces in N: axial along body z (positive aft), side along x (positive
// right), normal along y (positive up); moments in N*m: L positive right wing down, M
// nose up, N nose right.
// Failure slots (fail_stat, fail_tm_v): 0-16 instruments and avionics, 17-31 controls
// and trims, 32-41 gear legs and tyres, 42-49 systems (44 electrical), then eight per
// engine from 50 (failure), 58 (separation), 66 (prop shaft), 74 (reverser), 98 (oil
// pump), 106 (fuel pump), 114 (generator), 122 (inverter), 130 (FADEC); 138-157 wings
// and stabilisers, 158-173 pylons. States: 0 working, 1 random, 2 timed, 3 above a
// speed, 4 above an altitude, 5 on the failure key, 6 failed.
#pragma once
#include <cstdint>
#include "aircraft/veh_struct.h"

enum {
    FLT_BLADES     = 4,     // blades per element: wings use 0, discs one per computed blade
    FLT_FAIL_SLOTS = 174,
    FLT_FAILED     = 6      // the one failure state the flight model tests
};

struct flt_struct {
    // ---- mover: the cycle, the network and the flight set-up
    int32_t update_type;                            // how the slot is moved: 0 full flight model (user slot 0 only), 1 AI traffic
    int32_t ip_from_int;                            // network address (as an integer) of the peer whose packets drive this slot
    float   last_time_rcvd;                         // time of the last network packet for this slot, s

    // ---- control requests and positions: pilot input and mixing, the deflection update
    float   FC_ptch;                                // pilot pitch input (yoke/stick), -1..1
    float   FC_roll;                                // pilot roll input, -1..1
    float   FC_hdng;                                // pilot yaw input (pedals), -1..1
    float   sbrk_rqst;                              // speed-brake request, ratio
    float   sbrk_rat;                               // speed-brake deployment, ratio
    float   swdi_rqst;                              // wing-sweep request, ratio
    float   swdi_rat;                               // wing-sweep position, ratio
    float   flap_rqst;                              // flap-handle request, ratio
    float   flap_rat;                               // flap deployment, ratio
    float   slat_rqst;                              // slat request, ratio
    float   slat_rat;                               // slat deployment, ratio
    float   vect_rqst;                              // thrust-vector request, ratio
    float   vect_rat;                               // thrust-vector position, ratio
    int32_t gear_handle;                            // landing-gear handle: 0 up, 1 down
    float   ailn_trim;                              // aileron trim, -1..1
    float   elev_trim;                              // elevator trim, -1..1
    float   rudd_trim;                              // rudder trim, -1..1
    float   rotr_trim;                              // rotor trim, -1..1

    // ---- cached terrain cell (ground height query) and attitude quaternion (physics step)
    int32_t i;                                      // cached terrain-grid column of the cell under the aircraft
    int32_t j;                                      // cached terrain-grid row of that cell
    float   q[4];                                   // attitude quaternion, w first, in the axis order of the shell's quaternion helpers

    // ---- per axis: body and air velocities, path-axis and body-axis force totals, load
    //      factor, world acceleration and velocity, moment, angular acceleration, rate, angle
    //      (force build-up and physics step; the accumulators add to the totals)
    float   vx_air_on_acf;                          // relative wind along body x (right), m/s
    float   vx_acf_axis;                            // velocity along body x, m/s
    float   lift_path_axis;                         // total lift, perpendicular to the flight path, N
    float   faxil_prop_acf;                         // axial force of engines, propellers, rockets and lines, body z, positive aft
    float   faxil_aero_acf;                         // axial force of wings, bodies and drag devices, N
    float   faxil_gear_acf;                         // axial force of gear, floats and water, N
    float   g_nrml;                                 // normal load factor (body y force sum over weight, gravity excluded)
    float   ax;                                     // world acceleration along x, m/s^2
    float   vx;                                     // world velocity along x (east), m/s
    float   L;                                      // total rolling moment, positive right wing down, N*m
    float   Pdot;                                   // roll acceleration, deg/s^2
    float   P;                                      // roll rate, deg/s
    float   Prad;                                   // roll rate, rad/s
    float   phi;                                    // roll angle, degrees, -180..180, right wing down positive
    float   vy_air_on_acf;                          // relative wind along body y (up), m/s
    float   vy_acf_axis;                            // velocity along body y, m/s
    float   drag_path_axis;                         // total drag, along the flight path, N
    float   fnrml_prop_acf;                         // normal force of engines and lines, body y, positive up, N
    float   fnrml_aero_acf;                         // normal force of wings, bodies and drag devices, N
    float   fnrml_gear_acf;                         // normal force of gear, floats and water, N
    float   g_axil;                                 // axial load factor
    float   ay;                                     // world acceleration along y, m/s^2
    float   vy;                                     // world velocity along y (up), m/s
    float   M;                                      // total pitching moment, positive nose up, N*m
    float   Qdot;                                   // pitch acceleration, deg/s^2
    float   Q;                                      // pitch rate, deg/s
    float   Qrad;                                   // pitch rate, rad/s
    float   the;                                    // pitch angle, degrees, -90..90, nose up positive
    float   vz_air_on_acf;                          // relative wind along body z (aft), m/s; positive in forward flight
    float   vz_acf_axis;                            // velocity along body z, m/s
    float   side_path_axis;                         // total side force in the flight-path axes, N
    float   fside_prop_acf;                         // side force of engines and lines, body x, positive right, N
    float   fside_aero_acf;                         // side force of wings, bodies and drag devices, N
    float   fside_gear_acf;                         // side force of gear, floats and water, N
    float   g_side;                                 // side load factor
    float   az;                                     // world acceleration along z, m/s^2
    float   vz;                                     // world velocity along z (south), m/s
    float   N;                                      // total yawing moment, positive nose right, N*m
    float   Rdot;                                   // yaw acceleration, deg/s^2
    float   R;                                      // yaw rate, deg/s
    float   Rrad;                                   // yaw rate, rad/s
    float   psi;                                    // true heading, degrees, 0..360

    // ---- air data, angles and their cached sines and cosines: physics step
    float   g_total;                                // magnitude of the felt acceleration, in g
    float   alpha;                                  // angle of attack, degrees
    float   beta;                                   // sideslip angle, degrees
    float   h_path;                                 // track over the ground (direction of world velocity), degrees 0..360
    float   v_path;                                 // flight-path angle, degrees
    float   sin_the;                                // sine of the
    float   cos_the;                                // cosine of the
    float   V_msc;                                  // speed over the world frame, m/s
    float   AV_msc;                                 // true airspeed, m/s
    float   AV_sig_kts;                             // calibrated (below Mach 1) or equivalent airspeed, knots
    float   Qstatic;                                // dynamic pressure, Pa
    float   Mach;                                   // Mach number
    float   sin_psi;                                // sine of psi
    float   cos_psi;                                // cosine of psi
    float   Vh_fpm;                                 // vertical speed in the local vertical, ft/min
    float   sin_phi;                                // sine of phi
    float   cos_phi;                                // cosine of phi
    float   psi_act_mag;                            // magnetic heading, degrees 0..360
    float   sin_alph;                               // sine of alpha
    float   cos_alph;                               // cosine of alpha
    float   terrain_y_cg;                           // surface height under the reference point, m (world y)
    float   y_agl_mtr;                              // height of the gear bottom above the surface (dob_y - h_eqlbm - terrain_y_cg)
    float   sin_beta;                               // sine of beta
    float   cos_beta;                               // cosine of beta

    // ---- position: physics step (local frame) and the cycle (geodetic and single copies)
    double  dob_x;                                  // world position x (east), m
    double  dob_y;                                  // world position y (up), m
    double  dob_z;                                  // world position z (south), m
    double  dob_lat;                                // latitude, degrees
    double  dob_lon;                                // longitude, degrees
    double  dob_ele;                                // elevation above sea level, m
    float   dat_x;                                  // single-precision copy of dob_x, refreshed each cycle
    float   dat_y;                                  // single-precision copy of dob_y
    float   dat_z;                                  // single-precision copy of dob_z
    float   dat_lat;                                // single-precision copy of dob_lat
    float   dat_lon;                                // single-precision copy of dob_lon
    float   dat_ele;                                // single-precision copy of dob_ele

    // ---- instruments: physics step and gyros
    float   v_ind_kts;                              // indicated airspeed, knots
    float   h_ind_ft;                               // indicated altitude, ft
    float   TR_roll_ind_deg;                        // turn-coordinator indication (roll and yaw sensitive), degrees
    float   TR_hdng_ind_deg;                        // turn-needle indication (yaw only), degrees
    float   slip_ind_deg;                           // slip-ball deflection, degrees, -8..8
    float   vvi_ind_fpm;                            // indicated vertical speed, ft/min
    float   the_ind[2];                             // indicated pitch per gyro system (0 vacuum, 1 electric), degrees, -55..55
    float   psi_ind_mag[2];                         // indicated magnetic heading per gyro system, degrees 0..360
    float   phi_ind[2];                             // indicated roll per gyro system, degrees
    float   gyro_force[2];                          // driving power per gyro system (0 suction, 1 electric supply), ratio
    float   gyro_spin[2];                           // rotor speed per gyro system, ratio 0..1
    float   dg_drift[2];                            // directional-gyro drift per system, degrees -180..180

    // ---- per disc, part, element and blade: the force phases and the engine model
    float   Q_rotor_rad[VEH_ENGINES];               // pitch rate of each rotor disc, rad/s
    float   R_rotor_rad[VEH_ENGINES];               // yaw rate of each rotor disc, rad/s
    float   v_el[VEH_PARTS][VEH_ELS][FLT_BLADES];   // airspeed at each part, element and blade, m/s
    float   alpha_el[VEH_PARTS][VEH_ELS][FLT_BLADES];// angle of attack at each part, element and blade, degrees
    float   downwash_deg[VEH_PARTS][VEH_ELS];       // downwash angle at each part and element, degrees
    float   propwash_rat[VEH_PARTS][VEH_ELS];       // share of each part and element lying in propeller wash, ratio
    float   del_dir[VEH_PARTS][VEH_ELS][FLT_BLADES];// direction of the element force relative to the element, per part
    float   CL_grndeffect[VEH_PARTS];               // ground-effect lift factor per part, 1..2
    float   CD_grndeffect[VEH_PARTS];               // ground-effect drag factor per part (2 - lift factor)
    float   Q_centroid_loc[VEH_PARTS][4];           // propeller-wash centroid location, four values per part
    float   Q_centroid_MULT[VEH_PARTS][4];          // propeller-wash multiplier, four values per part
    int32_t stalled[VEH_PARTS];                     // stall state of each part (0 flowing, non-zero stalled)
    float   nrml_force_path[VEH_PARTS];             // normal force of each part in the path axes, N
    float   axil_force_path[VEH_PARTS];             // axial force of each part in the path axes, N
    float   force_XYZ[VEH_PARTS][VEH_ELS][3];       // force of each part and element
    float   tire_trq[VEH_PARTS];                    // torque on each wheel, N*m
    float   tire_vrt_def_veh[VEH_PARTS];            // vertical deflection of each gear leg, m
    float   tire_vrt_frc_veh[VEH_PARTS];            // vertical force on each gear leg, N
    float   tire_skid_rat[VEH_PARTS];               // skid ratio of each tyre
    float   tire_drag_dis[VEH_PARTS];               // tyre drag distance per gear leg, kept by the contact model
    float   tire_net_thrust[VEH_PARTS];             // net thrust of each driven wheel, N
    float   tire_net_power[VEH_PARTS];              // net power of each driven wheel, W
    float   tire_omega[VEH_PARTS];                  // rotation speed of each wheel, rad/s
    float   tire_rotation[VEH_PARTS];               // rotation angle of each wheel (and of each disc for parts 0 to 7), degrees
    float   term_omega[VEH_PARTS];                  // terminal rotation speed of each wheel, rad/s
    float   tire_steer[VEH_PARTS];                  // steering angle of each wheel, degrees

    // ---- control-surface deflections, sweep, dihedral and vectoring: the deflection update
    float   ail1_def[VEH_PARTS];                    // first aileron deflection per part, degrees
    float   ail2_def[VEH_PARTS];                    // second aileron deflection per part, degrees
    float   spo1_def[VEH_PARTS];                    // first spoiler deflection per part, degrees
    float   spo2_def[VEH_PARTS];                    // second spoiler deflection per part, degrees
    float   yawb_def[VEH_PARTS];                    // yaw-brake (split surface) deflection per part, degrees
    float   elev_def[VEH_PARTS];                    // elevator deflection per part, degrees
    float   rudd_def[VEH_PARTS];                    // rudder deflection per part, degrees
    float   flap_def[VEH_PARTS];                    // flap deflection per part, degrees
    float   foil_swe_inc[VEH_PARTS];                // sweep increment of each part, degrees
    float   foil_dih_inc[VEH_PARTS];                // dihedral increment of each part, degrees
    float   elem_inc_inc[VEH_PARTS][VEH_ELS];       // incidence increment of each part and element, degrees
    float   sin_act_dihed[VEH_PARTS];               // sine of the actual dihedral of each part
    float   cos_act_dihed[VEH_PARTS];               // cosine of the actual dihedral of each part
    float   sin_act_sweep[VEH_PARTS];               // sine of the actual sweep of each part
    float   cos_act_sweep[VEH_PARTS];               // cosine of the actual sweep of each part
    float   vert_nace_cant_vector[VEH_ENGINES];     // nacelle cant of each thrust point from vectoring, degrees
    float   vert_disc_cant_vector[VEH_ENGINES];     // disc cant of each thrust point from vectoring, degrees
    float   vert_disc_cant_cyclic[VEH_ENGINES];     // longitudinal disc cant from cyclic, degrees
    float   side_disc_cant_cyclic[VEH_ENGINES];     // lateral disc cant from cyclic, degrees
    float   cyclic_elev_command[VEH_ENGINES];       // longitudinal cyclic command per disc
    float   cyclic_ailn_command[VEH_ENGINES];       // lateral cyclic command per disc
    float   cyclic_elev_blad_alph[VEH_ENGINES];     // longitudinal cyclic blade angle per disc, degrees
    float   cyclic_ailn_blad_alph[VEH_ENGINES];     // lateral cyclic blade angle per disc, degrees
    float   cyclic_elev_disc_tilt[VEH_ENGINES];     // longitudinal disc tilt per disc, degrees
    float   cyclic_ailn_disc_tilt[VEH_ENGINES];     // lateral disc tilt per disc, degrees

    // ---- engine controls and engine state
    float   CONT_thro_ref[VEH_ENGINES];             // throttle request per engine, 0 up to the ceiling of the current prop mode
    float   CONT_thro_use[VEH_ENGINES];             // throttle in use per engine
    float   CONT_prop_rsc[VEH_ENGINES];             // propeller speed request per engine, rad/s
    float   CONT_mixt[VEH_ENGINES];                 // mixture request per engine, 0..1
    float   CONT_heat[VEH_ENGINES];                 // carburettor heat per engine, ratio
    float   CONT_cowl[VEH_ENGINES];                 // cowl-flap position per engine, ratio
    int32_t CONT_ignition[VEH_ENGINES];             // ignition selector per engine
    int32_t CONT_prop_mode[VEH_ENGINES];            // prop mode per engine: 0 feather, 1 forward, 2 beta, 3 reverse
    int32_t ENGN_burning_fuel[VEH_ENGINES];         // 1 while engine e burns fuel (runs)
    float   ENGN_burning_rat[VEH_ENGINES];          // combustion ratio of engine e, 0..1
    int32_t ENGN_burner_on[VEH_ENGINES];            // 1 while the afterburner of engine e is selected
    float   ENGN_burner_rat[VEH_ENGINES];           // afterburner engagement ratio
    float   ENGN_N1_[VEH_ENGINES];                  // N1 of engine e, percent
    float   ENGN_N2_[VEH_ENGINES];                  // N2 of engine e, percent
    float   ENGN_MPR[VEH_ENGINES];                  // manifold pressure of engine e, inches of mercury
    float   ENGN_EPR[VEH_ENGINES];                  // engine pressure ratio of engine e
    float   ENGN_TRQ_nm[VEH_ENGINES];               // torque of engine e, N*m
    float   ENGN_FF_kgs[VEH_ENGINES];               // fuel flow of engine e, kg/s
    float   ENGN_ITT_cel[VEH_ENGINES];              // inter-turbine temperature of engine e,  degC
    float   ENGN_EGT_cel[VEH_ENGINES];              // exhaust-gas temperature of engine e,  degC
    float   ENGN_oil_quan[VEH_ENGINES];             // oil quantity of engine e
    float   ENGN_oil_press[VEH_ENGINES];            // oil pressure of engine e, ratio 0..0.75
    float   ENGN_oil_temp[VEH_ENGINES];             // oil temperature of engine e, ratio
    float   ENGN_gen_amp[VEH_ENGINES];              // generator current of engine e, A
    float   ENGN_bat_amp[VEH_ENGINES];              // battery current of battery e, A
    float   ENGN_bat_volt[VEH_ENGINES];             // battery voltage of battery e, V
    float   ENGN_sigma[VEH_ENGINES];                // effective density ratio of engine e's air
    float   ENGN_crbice[VEH_ENGINES];               // carburettor icing of engine e, ratio
    float   ENGN_oil_lube_rat[VEH_ENGINES];         // lubrication of engine e, 1 with oil pressure, falling to 0 without
    float   ENGN_power[VEH_ENGINES];                // power of engine e, W
    float   ENGN_tacrad[VEH_ENGINES];               // speed of engine e, rad/s
    float   ENGN_omegadot[VEH_ENGINES];             // angular acceleration of engine e, rad/s^2
    float   POINT_driv_TRQ[VEH_ENGINES];            // driving torque on disc e, N*m
    float   POINT_drag_TRQ[VEH_ENGINES];            // aerodynamic drag torque on disc e, N*m
    float   POINT_omega_dot[VEH_ENGINES];           // angular acceleration of disc e, rad/s^2
    float   POINT_tac_rad[VEH_ENGINES];             // speed of disc e, rad/s
    float   POINT_thrust[VEH_ENGINES];              // thrust of thrust point e, N
    float   POINT_prop_eff[VEH_ENGINES];            // propeller efficiency of disc e
    float   POINT_pitch_deg_ref[VEH_ENGINES];       // blade-pitch request of disc e, degrees
    float   POINT_pitch_deg_use[VEH_ENGINES];       // blade pitch in use of disc e (with differential collective), degrees
    float   POINT_cone_rad[VEH_ENGINES];            // coning angle of disc e, rad
    float   POINT_side_wash[VEH_ENGINES];           // side wash behind disc e
    float   POINT_XYZ[VEH_ENGINES][3];              // position of thrust point e after nacelle vectoring, body x, y, z, m
    float   POINT_DVinc[VEH_ENGINES];               // velocity increase in the wash of thrust point e, m/s
    float   RING_DVinc[VEH_ENGINES][10];            // velocity increase in each of 10 wash rings behind disc e, m/s

    // ---- masses and inertia: the aircraft load sets the starting loads, the mass phase the totals
    float   m_fixed;                                // payload mass carried on top of the empty mass, kg
    float   m_fuel[VEH_TANKS];                      // fuel mass in each of the 3 tanks, kg
    float   m_fuel_total;                           // total fuel mass, kg
    float   m_jettison;                             // jettisonable (or slung) load mass, kg
    float   m_total;                                // total mass, kg
    float   Jxx_total;                              // moment of inertia about body x (pitch), kg*m^2
    float   Jyy_total;                              // moment of inertia about body y (yaw), kg*m^2
    float   Jzz_total;                              // moment of inertia about body z (roll), kg*m^2
    float   cgz_ref_to_default;                     // longitudinal shift of the centre of gravity from the aircraft default, m
    float   jett_size;                              // size of the jettison or slung load as the force build-up keeps it (drawn by 
    float   jett_len;                               // length of the slung-load line, m

    // ---- failures (the flight model tests only for 6, failed) and overall coefficients
    int8_t  fail_stat[FLT_FAIL_SLOTS];              // failure state of each of the 174 failure slots: 0 working
    float   fail_tm_v[FLT_FAIL_SLOTS];              // the trigger value of each failure slot for states 1 to 4 (minutes
    int32_t comp_fail_stat[VEH_ENGINES];            // per-engine compressor state kept by the failure manager
    float   C_m;                                    // overall pitching-moment coefficient
    float   C_n;                                    // overall yawing-moment coefficient
    float   cl_overall;                             // overall lift coefficient
    float   cd_overall;                             // overall drag coefficient
    float   l_o_d;                                  // lift over drag

    // ---- icing, limits, lights, warnings, ground and brakes, devices
    float   pitot_ice;                              // pitot icing, ratio (0.1 or more blocks the airspeed indicator)
    float   prop_ice;                               // propeller icing, ratio
    float   inlet_ice;                              // engine-inlet icing, ratio
    float   window_ice;                             // windshield icing, ratio
    float   frame_ice;                              // airframe icing, ratio
    int32_t over_g;                                 // 1 while the structural g limit is exceeded
    int32_t over_vne;                               // 1 while the never-exceed speed is exceeded
    int32_t over_vfe;                               // 1 while the flap-extended speed is exceeded
    int32_t over_vle;                               // 1 while the gear-extended speed is exceeded
    int32_t nav_lite;                               // navigation lights on
    int32_t bea_lite;                               // beacon on
    int32_t str_lite;                               // strobes on
    int32_t lan_lite;                               // landing lights on
    int32_t tax_lite;                               // taxi light on
    int32_t lite_map;                               // lighting state set and read by the scene renderer for this aircraft
    float   bea_alpha;                              // beacon light intensity for drawing
    int32_t stall_warning;                          // 1 while the stall warning sounds
    int32_t lo_rotor_warning;                       // 1 while the low-rotor-speed warning sounds
    int32_t str_inflash;                            // 1 during a strobe flash
    int32_t smoking;                                // 1 while the aircraft trails smoke
    int32_t onground_any;                           // 1 while any gear touches the surface
    int32_t onground_all;                           // 1 while all gear touch the surface
    float   parkbrake;                              // parking brake, ratio
    float   l_brake_add;                            // left toe brake, ratio
    float   r_brake_add;                            // right toe brake, ratio
    float   jato_left;                              // remaining JATO burn, s
    float   disp_rat;                               // displacement control ratio, read by the buoyancy term of the force build-up
    float   vacuum;                                 // suction available to the vacuum gyros, ratio
    int32_t ai_app_mode;                            // approach mode of an AI aircraft
    int32_t rocket_mode;                            // manoeuvring-rocket mode
    int32_t is_dumping_water;                       // 1 while water is being dumped
    float   rocket_timeout;                         // manoeuvring-rocket burn time left, s
    float   prop_ospeed_test_timeout;               // remaining time of the propeller over-speed test, s
    float   blown_flap_engage_rat;                  // blown-flap engagement, ratio 0..1
    float   lift_fan_total_power;                   // summed power of lift fans, W
    float   pre_rot_total_power;                    // summed power of rotor pre-rotators, W

    // ---- Flight dynamics: published to plug-ins ----
    float   vs, ve;                                 // m/s: stall and entry speeds the flight model reports
    float   elev_trim_def[73];                      // deg: elevator trim deflection per part
    float   foil_inc[73];                           // deg: incidence per part
    float   oil_power_thrust_ratio[VEH_ENGINES];    // ratio of thrust left to an engine by its oil system
    int32_t ENGN_running[VEH_ENGINES];              // 1 while engine e runs
};
