// Downwash and prop wash: which elements fly in the downwash of which forward surface
// and how strong it is, and the rings of each disc over which its wash is spread.
#include <cmath>
#include "aircraft/acf_parts.h"
#include "aircraft/plane_build.h"
#include "aircraft/plane_build_private.h"
#include "shell/in_line.h"

// ---- prop-wash rings ----

void PLN_disc_rings(int p, int i)
{
    // Stores the area of each ring swept by a blade element and the whole disc area. Radii come
    // from the swept blade, so a swept blade covers a smaller disc than its length suggests.
    veh_struct& v = veh[p];
    const int n = PLN_els_of(v, i);
    auto X = [&](float x) { return get_el_base_loc(p, i, x, 'X'); };   // along the swept blade
    if (p == 0)
        cyc << "The " << PLN_part_name(i) << " DISC AREA is broken down into rings for propwash distribution as follows:\n";
    for (int e = 0; e < n; e++) {
        const float ro = X((float)(e + 1)), ri = X((float)e);
        // A ring between radii of 0.5 m and 1 m has pi * (1 - 0.25) = 2.36 square meters. Each
        // ring starts at the radius where the one before it ended, so the rings add up to
        // discarea.
        v.ringarea[i][e] = con.pi * ro * ro - con.pi * ri * ri;
        if (p != 0) continue;
        cyc << "   element number ";
        PLN_num((float)(e + 1), 2, 0) << " (lat arm=";
        PLN_num(X(e + 0.5f), 7, 2) << " mtrs):   ring area=";
        PLN_num(v.ringarea[i][e], 8, 3) << " square meters.\n";
    }
    const float r = X((float)n);
    v.discarea[i] = con.pi * r * r;
    if (p == 0) {
        cyc << "                                         TOTAL DISC AREA=";
        PLN_num(v.discarea[i], 8, 3) << " square meters.\n\n";
    }
}

// ---- the downwash map ----

static bool flat_surface(int p, int k)
{
    return have_this_part(p, k, 6) && fabsf(veh[p].dihed1[k]) < 45.0f;   // fins neither give nor take
}

// Tests each ordered pair: w is the surface that receives the wash, k the one that makes it. Flags
// are kept per element of w, so a wide tail behind a narrow wing can be washed over part of its
// span.
static void map_downwash(int p)
{
    veh_struct& v = veh[p];
    for (int w = 8; w <= 27; w++) {
        if (!flat_surface(p, w)) continue;
        for (int k = 8; k <= 27; k++) {
            if (k == w || !flat_surface(p, k)) continue;
            // Z grows aft, so the washer must have the smaller Zarm. Two surfaces at the same
            // station do not wash each other.
            if (!(v.Zarm[k] < v.Zarm[w])) continue;                          // the washer is ahead
            if (!(fabsf(v.dihednow[k] - v.dihednow[w]) < 45.0f)) continue;
            if (v.lat_sign[k] != v.lat_sign[w]) continue;                    // same side only
            // r and t are the lateral distances of the washer's root and tip from the centre line,
            // and a is the middle of a washee element. With a washer from 0.5 m to 5 m, elements
            // centred at 1 m and 3 m are marked and one at 5.5 m is not.
            const float r = fabsf(get_el_base_loc(p, k, 0.0f, 'X'));
            const float t = fabsf(get_el_base_loc(p, k, (float)PLN_els_of(v, k), 'X'));
            for (int e = 0; e < PLN_els_of(v, w); e++) {
                const float a = fabsf(get_el_base_loc(p, w, e + 0.5f, 'X'));
                if (r <= a && a <= t) v.in_downwash[w][k][e] = 1;           // only ever set
            }
        }
    }
}

// Prints one row per pair of surfaces, from the left tip to the fuselage and out to the right tip.
// It reads the flags, so map_downwash must have run.
static void downwash_table(int p)
{
    const veh_struct& v = veh[p];
    static const char* const marks[6] = {"W1", "W2", "W3", "W4", "HS", "VS"};
    cyc << "DOWNWASH SITUATION:  W1=wing 1\n"
           "                     W2=wing 2\n"
           "                     W3=wing 3\n"
           "                     HS=horiz stab (additional 'misc' wings not shown, though they are calculated)\n\n";
    // Prints one element: a mark for each washer that reaches it and dashes for the others. An
    // element beyond the count becomes 12 blanks, the width of six two-letter marks, which keeps
    // the columns aligned.
    auto cell = [&](int w, int side, int e, int els) {
        cyc << " ";
        if (e >= els) {
            cyc << "            ";
        } else {
            // Washers are looked up on the same side as the washee: HS is m = 4, so part 16 for
            // side 0 and part 17 for side 1.
            for (int m = 0; m < 6; m++) cyc << (v.in_downwash[w][8 + 2 * m + side][e] ? marks[m] : "--");
        }
        cyc << " ";
    };
    for (int w = 8; w <= 26; w += 2) {
        if (!have_this_part(p, w, 6)) continue;
        const int els = intlim(v.els[w], 0, VEH_ELS);   // the right side is blanked by the left's count too
        cyc << PLN_part_name(w) << ": ";
        for (int e = 9; e >= 0; e--) cell(w, 0, e, els);
        cyc << "FUSE";
        for (int e = 0; e <= 9; e++) cell(w + 1, 1, e, els);
        cyc << "\n";
    }
    cyc << "\n";
}

