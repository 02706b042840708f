// The motion platform's packet, sent every frame, and the blade-element reports drawn
// over the flight view.
#include <cmath>
#include <cstring>
#include "aircraft/acf_parts.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "io/data_sets.h"
#include "io/io_services.h"
#include "io/net.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"

// Floats only, since NET_send turns every 4-byte word of a MOTI or TARN payload into wire order.
// It does so in its own copy, so the values here stay readable after the send.
float motion_dat[7];
float tarnwl_dat[14];

// Both comparisons fail for a NaN, so it comes back unchanged; the limits hold infinities but not
// a NaN.
static float within(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

// A platform moves its rams by these numbers: a broken value goes out as 0 (rest), never
// as a NaN or an infinity that no limit holds.
static void finite_or_rest(float* v, int n)
{
    for (int i = 0; i < n; i++)
        if (!std::isfinite(v[i])) v[i] = 0.0f;
}

// Sends one of two packet layouts to slot 19. NET_re_init has to come first: NET_send raises a
// fatal alert before it, whereas an unused or unresolved slot 19 is just skipped.
void motion_platform()
{
    const flt_struct& f = flt[0];
    const float key = (float)mnw.key_pressed;
    if (!mnw.is_tarnwell) {
        const float m[7] = {f.the, f.psi, f.phi, f.g_side, f.g_nrml, f.g_axil, key};
        memcpy(motion_dat, m, sizeof m);
        finite_or_rest(motion_dat, 7);
        NET_send("MOTI", motion_dat, (int)sizeof motion_dat, 19);
        return;
    }
    // Fades the normal and axial terms in with speed: V_msc 0 gives 0, 2.5 gives 0.5, 5 and above
    // gives 1. The side term is not scaled.
    const float s = within(f.V_msc * 0.2f, 0.0f, 1.0f);
    int moving = 0;
    // One part strictly between its end stops is enough: 0.5 counts as moving, 0.005 does not. The
    // negated tests make a NaN count as moving too.
    for (int g = 67; g <= 69; g++)
        if (!(veh[0].gear_deploy[g] < 0.01f) && !(veh[0].gear_deploy[g] > 0.99f)) moving = 1;
    // The order is the packet layout. Index 9 packs two flags into one number: 0 neither, 1 on the
    // ground, 10 gear moving, 11 both.
    const float t[14] = {-990.0f,
                         f.V_msc * con.msctokts,
                         f.alpha,
                         within(f.Qdot, -30.0f, 30.0f),
                         within(f.Rdot, -30.0f, 30.0f),
                         within(f.Pdot, -30.0f, 30.0f),
                         -f.g_side * con.mtrstoft,
                         f.g_nrml * con.mtrstoft * s,
                         f.g_axil * con.mtrstoft * s,
                         (f.onground_any ? 1.0f : 0.0f) + (moving ? 10.0f : 0.0f),
                         f.the,
                         f.beta,
                         f.phi,
                         key};
    memcpy(tarnwl_dat, t, sizeof t);
    // Has to follow the limits above, which let a NaN through.
    finite_or_rest(tarnwl_dat, 14);
    NET_send("TARN", tarnwl_dat, (int)sizeof tarnwl_dat, 19);
}

namespace {

float rep_y, rep_y_lowest;
int   rep_frame = -1;

void label(const char* s, float y) { OGL_string(42, 289.0f, y, s, 9999.0f, 100); }
void number(float x, float y, float v, int dig, int dec) { OGL_number(42, x, y, v, dig, dec, 101); }

} // namespace

// Draws one block per fitted part, moving rep_y downward, so calls under the same cntr_FM value
// continue below each other.
void part_rep(int group)
{
    if (group < 0 || group > 2) return;
    dset_drawn++;
    if (rep_frame < 0 || mnw.cntr_FM != rep_frame) {
        rep_y = mnw.y_off + 735.0f;
        if (rep_frame < 0) rep_y_lowest = rep_y;
        rep_frame = mnw.cntr_FM;
    }
    // The panel goes down before its text, when the new bottom is not yet known, so it uses the
    // bottom left by the previous drawing.
    OGL_grayrect(287.0f, rep_y_lowest - 2.0f, 737.0f, rep_y + 9.0f, 0.5f);
    const int first = group == 0 ? 0 : group == 1 ? 8 : 16;
    const int last = group == 0 ? 7 : group == 1 ? 15 : 19;
    const int prop = group == 0;
    const flt_struct& f = flt[0];
    for (int i = first; i <= last; i++) {
        if (!have_this_part(0, i, 6)) continue;
        // The element count comes from the aircraft file: it indexes the tables only within them.
        const int n = veh[0].els[i] < 0 ? 0 : veh[0].els[i] > VEH_ELS ? VEH_ELS : veh[0].els[i];
        // A reference, so each step down also moves the shared rep_y.
        float& y = rep_y;
        // Steps down before writing, so the numbers that follow a call land on its row.
        const auto line = [&y](const char* s) {
            y -= 10.0f;
            label(s, y);
        };
        label(mnw.text[820 + i], y);
        if (prop) OGL_string(42, 361.0f, y, "(blade at 12 O'Clock looking along direction of thrust)", 9999.0f, 100);
        line("Element:");
        // Values start at 388 + 36j; the one-digit heading sits 18 further right, over its column:
        // element 2 has its heading at 478, its values at 460.
        for (int j = 0; j < n; j++) number(406.0f + 36.0f * (float)j, y, (float)j, 1, 0);
        line("V (KTAS)");
        for (int j = 0; j < n; j++) number(388.0f + 36.0f * (float)j, y, f.v_el[i][j][0] * con.msctokts, 4, 0);
        line("Alpha (deg)");
        for (int j = 0; j < n; j++) number(388.0f + 36.0f * (float)j, y, f.alpha_el[i][j][0], 4, 1);
        line("Flow Dir (deg)");
        for (int j = 0; j < n; j++) number(388.0f + 36.0f * (float)j, y, f.del_dir[i][j][0], 4, 1);
        if (!prop) {
            line("Downwash (deg)");
            for (int j = 0; j < n; j++) number(388.0f + 36.0f * (float)j, y, f.downwash_deg[i][j], 4, 1);
            line("Propwash (part)");
            for (int j = 0; j < n; j++) number(394.0f + 36.0f * (float)j, y, f.propwash_rat[i][j], 3, 2);
            line("Q center (span)");
            number(388.0f, y, f.Q_centroid_loc[i][0], 4, 3);
        } else {
            line("Propwash (KTAS)");
            for (int j = 0; j < n; j++) number(394.0f + 36.0f * (float)j, y, f.RING_DVinc[i][j] * con.msctokts, 3, 0);
            line("Tip Speed (Mach)");
            // The outermost element stands for the tip; without the n > 0 test an empty part would
            // read element -1.
            for (int c = 0; c < 4 && n > 0; c++)
                number(388.0f + 36.0f * (float)c, y, con.lcl_a > 0.0f ? f.v_el[i][n - 1][c] / con.lcl_a : 0.0f, 4, 3);
            OGL_string(42, 540.0f, y, "(data at 4 clock positions)", 9999.0f, 100);
            line("Q center (span)");
            for (int c = 0; c < 4; c++) number(388.0f + 36.0f * (float)c, y, f.Q_centroid_loc[i][c], 4, 3);
        }
        // Taken before the gap, so the panel ends at the last text row.
        rep_y_lowest = y;
        y -= 20.0f;
    }
}
