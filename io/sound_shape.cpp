// The per-frame shaping of the looping sounds of the user's aircraft: engines and
// propellers by their speed, the reverser and afterburner, rolling and skidding, wind,
// rain and hail; in an outside view faded with distance and shifted by the viewpoint's
// motion (first-order Doppler).
#include <cmath>
#include <cstring>

#include "aircraft/acf_parts.h"
#include "io/sound.h"
#include "io/sound_shape.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/random.h"
#include "shell/shared_records.h"

namespace {

// Memories of the earlier frames.
struct {
    // False until one frame has been measured; otherwise the first frame would take the whole
    // distance from 0 as movement, 500 m in 0.05 s reading as 10,000 m/s.
    bool  have_d;               // the distance of an earlier frame is known
    float last_d;               // m
    float pitch_fac = 1.0f;     // the reverser's wobble, pitch and volume
    float vol_fac = 1.0f;
    float pitch_inc, vol_inc;
    float next_change;          // totl_time of the next wobble step
} mem;

// A reference speed of 0 yields a ratio of 0 instead of an infinite pitch.
float safe_div(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

// The offset of the start-up detune of engine i at t s after the flight started.
float spread_of(int i, float t)
{
    // Each ramp reaches 1 at 5 s, so nothing jumps here. At t = 0 engines 0 to 3 stand at 0.6,
    // 0.8, 1.2 and 1.4, and engines 4 to 7 repeat them; at 2.5 s engine 0 is at 0.8.
    if (t >= 5.0f) return 1.0f;
    switch (i % 4) {
    case 0: return 1.0f + fltlim(0.08f * t - 0.4f, -0.4f, 0.0f);
    case 1: return 1.0f + fltlim(0.04f * t - 0.2f, -0.2f, 0.0f);
    case 2: return 1.0f + fltlim(0.2f - 0.04f * t, 0.0f, 0.2f);
    default: return 1.0f + fltlim(0.4f - 0.08f * t, 0.0f, 0.4f);
    }
}

void put(sound_shape_struct& sh, int s, float frq, float vol)
{
    sh.frq[s] = frq;
    sh.vol[s] = vol;
    sh.shaped[s] = 1;
}

bool soft_surface(int tex) { return tex < 50 || tex == 164 || tex == 165 || tex == 166 || tex == 170 || tex == 171; }

}  // namespace

void SOUND_shape_forget()
{
    // Assigning {} brings back the 1.0 initialisers of the two wobble factors, which filling with
    // zeros would not.
    mem = {};
}

void SOUND_shape(sound_shape_struct& sh)
{
    memset(&sh, 0, sizeof sh);
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float prd = mnw.prd_FM;

    const double dx = ren.view_xyz[0] - f.dob_x, dy = ren.view_xyz[1] - f.dob_y, dz = ren.view_xyz[2] - f.dob_z;
    sh.d_m = (float)sqrt(dx * dx + dy * dy + dz * dz);
    // Falling from 100 m to 98 m in 0.05 s gives -40 m/s. A frame of zero length gives 0 rather
    // than a division by zero.
    sh.closing_mps = mem.have_d && prd > 0.0f ? (sh.d_m - mem.last_d) / prd : 0.0f;
    mem.last_d = sh.d_m;
    mem.have_d = true;

    // The reverser's roar wobbles in pitch and level in random steps of 0.1 to 0.2 s.
    if (mnw.totl_time > mem.next_change) {
        mem.next_change = mnw.totl_time + 0.1f + 0.1f * (float)RAND_draw() / (float)SV_RAND_MAX;
        const float r = (float)RAND_draw() / (float)SV_RAND_MAX;
        // One draw serves both, between -0.15 and 0.15, so pitch and level move together.
        mem.pitch_inc = mem.vol_inc = 0.3f * r - 0.15f;
    }
    // The increment is added every frame until the next draw, while a share prd pulls the factor
    // back towards 1: from 1.0 with increment 0.1 and prd 0.05 it becomes 0.95 * 1.1 + 0.05 =
    // 1.095.
    mem.pitch_fac = (1.0f - prd) * (mem.pitch_fac + mem.pitch_inc) + prd * 1.0f;
    mem.vol_fac = (1.0f - prd) * (mem.vol_fac + mem.vol_inc) + prd * 1.0f;

    sh.dist_fac = 1.0f;
    sh.doppler = 1.0f;
    if (ren.view_is_external) {
        // Squared below: 500 m leaves a quarter of the level, 1000 m and beyond nothing.
        const float fade = fltlim(1.0f - 0.001f * sh.d_m, 0.0f, 1.0f);
        sh.dist_fac = fade * fade;
        // Receding at a tenth of lcl_a gives 0.9, approaching at the same speed 1.1. The limit of
        // 0.999 keeps the factor above zero.
        sh.doppler = 1.0f - (con.lcl_a > 0.0f ? fltlim(sh.closing_mps / con.lcl_a, -0.999f, 0.999f) : 0.0f);
    }
    const float dist = sh.dist_fac, dop = sh.doppler;

    const float eng_ref = v.snd_rpm_eng * con.rpmtorsc, prp_ref = v.snd_rpm_prp * con.rpmtorsc;
    for (int i = 0; i < 8; i++) {
        const float eng_vol = f.fail_stat[58 + i] == 6 ? 0.0f : dist;
        const float s = sh.spread[i] = spread_of(i, mnw.miss_time);
        if (have_this_part(0, i, 6)) {
            const float p = safe_div(fabsf(f.POINT_tac_rad[i] * safe_div(v.prop_gear_rat[i], v.prop_gear_rat[0])), prp_ref);
            put(sh, 8 + i, p * dop * s, p * eng_vol);
        }
        if (have_this_part(0, i, 0)) {
            // Volume is a + b * thrust + c * r, the weights summing to 1 for each listed type, so
            // full thrust at reference speed gives full level. Type 0 at r = 0.25 and thrust 0.5
            // gets 0.6 + 0.1 + 0.05 = 0.75 and, by the root, half pitch. Another type is put at
            // zero.
            float r = 0.0f, a = 0.0f, b = 0.0f, c = 0.0f;
            switch (v.engn_type[i]) {
            case 0: case 1: r = fabsf(safe_div(f.ENGN_tacrad[i], eng_ref)); a = 0.6f; b = 0.2f; c = 0.2f; break;
            case 2: case 8: r = fabsf(safe_div(f.ENGN_N1_[i], v.snd_n1)); a = 0.6f; b = 0.2f; c = 0.2f; break;
            case 3: r = fabsf(safe_div(f.ENGN_tacrad[i], eng_ref)); b = 1.0f; break;
            case 4: case 5: r = fabsf(safe_div(f.ENGN_N1_[i], v.snd_n1)); a = 0.8f; b = 0.1f; c = 0.1f; break;
            case 6: case 7: r = fabsf(safe_div(f.ENGN_N1_[i], v.snd_n1)); b = 1.0f; break;
            default: break;
            }
            const float thrust = fabsf(f.CONT_thro_use[i] * f.ENGN_burning_rat[i]);
            put(sh, i, dop * sqrtf(r) * s, (a + b * thrust + c * r) * eng_vol);
        }
    }

    float rev_p = 0, rev_v = 0, ab_p = 0, ab_v = 0;
    // Each engine adds a 1/n_eng share: one of two engines reversing gives half the pitch and
    // level. With no engines the loop is skipped, so nothing divides by 0.
    const int n_eng = intlim(v.num_engines, 0, 8);
    for (int i = 0; i < n_eng; i++) {
        if (!have_this_part(0, i, 0) || !en_is_jet(0, i) || !f.ENGN_burning_fuel[i]) continue;
        if (f.CONT_prop_mode[i] == 3) {
            const float n = f.ENGN_N1_[i] * 0.01f;
            const float thrust = fabsf(f.CONT_thro_use[i] * f.ENGN_burning_rat[i]);
            rev_p += dop * sqrtf(fmaxf(n, 0.0f)) * mem.pitch_fac / n_eng;
            rev_v += ((thrust * 0.5f + n * 0.5f) * 0.9f + 0.1f) * dist * mem.vol_fac / n_eng;
        }
        if (f.ENGN_burner_on[i]) {
            ab_p += dop / n_eng;
            ab_v += dist / n_eng;
        }
    }
    if (set.jato_on || mnw.totl_time < f.rocket_timeout) {
        ab_p = dop;
        ab_v = dist;
    }
    // Both are put even when zero, since SOUND_apply_shape stops a slot only if it is marked as
    // shaped.
    put(sh, 25, rev_p, rev_v);
    put(sh, 24, ab_p, ab_v);

    float g = 0.0f;
    if (f.onground_any) g = sqrtf(fmaxf(f.V_msc * con.msctokts / 90.0f, 0.0f));
    const bool soft = f.onground_any && soft_surface(env.surf_tex);
    // Both rolling slots are set every frame, so crossing from one surface to the other silences
    // the one just left.
    put(sh, 30, soft ? 0.0f : g, soft ? 0.0f : g);
    put(sh, 31, soft ? g : 0.0f, soft ? g : 0.0f);

    float skid = 0.0f, touching = 0.0f;
    for (int part = 67; part <= 71; part++) {
        if (!have_this_part(0, part, 0) || v.gear_type[part] == 1 || f.tire_vrt_def_veh[part] <= 0.0f) continue;
        touching = 1.0f;
        skid = fltlim(skid + f.tire_skid_rat[part], 0.0f, 1.0f);
    }
    put(sh, atm.rway_fric_code == 0 ? 32 : 33, (skid * 0.2f + 0.8f) * dop * touching, skid * dist * touching);

    // At snd_kias w is 1; gear beyond 0.01 raises it to 1.2, and the level, which goes by the
    // square, to 1.44.
    const float w = fabsf(safe_div(f.AV_sig_kts, v.snd_kias)) * (v.gear_deploy[67] > 0.01f ? 1.2f : 1.0f);
    put(sh, 26, w * dop, dist * w * w);

    const float kts = f.V_msc * con.msctokts;
    // Runs from 0.5 at rest to 2 at Vne; with no Vne given, 1.25 is the value at half of it.
    const float k = v.Vne_kts == 0.0f ? 1.25f : kts * 1.5f / v.Vne_kts + 0.5f;
    if (atm.rain_rat_amb > 0.01f) put(sh, 27, atm.rain_rat_amb * (f.V_msc * 0.005f + 0.5f), atm.rain_rat_amb * k * dist);
    if (atm.hail_rat_amb > 0.01f) put(sh, 28, atm.hail_rat_amb * (f.V_msc * 0.01f + 0.5f), atm.hail_rat_amb * k * dist);
}

void SOUND_apply_shape(const sound_shape_struct& sh)
{
    for (int s = 0; s < SHAPED_SLOTS; s++) {
        if (!sh.shaped[s]) continue;
        if (s == 24 || s == 25) {   // started and stopped by their level
            if (sh.frq[s] <= 0.01f || sh.vol[s] <= 0.01f) {
                if (snd.buffer_playing[s]) SOUND_stop_buffer(s);
                continue;
            }
            // Started silent at first, because SOUND_set_frq_vol below acts only on a slot that is
            // already playing.
            if (!snd.buffer_playing[s]) SOUND_play_buffer(s, 1.0f, 0.0f);
        }
        SOUND_set_frq_vol(s, sh.frq[s], sh.vol[s]);
    }
}
