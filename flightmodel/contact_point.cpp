// Contact-point forces. Sections: the point and its surface, the strut, the friction,
// the totals and the dump, then the tyre's spin and wear, the puffs and the thumps.
#include "flightmodel/contact_point.h"

#include <cmath>
#include <iomanip>
#include "flightmodel/cycle_dump.h"
#include "flightmodel/fm_services.h"
#include "flightmodel/force_accum.h"
#include "flightmodel/force_phases.h"
#include "flightmodel/frame_turns.h"
#include "flightmodel/ground_query.h"
#include "io/sound.h"
#include "shell/in_line.h"
#include "shell/random.h"
#include "shell/HL_TYPES.h"

// The strut never pushes with more than this many weights of the maximum mass.
static const float MAX_STRUT_G = 4.0f;
// Divisors of a tyre's radius and inertia: a part without a tyre has 0.
static const float MIN_TIRE = 0.01f;
// Dragged distance at which a tyre bursts, m.
static const float TIRE_BURST_M = 100.0f;

// The user's aircraft's hardest touches since the crash check last took them.
static hard_contacts_struct hard;

hard_contacts_struct CP_take_hard_contacts()
{
    hard_contacts_struct h = hard;
    h.strut_cap_N = MAX_STRUT_G * con.g * veh[0].m_max;
    hard = {};
    return h;
}

void CP_blade_strike(float x_veh, float y_veh, float z_veh)
{
    flt_struct& f = flt[0];
    float x, y, z, vx, vy, vz, svx, svy, svz;
    FM_b2w_cached(f, x_veh, y_veh, z_veh, &x, &y, &z);
    FM_b2w_cached(f, y_veh * f.Prad - z_veh * f.Rrad, -x_veh * f.Prad - z_veh * f.Qrad, x_veh * f.Rrad + y_veh * f.Qrad,
                  &vx, &vy, &vz);
    int i = f.i, j = f.j;   // the aircraft's cached cell stays the gear's
    find_local_y(x + (float)f.dob_x, z + (float)f.dob_z, &svx, &svy, &svz, &i, &j, 1);
    vx += f.vx - svx;
    vy += f.vy - svy;
    vz += f.vz - svz;
    hard.airframe_mps = fltmax2(hard.airframe_mps, sqrtf(vx * vx + vy * vy + vz * vz));
}

static inline float ssqrt(float v) { return v >= 0.0f ? sqrtf(v) : -sqrtf(-v); }

// The runway condition's factor on static and kinetic friction.
static float condition_factor(bool slick)
{
    const bool frost = con.lcl_T_cel <= 0.0f;
    const int c = atm.rway_fric_code;
    if (c == 0) return frost ? 0.8f : 1.0f;
    if (slick && c == 1) return frost ? 0.45f : 0.75f;
    if (slick && c == 2) return frost ? 0.1f : 0.5f;
    return 1.0f;
}

struct dump_vals { float y_glo, v_road, beta_road, fco, frc_max, fx_tir, fz_tir, fx_veh, fz_veh, fs[3]; };

static void dump(int en, const dump_vals& d)
{
    const char A5 = (char)0xA5;
    for (int k = 0; k < 3; k++) cyc.put(A5);
    cyc << "GROUND-CONTACT ON " << mnw.text[820 + en] << ":";
    for (int k = 0; k < 67; k++) cyc.put(A5);
    cyc << "\n";
    CYC_line("vertical location=", d.y_glo, 7, 2, " m.\n");
    CYC_line("     v_road      =", d.v_road, 7, 2, " m/s.\n");
    CYC_line("  beta_road      =", d.beta_road, 7, 2, " deg.\n");
    CYC_line("  fco_max        =", d.fco, 10, 5, ".\n");
    CYC_line("  frc_max        =", d.frc_max, 10, 5, ".\n");
    CYC_line("  fx_friction_tir=", d.fx_tir, 10, 2, " N.\n");
    CYC_line("  fz_friction_tir=", d.fz_tir, 10, 2, " N.\n");
    CYC_line("  fx_friction_veh=", d.fx_veh, 10, 2, " N.\n");
    CYC_line("  fz_friction_veh=", d.fz_veh, 10, 2, " N.\n");
    CYC_line("  fx_spring_veh  =", d.fs[0], 10, 2, " N.\n");
    CYC_line("  fy_spring_veh  =", d.fs[1], 10, 2, " N.\n");
    CYC_line("  fz_spring_veh  =", d.fs[2], 10, 2, " N.\n");
}

