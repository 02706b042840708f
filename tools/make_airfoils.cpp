// Writes our airfoil set (.afl, version 700) into the folder given as the only
// argument. Each airfoil is a parameter set of our own, chosen to match the
// published section data of a classic public section at one Reynolds number;
// the tables come from the same generator the editors use.
//
// Published values the parameters approximate (Abbott & von Doenhoff, "Theory of Wing
// Sections", 1959, appendix IV; NACA Report 824, 1945; NACA Report 586, 1937):
//   symmetric 12 %  (like NACA 0012): a0 0.106-0.108/deg, cl_max 1.45 (Re 3M), 1.6 (Re 9M),
//                                     cd_min 0.0060 (3M), 0.0054 (9M)
//   cambered 12 %   (like NACA 2412): alpha_L0 -2.1 deg, a0 0.105-0.107/deg, cl_max 1.58 (Re 3.1M),
//                                     1.72 (Re 8.9M), cd_min 0.0062 / 0.0058, cm_c/4 -0.045
//   thin 9 %        (like NACA 0009): a0 0.107-0.109/deg, cl_max 1.10 (Re 1M), 1.25 (Re 3M)
//   propeller 11.7 % (like the Clark Y): alpha_L0 about -3.5 deg, cl_max 1.30 (Re 0.5M), 1.42 (Re 2M)
//
// The wing's root and outer panel differ as the class's do, so that its stall starts at
// the root and stays there. The root section ("strip") follows the cambered section's
// curve to 1.5 deg short of its peak (1.56 at 14.5 deg, 1.69 at 15.5), where a stall
// strip on its leading edge breaks the flow at once: the lift falls by 0.85 and stays
// flat past the break, so an element past it adds no roll of its own as the wing rocks,
// and the root sheds far less downwash onto the tail: the nose drops. The outer panel's
// ("cuffed", a drooped leading edge) keeps the cambered section's slope to 17 deg and
// peaks at 20 deg: at full aft yoke, clean, the tip is read near 17 deg, still on the
// slope, so the ailerons' part of the wing damps the roll that the turn of a centred
// ball feeds. Bent over from 14 deg it damped half as much, and 2 deg of bank at full
// aft grew to 30-60 deg in 10 s. Its break, too, is a drop onto a flat top, which the
// flapped elements sit past; the root's deeper drop keeps the full-flap stall's break,
// which the longer slope outboard would otherwise fill in.
//
// The propeller sections' drag grows with the fourth power of the angle from minimum
// drag (0.025 and 0.022 at 10 deg off it), so past the stall, either side, it rises as a
// stalled section's does: about 0.25 at 20 deg, as 12 % sections measure past their
// stall (Sheldahl & Klimas, SAND80-2114, 1981); beyond 20 deg the table's flat plate
// grows it toward the broadside plate's, as Viterna & Corrigan's post-stall model
// (1981) does. A static propeller's inner blade and a windmilling blade run there; with
// the square law their drag stayed a fifth of that.
#include <cstdio>
#include <cstring>
#include <string>

#include "aircraft/airfoil.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"

// The tool runs without the shell's frame.
void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

struct foil_def {
    const char* file;
    float re_num, t_rat, mach_div, clM, clB, almin, almax;
    float Llinrange, Lpow, Lstall, Ldrop1, Lpowstl, Ldrop2;
    float Dmin, DminCL, Dal10, Dpow;
    float cmal2, cmal3, cm1, cm2, cm3, cm4;
};