static void strengths(int p)
{
    veh_struct& v = veh[p];
    for (int w = 8; w <= 27; w++)
        for (int k = 8; k <= 27; k++) {
            bool washed = false;
            // One flagged element is enough for the pair to be worked out, and a flag that was set
            // before map_downwash ran counts as well.
            for (int e = 0; e < intlim(v.els[w], 0, VEH_ELS); e++) washed = washed || v.in_downwash[w][k][e];
            if (!washed) continue;
            // Separations are measured in the washer's semi-spans after joining. The floor keeps
            // the two divisions below finite.
            const float span = v.semilen_JND[k] > 0.01f ? v.semilen_JND[k] : 0.01f;   // a washer without span
            const float h = fabsf(v.Yarm[w] - v.Yarm[k]) / span;
            const float l = fabsf(v.Zarm[w] - v.Zarm[k]) / span;
            // Degrees of downwash per unit of lift coefficient. Wash is stronger close behind the
            // washer, level with it, and for low aspect ratio and pointed tips. With l = 1.6, h =
            // 0, AR = 9 and TR = 0.5 the terms are 4.1 + 0 + 0 + 0 = 4.1.
            v.spec_wash[k] = interp(0.6f, 5.1f, 1.6f, 4.1f, l) + interp(0.0f, 0.0f, 0.6f, -3.2f, h) +
                             interp(6.0f, 2.0f, 12.0f, -2.0f, v.AR[k]) + interp(0.0f, 1.1f, 1.0f, -1.1f, v.TR[k]);
            // Root chords of 2 m and 1 m count as overlapping when the surfaces lie less than 3 m
            // apart along Z; 4.1 then becomes 2.05.
            const bool overlap = fabsf(v.Zarm[w] - v.Zarm[k]) < fabsf(v.Croot[w] + v.Croot[k]);
            if (overlap) v.spec_wash[k] *= 0.5f;
            if (overlap) {
                cyc << "The root chord of the " << PLN_part_name(k) << " and the " << PLN_part_name(w) << " overlap,\n";
                cyc << "so the downwash is halved from the " << PLN_part_name(k) << " onto the " << PLN_part_name(w)
                    << ".\n\n";
            }
            cyc << "Based on the " << PLN_part_name(k) << " AR of ";
            PLN_num(v.AR[k], 7, 4) << ",\n";
            cyc << "                         TR of ";
            PLN_num(v.TR[k], 7, 4) << ",\n";
            cyc << "                         long-separation of ";
            PLN_num(l, 7, 4) << " semi-spans, (z washer=";
            PLN_num(v.Zarm[k], 7, 2) << ", z washee=";
            PLN_num(v.Zarm[w], 7, 2) << ", semilen washer=";
            PLN_num(v.semilen_JND[k], 7, 2) << ")\n";
            cyc << "                     and vert-separation of ";
            PLN_num(h, 7, 4) << " semi-spans, (y washer=";
            PLN_num(v.Yarm[k], 7, 2) << ", y washee=";
            PLN_num(v.Yarm[w], 7, 2) << ", semilen washer=";
            PLN_num(v.semilen_JND[k], 7, 2) << ")\n";
            cyc << "the downwash of the " << PLN_part_name(k) << " on the " << PLN_part_name(w) << " will be ";
            PLN_num(v.spec_wash[k], 7, 2) << " deg per coefficient of lift\n";
            // The cosine of sweep is only announced here; spec_wash does not contain it, so
            // whatever uses the figure has to apply it.
            cyc << "TIMES THE COSINE of the " << PLN_part_name(k) << " sweep.\n\n";
        }
}

void PLN_downwash(int p)
{
    // The map comes first because the table and the strengths both read its flags. It is made for
    // every slot.
    map_downwash(p);
    if (p != 0) return;   // other slots keep the strengths of their files
    downwash_table(p);
    strengths(p);
}