// 18. The tyre, in the air too: only the brake or drive torque turns it there. F and def
// are the strut's force and compression, n1 the surface normal's up component in body
// axes; the rest are the friction figures of a contact (all zero without one).
static void tire_state(flt_struct& f, const veh_struct& v, int en, float F, float n1, float def, float fz_veh,
                       float roll, float frc_max, float skid_vel, float fric_rat, int contact)
{
    const float r2d = con.radtodeg;
    float skid = fltlim(0.25f * skid_vel * skid_vel, 0.0f, 1.0f) * fltlim(interp(0.8f, 0.0f, 1.0f, 1.0f, fric_rat), 0.0f, 1.0f);
    f.tire_skid_rat[en] = skid < 0.1f ? 0.0f : skid;
    f.tire_vrt_frc_veh[en] = F * n1;
    f.tire_vrt_def_veh[en] = def * n1;
    f.tire_net_thrust[en] = -fz_veh;
    f.tire_net_power[en] = roll * fz_veh;

    const float old = f.tire_omega[en];
    const float dt = mnw.prd_FM;
    if (v.gear_type[en] == 1) {
        f.term_omega[en] = f.tire_omega[en] = 0.0f;
    } else {
        const float r = v.tire_radius[en] > MIN_TIRE ? v.tire_radius[en] : MIN_TIRE;
        const float mi = v.tire_mi[en] > MIN_TIRE ? v.tire_mi[en] : MIN_TIRE;
        f.term_omega[en] = roll / r;
        // The road torque that would bring the tyre to free rolling this sub-step,
        // limited by friction: within the limit the tyre lands exactly on it.
        const float frc_trq = frc_max * v.tire_radius[en];
        const float T = fltlim(f.tire_trq[en] + (f.tire_omega[en] - f.term_omega[en]) * v.tire_mi[en] / dt,
                               -frc_trq, frc_trq);
        f.tire_omega[en] += (f.tire_trq[en] - T) / mi * dt;
        // A brake that outgrips the road locks its wheel; being friction, it never
        // spins the wheel the other way.
        if (fabsf(f.tire_trq[en]) > frc_trq && f.tire_trq[en] * f.tire_omega[en] > 0.0f) f.tire_omega[en] = 0.0f;
    }
    const float term = f.term_omega[en];
    float& om = f.tire_omega[en];
    if (old < term - 0.01f && om > term + 0.01f) om = term;
    if (old > term + 0.01f && om < term - 0.01f) om = term;
    if (old < -0.01f && om > 0.01f) om = 0.0f;
    if (old > 0.01f && om < -0.01f) om = 0.0f;
    f.tire_rotation[en] = fltwrap(f.tire_rotation[en] + r2d * om * dt, 0.0f, 360.0f);

    if (contact) {
        const float vt = term * v.tire_radius[en], vw = om * v.tire_radius[en];
        if (fabsf(vw) < 0.5f && fabsf(vt - vw) > 0.5f) f.tire_drag_dis[en] += fabsf(vt - vw) * dt;
        if (f.tire_drag_dis[en] > TIRE_BURST_M && en <= 71) f.fail_stat[37 + en - 67] = FLT_FAILED;
    }
    f.tire_drag_dis[en] *= 1.0f - 0.05f * dt;
}