// Lpow is chosen so the bend meets the linear range without a kink:
// Lpow = clM * (almax - Llinrange) / (Lstall - clB - clM * Llinrange).
static const foil_def foils[] = {
    // file                          Re    t/c   Mdiv  clM    clB    almin  almax  lin  Lpow   Lstall drop1 powstl drop2 Dmin    DminCL Dal10   Dpow cmal2 cmal3 cm1    cm2    cm3    cm4
    {"Symmetric 12 Re3M.afl",        3.0f, .12f, .74f, .106f, 0.00f, -15.f, 15.f, 10.f, 1.359f, 1.45f, .15f, 1.0f, .35f, .0060f, 0.00f, .0115f, 2.5f, -14.f, 14.f, .040f, .000f, .000f, -.040f},
    {"Symmetric 12 Re9M.afl",        9.0f, .12f, .74f, .108f, 0.00f, -16.f, 16.f, 10.f, 1.246f, 1.60f, .15f, 1.0f, .35f, .0054f, 0.00f, .0100f, 2.5f, -14.f, 14.f, .040f, .000f, .000f, -.040f},
    {"Cambered 12 Re3M.afl",         3.1f, .12f, .70f, .105f, 0.22f, -15.f, 16.f, 10.f, 2.032f, 1.58f, .12f, 1.0f, .40f, .0062f, 0.15f, .0135f, 2.5f, -12.f, 14.f, -.060f, -.045f, -.040f, -.090f},
    {"Cambered 12 Re9M.afl",         8.9f, .12f, .70f, .107f, .224f, -16.f, 17.f, 10.f, 1.758f, 1.72f, .12f, 1.0f, .40f, .0058f, 0.15f, .0120f, 2.5f, -12.f, 14.f, -.060f, -.045f, -.040f, -.090f},
    {"Cambered 12 strip Re3M.afl",   3.1f, .12f, .70f, .105f, 0.22f, -15.f, 14.5f, 10.f, 1.629f, 1.56f, .85f, 1.0f, .00f, .0062f, 0.15f, .0135f, 2.5f, -12.f, 14.f, -.060f, -.045f, -.040f, -.090f},
    {"Cambered 12 strip Re9M.afl",   8.9f, .12f, .70f, .107f, .224f, -16.f, 15.5f, 10.f, 1.486f, 1.69f, .85f, 1.0f, .00f, .0058f, 0.15f, .0120f, 2.5f, -12.f, 14.f, -.060f, -.045f, -.040f, -.090f},
    {"Cambered 12 cuffed Re3M.afl",  3.1f, .12f, .70f, .105f, 0.22f, -15.f, 20.0f, 17.f, 3.316f, 2.10f, .55f, 1.0f, .00f, .0062f, 0.15f, .0135f, 2.5f, -12.f, 14.f, -.060f, -.045f, -.040f, -.090f},
    {"Cambered 12 cuffed Re9M.afl",  8.9f, .12f, .70f, .107f, .224f, -16.f, 20.2f, 17.f, 3.530f, 2.14f, .55f, 1.0f, .00f, .0058f, 0.15f, .0120f, 2.5f, -12.f, 14.f, -.060f, -.045f, -.040f, -.090f},
    {"Tail thin 9 Re1M.afl",         1.0f, .09f, .78f, .107f, 0.00f, -12.f, 12.f,  8.f, 1.754f, 1.10f, .12f, 1.0f, .30f, .0065f, 0.00f, .0130f, 2.3f, -11.f, 11.f, .030f, .000f, .000f, -.030f},
    {"Tail thin 9 Re3M.afl",         3.0f, .09f, .78f, .109f, 0.00f, -13.f, 13.f,  9.f, 1.621f, 1.25f, .12f, 1.0f, .30f, .0056f, 0.00f, .0115f, 2.3f, -12.f, 12.f, .030f, .000f, .000f, -.030f},
    {"NACA 0009 (symmetrical).afl",  3.0f, .09f, .78f, .109f, 0.00f, -13.f, 13.f,  9.f, 1.621f, 1.25f, .12f, 1.0f, .30f, .0056f, 0.00f, .0115f, 2.3f, -12.f, 12.f, .030f, .000f, .000f, -.030f},
    // The editor's new aircraft: its propellers and wings (its tails take NACA 0009 above).
    {"NACA 2412 (popular).afl",      3.1f, .12f, .70f, .105f, 0.22f, -15.f, 16.f, 10.f, 2.032f, 1.58f, .12f, 1.0f, .40f, .0062f, 0.15f, .0135f, 2.5f, -12.f, 14.f, -.060f, -.045f, -.040f, -.090f},
    {"Clark-Y (good propeller).afl", 2.0f, .117f, .68f, .102f, 0.36f, -11.f, 15.f,  8.f, 2.926f, 1.42f, .15f, 1.0f, .35f, .0080f, 0.35f, .0220f, 4.0f, -8.f, 12.f, -.050f, -.080f, -.080f, -.100f},
    {"Propeller 12 Re0.5M.afl",      0.5f, .117f, .68f, .098f, 0.34f, -10.f, 14.f,  8.f, 3.341f, 1.30f, .15f, 1.0f, .35f, .0095f, 0.35f, .0250f, 4.0f, -8.f, 12.f, -.050f, -.080f, -.080f, -.100f},
    {"Propeller 12 Re2M.afl",        2.0f, .117f, .68f, .102f, 0.36f, -11.f, 15.f,  8.f, 2.926f, 1.42f, .15f, 1.0f, .35f, .0080f, 0.35f, .0220f, 4.0f, -8.f, 12.f, -.050f, -.080f, -.080f, -.100f},
};

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_airfoils <output folder>\n");
        return 2;
    }
    CON_set_defaults();
    for (const foil_def& f : foils) {
        static airfoil_struct a;
        memset(&a, 0, sizeof a);
        a.re_num[0][0] = f.re_num;
        a.t_rat[0] = f.t_rat;
        a.mach_div[0] = f.mach_div;
        a.clM[0][0] = f.clM;
        a.clB[0][0] = f.clB;
        a.almin[0][0] = f.almin;
        a.almax[0][0] = f.almax;
        a.Llinrange = f.Llinrange;
        a.Lpow = f.Lpow;
        a.Lstall = f.Lstall;
        a.Ldrop1 = f.Ldrop1;
        a.Lpowstl = f.Lpowstl;
        a.Ldrop2 = f.Ldrop2;
        a.Dmin = f.Dmin;
        a.DminCL = f.DminCL;
        a.Dal10 = f.Dal10;
        a.Dpow = f.Dpow;
        a.cmal2 = f.cmal2;
        a.cmal3 = f.cmal3;
        a.cm1 = f.cm1;
        a.cm2 = f.cm2;
        a.cm3 = f.cm3;
        a.cm4 = f.cm4;
        if (!AFL_make_tables(&a, 0, 0)) {
            fprintf(stderr, "make_airfoils: %s has parameters that give no usable table\n", f.file);
            return 1;
        }
        char path[500];
        if (snprintf(path, sizeof path, "%s/%s", argv[1], f.file) >= (int)sizeof path) {
            fprintf(stderr, "make_airfoils: output folder path too long\n");
            return 1;
        }
        if (IO_afl(1, &a, 0, 0, path) != 700) {
            fprintf(stderr, "make_airfoils: could not write %s\n", path);
            return 1;
        }
    }
    return 0;
}
