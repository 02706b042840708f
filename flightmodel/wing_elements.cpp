// The wing elements of the user's aircraft: for every element of parts 8-43 the local
// flow from the free stream, the rotation, the prop wash and swirl, the blown flaps and
// the downwash, the control surfaces, the element force into the aero totals; then the
// downwash field of the next sub-step and the dynamic-pressure centroid of every part.
#include "flightmodel/wing_elements.h"

#include <cmath>
#include "aircraft/acf_parts.h"
#include "flightmodel/control_eff.h"
#include "flightmodel/cycle_dump.h"
#include "flightmodel/force_accum.h"
#include "flightmodel/force_phases.h"
#include "flightmodel/section_coeffs.h"
#include "shell/in_line.h"
#include "shell/lanes.h"

// interp(0.5, 1, 1, 0, x) in each lane: 1 up to a half, falling to 0 at 1.
static inline f4 fade_past_half(f4 x)
{
    return f4_lim(1.0f + -2.0f * (x - 0.5f), f4_all(0.0f), f4_all(1.0f));
}

static int elements_of(const veh_struct& v, int part)
{
    return intlim(v.els[part], 0, VEH_ELS);
}

static void dump_element_header(int i, int j, float x, float y, float z)
{
    const char A5 = (char)0xA5;
    cyc << "\n";
    CYC_banner();
    for (int k = 0; k < 3; k++) cyc.put(A5);
    cyc << CYC_partname(i) << " ELEMENT #";
    CYC_num((float)(j + 1), 2, 0);
    for (int k = 0; k < 74; k++) cyc.put(A5);
    cyc << "\n";
    CYC_banner();
    CYC_line("   element x=", x, 7, 2, " m, pos right from CG\n");
    CYC_line("   element y=", y, 7, 2, " m, pos up    from CG\n");
    CYC_line("   element z=", z, 7, 2, " m, pos aft   from CG\n");
}

// The discs whose wash can reach a surface this sub-step, with what every element
// needs of them: worked out once per sub-step, not once per element and disc.
struct wash_disc {
    int k;                      // thrust point
    float w[3];                 // wash velocity in body axes, m/s
    float p[3];                 // disc position, m
    float fl[3], f_len;         // flow direction at the disc (air plus wash) and its size
    float R;                    // reach of the wash, 1.25 disc radii, m
    float R2_f2;                // (R |f|)^2: the reach test without a root
    float swirl_per_m;          // swirl per metre from the axis
    float dir;                  // -1 for a left-turning disc
};

static int wash_discs(wash_disc out[VEH_ENGINES])
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    int n = 0;
    const int n_tp = intlim(v.num_thrustpoints, 0, VEH_ENGINES);
    for (int k = 0; k < n_tp; k++) {
        if (!have_this_part(0, k, 6)) continue;
        const int pt = v.prop_type[k];
        if (pt == 3 || pt == 5 || pt == 6 || pt == 7) continue;   // rotors and lift fans wash down, not back
        if (!(fabsf(f.POINT_DVinc[k]) > 0.01f)) continue;
        wash_disc& d = out[n];
        d.k = k;
        disc_to_veh(0.0f, 0.0f, f.POINT_DVinc[k], &d.w[0], &d.w[1], &d.w[2], 0, k);
        for (int a = 0; a < 3; a++) d.p[a] = f.POINT_XYZ[k][a];
        d.fl[0] = f.vx_air_on_acf + d.w[0];
        d.fl[1] = f.vy_air_on_acf + d.w[1];
        d.fl[2] = f.vz_air_on_acf + d.w[2];
        d.f_len = sqrtf(d.fl[0] * d.fl[0] + d.fl[1] * d.fl[1] + d.fl[2] * d.fl[2]);
        if (!(d.f_len > 0.0f)) continue;   // no flow through the disc: no wash axis
        d.R = 1.25f * v.semilen_SEG[k];
        d.R2_f2 = d.R * d.R * d.f_len * d.f_len;
        d.swirl_per_m = v.semilen_SEG[k] != 0.0f ? f.POINT_side_wash[k] / v.semilen_SEG[k] : 0.0f;
        d.dir = v.prop_dir[k] < 0.0f ? -1.0f : 1.0f;
        n++;
    }
    return n;
}

