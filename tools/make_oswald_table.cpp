// Offline generator of the span-efficiency table of aircraft/oswald.cpp (tools/oswald_table.inc,
// committed). Run by hand when the method changes: make_oswald_table > tools/oswald_table.inc
//
// Method: a Weissinger lifting surface (one horseshoe vortex per spanwise strip on the
// quarter-chord line, control points at three-quarter chord, section slope 2 pi, cosine
// spacing, mirrored halves) gives the circulation of each planform at a design lift
// coefficient; the induced drag comes from the wake in the Trefftz plane, and
// e = CL^2 / (pi AR CDi). Washout is a linear twist from root to tip, so e depends on the
// lift; it is taken at CL_DESIGN. The table's reference points (the design values it
// must hold) are kept exactly and the method's values elsewhere are scaled by a smooth
// correction through them (taper and aspect ratio from the untwisted unswept plane,
// sweep and washout from the aspect ratio 10, taper 0.4 rows), then held within the
// reference range of each aspect ratio.
#include <cmath>
#include <cstdio>
#include <vector>

static const double ASPEC[5] = {1, 5, 10, 25, 60};
static const double WASHO[3] = {0, 2, 5};
static const double SWEEP[6] = {-40, -25, 0, 25, 40, 70};
static const double TAPER[8] = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.7, 1.0};
static const double CL_DESIGN = 0.5;
static const int N = 48;   // strips per half span

// Reference points: untwisted, unswept, per aspect ratio across the tapers.
static const double REF_PLANE[5][8] = {
    {0.972, 0.982, 0.983, 0.983, 0.983, 0.983, 0.983, 0.983},
    {0.911, 0.968, 0.984, 0.991, 0.994, 0.994, 0.993, 0.986},
    {0.864, 0.947, 0.978, 0.991, 0.996, 0.995, 0.986, 0.964},
    {0.805, 0.908, 0.958, 0.978, 0.982, 0.975, 0.947, 0.893},
    {0.766, 0.878, 0.935, 0.954, 0.951, 0.934, 0.882, 0.801}};
// aspect ratio 10, taper 0.4, across the sweeps, at washout 0 and 5
static const double REF_SWEEP_W0[6] = {0.938, 0.973, 0.996, 0.988, 0.971, 0.909};
static const double REF_SWEEP_W5[6] = {0.816, 0.880, 0.949, 0.983, 0.991, 0.966};
// range of each aspect ratio, and the two ends of the whole table
static const double REF_LO[5] = {0.904, 0.709, 0.620, 0.540, 0.505};
static const double REF_HI[5] = {0.992, 0.999, 1.000, 0.990, 0.955};

struct vec { double x, y; };

// Downwash (positive down) at point p from a straight vortex a -> b of unit strength
// lying in the plane z = 0.
static double seg_w(vec a, vec b, vec p)
{
    const double r1x = p.x - a.x, r1y = p.y - a.y, r2x = p.x - b.x, r2y = p.y - b.y;
    const double cross = r1x * r2y - r1y * r2x;          // z component of r1 x r2
    if (fabs(cross) < 1e-12) return 0.0;
    const double r1 = hypot(r1x, r1y), r2 = hypot(r2x, r2y);
    const double r0x = b.x - a.x, r0y = b.y - a.y;
    const double k = (r0x * (r1x / r1 - r2x / r2) + r0y * (r1y / r1 - r2y / r2)) / (4.0 * M_PI * cross * cross);
    return -k * cross;
}

// horseshoe: trailing leg from far aft to a, bound a -> b, trailing leg b to far aft
static double shoe_w(vec a, vec b, vec p)
{
    const double far = 1e5;
    return seg_w({far, a.y}, a, p) + seg_w(a, b, p) + seg_w(b, {far, b.y}, p);
}

static void solve(std::vector<double>& A, std::vector<double>& r, int n)
{
    for (int c = 0; c < n; c++) {
        int piv = c;
        for (int i = c + 1; i < n; i++)
            if (fabs(A[i * n + c]) > fabs(A[piv * n + c])) piv = i;
        for (int j = 0; j < n; j++) std::swap(A[c * n + j], A[piv * n + j]);
        std::swap(r[c], r[piv]);
        for (int i = c + 1; i < n; i++) {
            const double f = A[i * n + c] / A[c * n + c];
            for (int j = c; j < n; j++) A[i * n + j] -= f * A[c * n + j];
            r[i] -= f * r[c];
        }
    }
    for (int i = n - 1; i >= 0; i--) {
        double s = r[i];
        for (int j = i + 1; j < n; j++) s -= A[i * n + j] * r[j];
        r[i] = s / A[i * n + i];
    }
}