int handle_contact_point(int w, int en, float x_glo_ctr, float vx_glo_ctr, float x_veh, float vx_veh, float fco_roll,
                         float y_glo_ctr, float vy_glo_ctr, float y_veh, float vy_veh, float fco_stat, float spr_con,
                         float* tire_steer, float z_glo_ctr, float vz_glo_ctr, float z_veh, float vz_veh,
                         float fco_kine, float spr_dmp)
{
    flt_struct& f = flt[w];
    const veh_struct& v = veh[w];
    const float d2r = con.degtorad, r2d = con.radtodeg;

    // 1.
    const bool is_tire = en >= 67 && en <= 72;
    const bool is_cat = (set.cat_waiting || set.cat_inprog) && is_tire && z_veh < 0.0f;
    const bool castors = v.gear_steers[en] != 0 && v.nw_steerdeg1 < 0.01f;

    // 2, 3. The point in the world, moving with the aircraft's rotation.
    vx_veh += y_veh * f.Prad - z_veh * f.Rrad;
    vy_veh += -x_veh * f.Prad - z_veh * f.Qrad;
    vz_veh += x_veh * f.Rrad + y_veh * f.Qrad;
    float x_glo, y_glo, z_glo, vgx, vgy, vgz;
    FM_b2w_cached(f, x_veh, y_veh, z_veh, &x_glo, &y_glo, &z_glo);
    x_glo += x_glo_ctr;
    y_glo += y_glo_ctr;
    z_glo += z_glo_ctr;

    // 4. The surface; its plane is read at once, before any other query overwrites it.
    // A point clear of the highest the surface can reach under it cannot touch: no
    // query, no bumps, the same forces (none) and the same cached cell. Unless it is a
    // tyre, which still spins down, nothing else happens to it.
    float svx = 0.0f, svy = 0.0f, svz = 0.0f;
    const bool clear = !is_cat && find_local_y_clear(x_glo, z_glo, y_glo, &f.i, &f.j);
    if (clear && !is_tire) return 0;
    FM_b2w_cached(f, vx_veh, vy_veh, vz_veh, &vgx, &vgy, &vgz);
    vgx += vx_glo_ctr;
    vgy += vy_glo_ctr;
    vgz += vz_glo_ctr;
    const float y_ground = clear ? y_glo : find_local_y(x_glo, z_glo, &svx, &svy, &svz, &f.i, &f.j, 1);
    const float* tn = env.terrain_nrm;
    const float rvx = vgx - svx, rvy = vgy - svy, rvz = vgz - svz;

    // 5, 6. Compression and the strut: the ground only pushes.
    float def = y_ground - y_glo;
    if (!(def > 0.0f)) def = 0.0f;
    const float def_dot = def > 0.0f ? -(rvx * tn[0] + rvy * tn[1] + rvz * tn[2]) : 0.0f;
    float F = def * spr_con + def_dot * spr_dmp;
    if (!(F > 0.0f)) F = 0.0f;
    if (w == 0 && F > 0.0f) {
        if (is_tire) hard.leg_N[en - 67] = fltmax2(hard.leg_N[en - 67], F);
        else hard.airframe_mps = fltmax2(hard.airframe_mps, sqrtf(rvx * rvx + rvy * rvy + rvz * rvz));
    }
    F = fltmin2(F, MAX_STRUT_G * con.g * v.m_max);

    // 7.
    float n[3] = {0.0f, 1.0f, 0.0f};
    float fric_rat = 0.0f, fx_veh = 0.0f, fz_veh = 0.0f, roll = 0.0f, frc_max = 0.0f, skid_vel = 0.0f;
    int contact = 0;

    // 8-17.
    if (F > 0.0f || is_cat) {
        contact = 1;
        FM_w2b_cached(f, tn[0], tn[1], tn[2], &n[0], &n[1], &n[2]);
        const float fs[3] = {F * n[0], F * n[1], F * n[2]};

        float vbx, vby, vbz;
        FM_w2b_cached(f, rvx, rvy, rvz, &vbx, &vby, &vbz);
        const float v_road = sqrtf(vbx * vbx + vby * vby + vbz * vbz);
        float beta_road = r2d * fltatan2(-vbx, -vbz);

        if (castors) {
            *tire_steer = -beta_road * fltlim(10.0f * sqrtf(vbx * vbx + vbz * vbz), 0.0f, 1.0f);
            beta_road = 0.0f;
        } else {
            beta_road += *tire_steer;
        }

        roll = v_road * cosf(beta_road * d2r);
        const float slide_z = roll - f.tire_omega[en] * v.tire_radius[en];
        const float slide_x = v_road * sinf(beta_road * d2r);
        const float roll_rat = fltlim(2.0f * roll, -1.0f, 1.0f);
        const float slide_z_rat = fltlim(2.0f * slide_z, -1.0f, 1.0f);
        const float slide_x_rat = fltlim(2.0f * slide_x, -1.0f, 1.0f);
        skid_vel = sqrtf(slide_z * slide_z + slide_x * slide_x);
        fric_rat = fltlim(sqrtf(slide_z_rat * slide_z_rat + slide_x_rat * slide_x_rat), 0.0f, 1.0f);

        // 12. Patchy conditions come in rings 2 m wide around the frame's origin.
        bool slick = true;
        if (atm.rway_patchy) {
            const int loc = (int)(0.5f * sqrtf(x_glo * x_glo + z_glo * z_glo));
            if (flt_seedrand(0.0f, 1.0f, loc) < 0.5f) slick = false;
        }
        const float k_cond = condition_factor(slick);
        fco_stat *= k_cond;
        fco_kine *= k_cond;

        // 13-15. Friction in the wheel's frame, turned by the steer angle.
        const float fco = fric_rat > 0.999f ? fco_kine : fco_stat;
        frc_max = F * fco;
        const float r = v.tire_radius[en] > MIN_TIRE ? v.tire_radius[en] : MIN_TIRE;
        const float fx_tir = fltlim(F * fco * slide_x_rat, -frc_max, frc_max);
        const float fz_tir = fltlim(F * fco_roll * roll_rat - f.tire_trq[en] / r, -frc_max, frc_max);
        const float s = *tire_steer * d2r, cs = cosf(s), sn = sinf(s);
        fx_veh = fx_tir * cs - fz_tir * sn;
        fz_veh = fx_tir * sn + fz_tir * cs;
        if (v.gear_steers[en] != 0 && v.nw_side_k > 0.01f) {
            const float lim = v.nw_side_k * fabsf(beta_road);
            fx_veh = fltlim(fx_veh, -lim, lim);
        }

        // 16. Side and axial forces act at the compressed height.
        addFsgear(w, fs[0] + fx_veh, y_veh + def, z_veh);
        addFngear(w, fs[1], x_veh, z_veh);
        addFagear(w, fs[2] + fz_veh, x_veh, y_veh + def);

        if (mnw.cyc_out) {
            dump(en, {y_glo, v_road, beta_road, fco, frc_max, fx_tir, fz_tir, fx_veh, fz_veh, {fs[0], fs[1], fs[2]}});
            gear_forcerep("After landing gear:");
        }
    }

    if (is_tire) tire_state(f, v, en, F, n[1], def, fz_veh, roll, frc_max, skid_vel, fric_rat, contact);

    // 19. Dust, smoke and spray.
    if (contact && mnw.puff20) {
        float size = ssqrt(skid_vel - 0.8f) * 0.3f;
        int colour = 7;
        if (atm.rway_fric_code > 0) {
            size = ssqrt(roll) * 0.3f;
            colour = 24;
        }
        if (env.surf_tex <= 49) size = ssqrt(roll) * 0.3f;
        if (size > 0.01f) {
            const float s = *tire_steer * d2r, sr = f.tire_omega[en] * v.tire_radius[en];
            float px, py, pz;
            FM_b2w_cached(f, -sr * sinf(s), 0.0f, sr * cosf(s), &px, &py, &pz);
            const float source = is_tire ? v.tire_radius[en] : 0.25f;
            spawn_puff(x_glo, y_glo, z_glo, px + rvx, py + rvy, pz + rvz, source * size, colour, size);
        }
    }

    // 20. Thumps: the point separating from the surface while still in contact.
    if (contact && w == 0) {
        if (def_dot < -4.0f) SOUND_play_buffer(43, 1.0f, 1.0f);
        else if (def_dot < -3.0f) SOUND_play_buffer(42, 1.0f, 1.0f);
        else if (def_dot < -2.0f) SOUND_play_buffer(41, 1.0f, 1.0f);
        else if (def_dot < -1.0f) SOUND_play_buffer(40, 1.0f, 1.0f);
    }
    return contact;
}

void CP_tire_clear(int w, int en)
{
    flt_struct& f = flt[w];
    const veh_struct& v = veh[w];
    // A clear point has no compression: the strut's force is what its cap leaves of none.
    const float F = fltmin2(0.0f, MAX_STRUT_G * con.g * v.m_max);
    tire_state(f, v, en, F, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
}