// Prop wash and swirl of every disc that reaches the elements at (x, y, z), four side
// by side: adds to the chordwise speeds c and the normal speeds n, and leaves each
// element's last disc's ratio in propwash_rat (elements j to j + nl - 1 of part i).
static void add_prop_wash(int i, int j, int nl, f4 x, f4 y, f4 z, const wash_disc* discs, int n_discs, f4* c, f4* n)
{
    flt_struct& f = flt[0];
    const bool flat = fabsf(veh[0].dihednow[i]) < 45.0f;
    const f4 zero = f4_all(0.0f);
    f4 rat_out = zero;
    for (int q = 0; q < n_discs; q++) {
        const wash_disc& w = discs[q];
        const f4 rx = x - w.p[0], ry = y - w.p[1], rz = z - w.p[2];
        const float fx = w.fl[0], fy = w.fl[1], fz = w.fl[2];
        const i4 downstream = (rz >= zero) == (fz >= 0.0f ? i4{-1, -1, -1, -1} : i4{0, 0, 0, 0});
        const f4 cx = ry * fz - rz * fy, cy = rz * fx - rx * fz, cz = rx * fy - ry * fx;
        const f4 c2 = cx * cx + cy * cy + cz * cz;   // (d |f|)^2, d the distance from the axis
        const i4 in = downstream & (c2 < w.R2_f2);
        if (!f4_any(in)) continue;   // with any lane in, the reach is not zero
        const f4 d = f4_sqrt(c2) / w.f_len;
        const f4 rat = fade_past_half(d / w.R);
        rat_out = in ? rat : rat_out;
        *c = in ? *c + w.w[2] * rat : *c;

        // The point of the axis abreast of the element: |r| cos(asin(d / |r|)) along the flow.
        const f4 r2 = rx * rx + ry * ry + rz * rz;
        const f4 tau = f4_sqrt(f4_max2(r2 - d * d, zero)) / w.f_len;
        const f4 px = fx * tau, py = fy * tau;
        const f4 sigma = w.swirl_per_m * d;
        const float cdh = f.cos_act_dihed[i];
        const i4 flip = flat ? (rx - px) * cdh > zero : (ry - py) * cdh < zero;
        *n = in ? *n + (flip ? -sigma : sigma) * w.dir : *n;
    }
    for (int k = 0; k < nl; k++) f.propwash_rat[i][j + k] = rat_out[k];
}

struct con_row { const int32_t (*flag)[VEH_ELS]; int kind; int is_end; };