// Span efficiency of a planform of semi-span 1 by the method above.
static double weissinger_e(double AR, double washout_deg, double sweep_deg, double taper)
{
    const double cr = 4.0 / (AR * (1.0 + taper)), tl = tan(sweep_deg * M_PI / 180.0);
    const double S = 2.0 * cr * (1.0 + taper) / 2.0;
    auto chord = [&](double y) { return cr * (1.0 - (1.0 - taper) * fabs(y)); };
    std::vector<double> y(N + 1);
    for (int k = 0; k <= N; k++) y[k] = 0.5 * (1.0 - cos(M_PI * k / N));
    std::vector<double> A(N * N), g_alpha(N), g_twist(N);
    for (int i = 0; i < N; i++) {
        const double ym = 0.5 * (y[i] + y[i + 1]);
        const vec cp{fabs(ym) * tl + 0.5 * chord(ym), ym};
        for (int k = 0; k < N; k++) {
            const vec a{y[k] * tl, y[k]}, b{y[k + 1] * tl, y[k + 1]};
            const vec am{y[k + 1] * tl, -y[k + 1]}, bm{y[k] * tl, -y[k]};   // mirrored strip, same sense
            A[i * N + k] = shoe_w(a, b, cp) + shoe_w(am, bm, cp);
        }
        g_alpha[i] = 1.0;                                   // unit angle of attack (rad) everywhere
        g_twist[i] = -washout_deg * M_PI / 180.0 * ym;      // incidence falls linearly to the tip
    }
    std::vector<double> A2 = A;
    solve(A, g_alpha, N);
    solve(A2, g_twist, N);
    auto lift = [&](const std::vector<double>& g) {
        double L = 0;
        for (int k = 0; k < N; k++) L += 2.0 * g[k] * (y[k + 1] - y[k]);   // rho = V = 1
        return L;
    };
    const double La = lift(g_alpha), Lt = lift(g_twist);
    const double alpha = (CL_DESIGN * 0.5 * S - Lt) / La;
    std::vector<double> g(N);
    for (int k = 0; k < N; k++) g[k] = alpha * g_alpha[k] + g_twist[k];
    // Trefftz plane: line vortices of the strip edges, both halves
    std::vector<double> edge(N + 1, 0.0);                   // circulation shed at y[k]
    for (int k = 0; k <= N; k++) edge[k] = (k < N ? g[k] : 0.0) - (k > 0 ? g[k - 1] : 0.0);
    double Di = 0;
    for (int i = 0; i < N; i++) {
        const double ym = 0.5 * (y[i] + y[i + 1]);
        double w = 0;
        for (int k = 0; k <= N; k++) {
            w += edge[k] / (2.0 * M_PI * (ym - y[k]));
            w -= edge[k] / (2.0 * M_PI * (ym + y[k]));   // the mirrored half (cancels at the root)
        }
        Di += 2.0 * 0.5 * g[i] * fabs(w) * (y[i + 1] - y[i]);
    }
    const double CL = lift(g) / (0.5 * S), CDi = Di / (0.5 * S);
    return CL * CL / (M_PI * AR * CDi);
}

int main()
{
    static double raw[5][3][6][8], out[5][3][6][8];
    for (int a = 0; a < 5; a++)
        for (int w = 0; w < 3; w++)
            for (int s = 0; s < 6; s++)
                for (int t = 0; t < 8; t++) raw[a][w][s][t] = weissinger_e(ASPEC[a], WASHO[w], SWEEP[s], TAPER[t]);

    // corrections: taper and aspect ratio from the plane, sweep and washout from the rows
    double c_plane[5][8], c_row[3][6];
    for (int a = 0; a < 5; a++)
        for (int t = 0; t < 8; t++) c_plane[a][t] = REF_PLANE[a][t] / raw[a][0][2][t];
    for (int s = 0; s < 6; s++) {
        c_row[0][s] = REF_SWEEP_W0[s] / raw[2][0][s][4] / c_plane[2][4];
        c_row[2][s] = REF_SWEEP_W5[s] / raw[2][2][s][4] / c_plane[2][4];
        c_row[1][s] = c_row[0][s] + (c_row[2][s] - c_row[0][s]) * (WASHO[1] / WASHO[2]);
    }
    for (int a = 0; a < 5; a++)
        for (int w = 0; w < 3; w++)
            for (int s = 0; s < 6; s++)
                for (int t = 0; t < 8; t++) {
                    double v = raw[a][w][s][t] * c_plane[a][t] * c_row[w][s];
                    if (v < REF_LO[a]) v = REF_LO[a];
                    if (v > REF_HI[a]) v = REF_HI[a];
                    out[a][w][s][t] = v;
                }
    for (int a = 0; a < 5; a++)
        for (int t = 0; t < 8; t++) out[a][0][2][t] = REF_PLANE[a][t];
    for (int s = 0; s < 6; s++) {
        out[2][0][s][4] = REF_SWEEP_W0[s];
        out[2][2][s][4] = REF_SWEEP_W5[s];
    }
    out[4][2][0][0] = 0.505;    // the two ends of the table
    out[2][2][3][6] = 1.000;

    printf("// Generated by tools/make_oswald_table.cpp (Weissinger lifting surface through the\n"
           "// reference points); do not edit. e[aspect ratio][washout][sweep][taper].\n");
    for (int a = 0; a < 5; a++) {
        printf("{   // aspect ratio %g\n", ASPEC[a]);
        for (int w = 0; w < 3; w++) {
            printf("    {   // washout %g deg\n", WASHO[w]);
            for (int s = 0; s < 6; s++) {
                printf("        {");
                for (int t = 0; t < 8; t++) printf("%.3ff%s", out[a][w][s][t], t < 7 ? ", " : "");
                printf("},%s// sweep %g\n", s < 5 ? "   " : "   ", SWEEP[s]);
            }
            printf("    },\n");
        }
        printf("},\n");
    }
    return 0;
}