void update_wing_forces(float alpha_use, float beta_use)
{
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    const float d2r = con.degtorad;
    float dw[VEH_PARTS] = {};
    wash_disc discs[VEH_ENGINES];
    const int n_discs = wash_discs(discs);

    const con_row rows[9] = {
        {v.spo1, 2, 0}, {v.spo2, 3, 0}, {v.sbrk, 8, 0}, {v.yawb, 4, 1}, {v.ail1, 0, 1},
        {v.ail2, 1, 1}, {v.elev, 5, 0}, {v.rudd, 6, 0}, {v.flap, 7, 0},
    };

    // Presence cannot change within the phase: asked once per part.
    bool present[VEH_PARTS];
    if (part_presence.slot == 0)   // the physics step's table, read whole
        for (int i = 0; i < VEH_PARTS; i++) present[i] = part_presence.there[6][i] != 0;
    else
        for (int i = 0; i < VEH_PARTS; i++) present[i] = have_this_part(0, i, 6);

    for (int i = 8; i <= 43; i++) {
        if (!present[i]) continue;
        const float cd_ = f.cos_act_dihed[i], sd_ = f.sin_act_dihed[i];
        const float cs_ = f.cos_act_sweep[i], ss_ = f.sin_act_sweep[i];
        const float ls = v.lat_sign[i];
        const float side = v.is_left[i] ? -1.0f : 1.0f;
        const float sweep = v.sweepnow[i] + beta_use * side * cd_;
        const float cos_sw = cosf(sweep * d2r);
        const float k_sw = interp(0.0f, cos_sw, 1.0f, 1.0f, v.delta_fac[i]);
        const float V = fabsf(f.AV_msc * k_sw);
        const float defs[9] = {f.spo1_def[i], f.spo2_def[i], f.sbrk_rat * v.sbrk_up, f.yawb_def[i], f.ail1_def[i],
                               f.ail2_def[i], f.elev_def[i], f.rudd_def[i], f.flap_def[i]};
        // A surface at no deflection adds nothing: only the deflected ones are asked.
        struct moved_row { const int32_t* flag; int kind, is_end; float def; };
        moved_row moved[9];
        int n_moved = 0;
        for (int r = 0; r < 9; r++)
            if (fabsf(defs[r]) > 0.0f) moved[n_moved++] = {rows[r].flag[i], rows[r].kind, rows[r].is_end, defs[r]};
        const int n_el = elements_of(v, i);
        sec_part_struct pc;
        SEC_prepare_part(i, &pc);

        // In phases over a run of elements: each element's arithmetic is its own, so the
        // flow of the next element is worked while this one's waits on its sines and
        // arc tangents; the sums then take the elements in order. The cycle dump runs
        // the phases element by element, so its lines keep their order.
        const int run = mnw.cyc_out ? 1 : VEH_ELS;
        for (int j0 = 0; j0 < n_el; j0 += run) {
            const int j1 = j0 + run < n_el ? j0 + run : n_el;
            constexpr int RUNS = (VEH_ELS + SEC_LANES - 1) / SEC_LANES;
            f4 ex[RUNS], ey[RUNS], ez[RUNS];   // the positions of each run of lanes, whole
            // The flows four elements side by side, each lane its element's own arithmetic;
            // lanes past the run's end repeat its first element and are dropped.
            for (int j = j0; j < j1; j += LANES) {
                const int nl = j1 - j < LANES ? j1 - j : LANES;
                int el[LANES];
                for (int k = 0; k < LANES; k++) el[k] = j + (k < nl ? k : 0);
                const float len = v.element_len[i];
                const f4 t = __builtin_convertvector(i4{el[0], el[1], el[2], el[3]}, f4) + 0.5f;
                const f4 x = t * len * cs_ * cd_ * ls + v.Xarm[i];
                const f4 y = t * len * cs_ * sd_ + v.Yarm[i];
                const f4 z = t * len * ss_ + v.Zarm[i];
                if (mnw.cyc_out) dump_element_header(i, j, x[0], y[0], z[0]);   // a run of one

                const float* inc = v.incidence[i];
                const f4 ang = f4{inc[el[0]], inc[el[1]], inc[el[2]], inc[el[3]]} + v.incnow[i] + alpha_use * cd_ -
                               beta_use * sd_ * ls;
                float cos_k[LANES], sin_k[LANES];
                for (int k = 0; k < LANES; k++) {
                    const float a = ang[k] * d2r;
                    cos_k[k] = cosf(a), sin_k[k] = sinf(a);
                }
                for (int k = 0; k < nl; k++) f.del_dir[i][j + k][0] = -ang[k];

                // The rotation's air speed at the element, as inc_v gives it.
                const f4 rx = f.Rrad * z - f.Prad * y, ry = f.Prad * x + f.Qrad * z;
                const f4 rz = -(f.Qrad * y + f.Rrad * x);
                f4 c = V * f4{cos_k[0], cos_k[1], cos_k[2], cos_k[3]} + rz;
                f4 n = V * f4{sin_k[0], sin_k[1], sin_k[2], sin_k[3]} + ry * cd_ - rx * sd_ * ls;

                ex[(j - j0) / LANES] = x, ey[(j - j0) / LANES] = y, ez[(j - j0) / LANES] = z;
                add_prop_wash(i, j, nl, x, y, z, discs, n_discs, &c, &n);

                if (v.blown_flap_add_speed > 0.0f && f.blown_flap_engage_rat > 0.0f && f.CONT_prop_mode[0] != 3) {
                    const float add = v.blown_flap_add_speed * f.blown_flap_engage_rat * f.CONT_thro_use[0];
                    for (int k = 0; k < nl; k++) {
                        const int e = j + k;
                        const bool blown_el = v.flap[i][e] || (v.blow_all_controls && (v.ail1[i][e] || v.ail2[i][e] ||
                                                                                       v.elev[i][e] || v.rudd[i][e]));
                        if (blown_el) c[k] += add;
                    }
                }
                const f4 vel = f4_sqrt(c * c + n * n);
                float atan_k[LANES];
                for (int k = 0; k < LANES; k++) atan_k[k] = fltatan2(n[k], c[k]);
                for (int k = 0; k < nl; k++) {
                    const int e = j + k;
                    f.v_el[i][e][0] = vel[k];
                    f.alpha_el[i][e][0] = atan_k[k] * con.radtodeg + f.downwash_deg[i][e];
                    f.del_dir[i][e][0] += f.alpha_el[i][e][0];
                    f.alpha_el[i][e][0] += f.elem_inc_inc[i][e];
                    if (mnw.cyc_out) {
                        CYC_line("   Incidence-change is", f.elem_inc_inc[i][e], 7, 2,
                                 " deg, taking us to an alpha of ");
                        CYC_line("", f.alpha_el[i][e][0], 7, 2, " deg.\n");
                    }
                }
            }
            // The sections a few elements at a time, each as its own.
            sec_lanes_struct lanes[RUNS];
            for (int j = j0; j < j1; j += SEC_LANES) {
                sec_lanes_struct& l = lanes[(j - j0) / SEC_LANES];
                l.n = j1 - j < SEC_LANES ? j1 - j : SEC_LANES;
                for (int q = 0; q < l.n; q++) {
                    const int el = j + q;
                    float al_inc = 0.0f, cl_inc = 0.0f, cd_inc = 0.0f, cm_inc = 0.0f;
                    for (int r = 0; r < n_moved; r++)
                        if (const moved_row& m = moved[r]; m.flag[el])
                            set_con_eff(i, el, m.kind, m.def, &al_inc, &cl_inc, &cd_inc, &cm_inc, m.is_end);
                    f.alpha_el[i][el][0] += al_inc;
                    l.el[q] = el, l.bld[q] = 0;
                    l.modcl[q] = cl_inc, l.modcd[q] = cd_inc, l.modcm[q] = cm_inc;
                }
                SEC_el_forces(pc, i, &l);
            }
            static_assert(SEC_LANES == LANES, "the sections' runs are the flows' runs");
            for (int j = j0; j < j1; j += LANES) {
                const int c = (j - j0) / LANES;
                const sec_lanes_struct& l = lanes[c];
                const f4 Lf = f4_load(l.lift), Df = f4_load(l.drag), Mm = f4_load(l.momt);
                const f4 side_f = -Lf * sd_ * ls, up_f = Lf * cd_;
                const aero_lanes_struct a = FA_turn_aero_lanes(Df, side_f, up_f, ex[c], ey[c], ez[c]);
                const f4 M_el = Mm * cd_, N_el = Mm * sd_ * ls;
                for (int k = 0; k < l.n; k++) {
                    const int e = j + k;
                    f.nrml_force_path[i] += Lf[k];
                    f.axil_force_path[i] += Df[k];
                    f.force_XYZ[i][e][0] = side_f[k];
                    f.force_XYZ[i][e][1] = up_f[k];
                    f.force_XYZ[i][e][2] = Df[k];
                    FA_add_aero_lane(a, k);
                    f.M += M_el[k];
                    f.N -= N_el[k];
                    if (mnw.cyc_out) {
                        CYC_line("   drag=", Df[k], 10, 2, " N aft, lift=");
                        CYC_line("", Lf[k], 10, 2, " N on dihed=");
                        CYC_line("", v.dihednow[i], 7, 2, " deg (");
                        cyc << (v.is_left[i] ? "on left side" : "on right side");
                        CYC_line(") for aft=", Df[k], 10, 2, ", right=");
                        CYC_line("", side_f[k], 10, 2, " N, up=");
                        CYC_line("", up_f[k], 10, 2, " N.\n\n");
                        aero_forcerep("After element:");
                    }

                    // A stalled surface sheds a downwash that pulses.
                    const float g = l.stalled[k] ? fabsf(sinf(10.0f * mnw.totl_time)) : 1.0f;
                    dw[i] += l.cl[k] * v.spec_wash[i] / (float)n_el * g;
                }
            }
        }
    }

    // Downwash for the next sub-step; none at Mach 1 and above. Only the few parts that
    // shed any are visited for each part that may receive it.
    int shedding[20], n_shed = 0;
    for (int k = 8; k <= 27; k++)
        if (dw[k] != 0.0f) shedding[n_shed++] = k;
    for (int i = 8; i <= 27; i++) {
        const int n_el = elements_of(v, i);
        for (int j = 0; j < n_el; j++) f.downwash_deg[i][j] = 0.0f;
        if (!(f.Mach < 1.0f)) continue;
        for (int q = 0; q < n_shed; q++) {
            const int k = shedding[q];
            float shed = 0.0f;      // the turn of k's downwash into i's plane, once per pair
            bool turned = false;
            for (int j = 0; j < n_el; j++) {
                if (!v.in_downwash[i][k][j]) continue;
                if (!turned) shed = dw[k] * cosf((v.dihednow[k] - v.dihednow[i]) * d2r), turned = true;
                f.downwash_deg[i][j] -= shed;
            }
        }
    }

    // The dynamic-pressure centroid of every part, 0 root to 1 tip, and its multiplier
    // (1 inboard of mid-span, falling to 0 at the tip). A part without elements or area
    // has its centroid at the root. A disc's four blade positions go side by side, each
    // its own sums; a surface's one speed fills every lane and its lane 0 is kept.
    static_assert((int)FLT_BLADES == (int)LANES, "a lane per blade position");
    const f4 zero = f4_all(0.0f), one = f4_all(1.0f);
    for (int i = 0; i < VEH_PARTS; i++) {
        if (!present[i]) continue;
        const int n_el = elements_of(v, i);
        const bool disc = i <= 7;
        f4 A = zero, B = zero;
        for (int j = 0; j < n_el; j++) {
            const f4 vb = disc ? f4_load(f.v_el[i][j]) : f4_all(f.v_el[i][j][0]);
            const f4 qv = (vb + 0.001f) * (vb + 0.001f);
            A += v.s[i][j] * qv * ((float)j + 0.5f);
            B += v.s[i][j] * qv;
        }
        const f4 den = (float)n_el * B;
        const i4 some = den > zero;
        const f4 loc = some ? f4_lim(A / (some ? den : one), zero, one) : zero;
        const f4 mult = f4_sqrt(fade_past_half(loc));
        if (disc) {
            f4_store(f.Q_centroid_loc[i], loc);
            f4_store(f.Q_centroid_MULT[i], mult);
        } else {
            f.Q_centroid_loc[i][0] = loc[0];
            f.Q_centroid_MULT[i][0] = mult[0];
        }
    }
}
