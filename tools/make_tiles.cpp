// Writes our scenery tiles through the tile writer: the 20 Earth tiles of 32-36 N,
// 120-115 W and the 30 Mars tiles round "MAR1".
//
// Earth: water from the GSHHG shorelines (gmt grdlandmask at the node spacing, rivers
// from gmt coast), relief from the hand-written features of resources/scenery/ with
// seeded fractal detail, eased to every airport's elevation; land use from elevation,
// slope, the coast and the towns; objects, roads, a trail, a railway, a power line,
// KSBD's taxiway lines and the rivers. Mars: seeded relief with craters, dust and rock.
//
//   make_tiles <resources folder> <application folder> <cache folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/shared_records.h"
#include "shell/world_helpers.h"
#include "world/env_file.h"

namespace fs = std::filesystem;

// The tool's work starts in main; these four definitions do nothing if called.
void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

// Ends the program at once with status 1. exit does not unwind the stack, so local objects of the
// callers are not destroyed, and tiles already saved stay on disk.
static void die(const std::string& why)
{
    fprintf(stderr, "make_tiles: %s\n", why.c_str());
    exit(1);
}

// This is the Earth's figure, and both distance functions below use it whatever the planet; the
// Mars crater code rescales their result itself.
static const double KM_PER_DEG = 111.12;
static const float FT = 0.3048f;
static const double PEAK_KM = 4;   // a named summit's reach above its range

// ---- seeded noise -------------------------------------------------------------------------------

static uint32_t hash3(int x, int y, uint32_t seed)
{
    // The casts to unsigned make negative coordinates wrap in a defined way, so the same node and
    // seed give the same value on each run. The tiles' repeatability rests on these constants.
    uint32_t h = seed * 0x9E3779B1u ^ (uint32_t)x * 0x85EBCA77u ^ (uint32_t)y * 0xC2B2AE3Du;
    h ^= h >> 15, h *= 0x2C1B3C6Du, h ^= h >> 12, h *= 0x297A2D39u, h ^= h >> 15;
    return h;
}

// Maps the low 24 bits of the hash onto -1..1: 0 becomes -1 and 0xFFFFFF becomes exactly 1.
static double lattice(int x, int y, uint32_t seed) { return (hash3(x, y, seed) & 0xFFFFFF) / (double)0xFFFFFF * 2 - 1; }

// Blends the four lattice values round the point. floor rather than a plain cast keeps the cells
// even below zero, which matters because western longitudes are negative. The smoothstep weights
// (0.25 becomes 0.156) have zero slope at the cell edges, so no creases show along the lattice
// lines.
static double value_noise(double x, double y, uint32_t seed)
{
    const int xi = (int)std::floor(x), yi = (int)std::floor(y);
    const double fx = x - xi, fy = y - yi;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = lattice(xi, yi, seed), b = lattice(xi + 1, yi, seed);
    const double c = lattice(xi, yi + 1, seed), d = lattice(xi + 1, yi + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// fractal detail, about -1..1, x and y in km
static double fbm(double x, double y, uint32_t seed)
{
    // Six octaves with wavelengths of 12, 6, 3, 1.5, 0.75 and 0.375 units and amplitudes from 0.5
    // halving to 1/64, so the sum stays within 63/64. Callers stretch or shrink the pattern by
    // scaling x and y.
    double v = 0, amp = 0.5, f = 1.0 / 12;
    for (int o = 0; o < 6; o++, amp *= 0.5, f *= 2) v += amp * value_noise(x * f, y * f, seed + o);
    return v;
}

// ---- geometry ----------------------------------------------------------------------------------

struct ll { double lat, lon; };

// Flat-earth distance: the longitude difference is narrowed by the cosine of the mean latitude. It
// fits the short ranges used here, not long distances, and does not handle the 180 degree
// meridian.
static double dist_km(ll a, ll b)
{
    const double c = cos((a.lat + b.lat) * 0.5 * M_PI / 180);
    const double dy = (a.lat - b.lat) * KM_PER_DEG, dx = (a.lon - b.lon) * KM_PER_DEG * c;
    return sqrt(dx * dx + dy * dy);
}

// Works in a plane with p at the origin, in degrees of latitude, so the nearest point's length is
// the distance.
static double seg_dist_km(ll p, ll a, ll b)
{
    const double c = cos(p.lat * M_PI / 180);
    const double ax = (a.lon - p.lon) * c, ay = a.lat - p.lat, bx = (b.lon - p.lon) * c, by = b.lat - p.lat;
    const double ex = bx - ax, ey = by - ay, e2 = ex * ex + ey * ey;
    // t is the foot of the perpendicular as a fraction of the segment, and the clamp turns it into
    // the nearer end when the foot lies outside. A segment of zero length takes t = 0, which
    // avoids dividing by zero.
    double t = e2 > 0 ? -(ax * ex + ay * ey) / e2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double x = ax + t * ex, y = ay + t * ey;
    return sqrt(x * x + y * y) * KM_PER_DEG;
}

static double line_dist_km(ll p, const std::vector<ll>& line)
{
    // An empty line keeps this huge distance, so a range without crest points adds no height.
    double d = 1e9;
    for (size_t k = 0; k + 1 < line.size(); k++) d = std::min(d, seg_dist_km(p, line[k], line[k + 1]));
    if (line.size() == 1) d = dist_km(p, line[0]);
    return d;
}

static double smooth01(double x) { x = std::clamp(x, 0.0, 1.0); return x * x * (3 - 2 * x); }

// ---- inputs ----------------------------------------------------------------------------------------

struct range_struct { double h, w; std::vector<ll> crest; };
// e is the elevation at the centre in metres, r the reach in km of its Gaussian weight.
struct floor_struct { double e, r; ll at; };
struct town_struct { double r; ll at; std::string name; };
struct peak_struct { double h; ll at; };
struct lake_struct { double level; ll at; };
// group indexes the tile's lin array: read_features gives 0 to 3, and make_earth adds 4 for
// taxiways and 5 for rivers.
struct line_struct { int group; std::vector<ll> pts; };
// at is the middle of the strip, not an end, and psi is its heading in degrees clockwise from
// north; the ends are worked out from these where needed.
struct rwy_struct { ll at; double psi, len_m, width_m; bool taxiway; };
struct apt_struct { int type; double h_m; std::string id; std::vector<rwy_struct> rwy; };

struct features_struct {
    std::vector<range_struct> ranges;
    std::vector<floor_struct> floors;
    std::vector<town_struct> towns;
    std::vector<peak_struct> peaks;
    std::vector<lake_struct> lakes;
    std::vector<line_struct> lines;
};

// Reads one feature per line, the first word choosing the kind and the numbers following in a
// fixed order. An unknown word stops the tool, so a misspelt feature cannot vanish quietly.
static features_struct read_features(const fs::path& p)
{
    std::ifstream f(p);
    if (!f) die("cannot read " + p.string());
    features_struct ft;
    std::string line;
    while (std::getline(f, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        std::string kind;
        s >> kind;
        // Takes latitude and longitude pairs until the line runs out, so it has to be called after
        // the fixed fields have been read.
        const auto pts = [&]() {
            std::vector<ll> v;
            ll q;
            while (s >> q.lat >> q.lon) v.push_back(q);
            return v;
        };
        if (kind == "range") {
            range_struct r;
            s >> r.h >> r.w;
            r.crest = pts();
            ft.ranges.push_back(r);
        } else if (kind == "floor") {
            floor_struct fl;
            s >> fl.e >> fl.r >> fl.at.lat >> fl.at.lon;
            ft.floors.push_back(fl);
        } else if (kind == "peak") {
            peak_struct pk;
            s >> pk.h >> pk.at.lat >> pk.at.lon;
            ft.peaks.push_back(pk);
        } else if (kind == "lake") {
            lake_struct lk;
            s >> lk.level >> lk.at.lat >> lk.at.lon;
            ft.lakes.push_back(lk);
        } else if (kind == "town") {
            town_struct t;
            s >> t.r >> t.at.lat >> t.at.lon;
            // getline takes the rest of the line, so names may hold spaces, and the blank before
            // the name stays in it. The name's length seeds the heights of the town's blocks, so
            // renaming a town can change them.
            std::getline(s, t.name);
            ft.towns.push_back(t);
        } else if (kind == "road" || kind == "trail" || kind == "rail" || kind == "power") {
            const int g = kind == "road" ? 0 : kind == "trail" ? 1 : kind == "rail" ? 2 : 3;
            ft.lines.push_back({g, pts()});
        } else {
            die("unknown feature '" + kind + "' in " + p.string());
        }
    }
    return ft;
}

static std::vector<apt_struct> read_airports(const fs::path& p)
{
    std::ifstream f(p);
    if (!f) die("cannot read " + p.string());
    std::vector<apt_struct> apts;
    std::string line;
    std::getline(f, line);   // the header text
    while (std::getline(f, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        int code = 0;
        s >> code;
        // Each of these three codes opens a new airport, and the code 10 lines after it belong to
        // that airport. Other codes are ignored.
        if (code == 1 || code == 16 || code == 17) {
            apt_struct a;
            int twr, bld;
            double h_ft;
            a.type = code;
            s >> h_ft >> twr >> bld >> a.id;
            a.h_m = h_ft * FT;
            apts.push_back(a);
        } else if (code == 10 && !apts.empty()) {
            rwy_struct r;
            std::string des;
            double len_ft, disp, blast, width_ft;
            s >> r.at.lat >> r.at.lon >> des >> r.psi >> len_ft >> disp >> blast >> width_ft;
            r.len_m = len_ft * FT, r.width_m = width_ft * FT;
            // Code 10 covers runways and taxiways alike; the designator "xxx" marks a taxiway.
            // Both kinds count when the ground is eased.
            r.taxiway = des == "xxx";
            apts.back().rwy.push_back(r);
        }
    }
    return apts;
}

// Returns the command's standard output only; error text goes to the tool's own error stream. A
// non-zero exit status is fatal, so failed output never reaches the cache.
static std::string run(const std::string& cmd)
{
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) die("cannot run " + cmd);
    std::string out;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    if (pclose(p) != 0) die("failed: " + cmd);
    return out;
}

// The gmt outputs, made once into the cache folder.
static std::string cached(const fs::path& cache, const std::string& name, const std::string& cmd)
{
    const fs::path p = cache / name;
    // Only the file name decides whether the command runs. After changing a command, delete its
    // cache file, or the old output is used again.
    if (!fs::exists(p)) {
        const std::string out = run(cmd);
        // The temporary stream is closed at the end of this statement, before the rename. Writing
        // under another name first means an interrupted run leaves no half-written file that a
        // later run would take as finished.
        std::ofstream(p.string() + ".tmp", std::ios::binary) << out;
        fs::rename(p.string() + ".tmp", p);
    }
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// ---- the region grid of our tiles ------------------------------------------------------------------

struct grid_struct {
    int planet, lat0, lon0, nlat, nlon;     // tiles: nlat x nlon from (lat0, lon0)
    int ni, nj;                             // nodes
    std::vector<float> ele;
    std::vector<uint16_t> lu;
    std::vector<uint8_t> water;             // 0 land, 14 ocean, 15 lake
    // i counts eastwards and j northwards from the south-west corner. These accessors check no
    // bounds, so callers clamp or test first.
    float& e(int i, int j) { return ele[(size_t)j * ni + i]; }
    uint16_t& u(int i, int j) { return lu[(size_t)j * ni + i]; }
    uint8_t& w(int i, int j) { return water[(size_t)j * ni + i]; }
    ll at(int i, int j) const
    {
        const int p = planet == 1;
        return {lat0 + (double)j / file_jmax[p], lon0 + (double)i / file_imax[p]};
    }
    void init(int pl, int la, int lo, int nla, int nlo)
    {
        planet = pl, lat0 = la, lon0 = lo, nlat = nla, nlon = nlo;
        const int p = pl == 1;
        // Neighbouring tiles share their border nodes, hence one extra node per axis, not per
        // tile. With 150 and 200 steps per degree, Earth's 4 by 5 tiles make 751 x 801 nodes.
        ni = nlo * file_imax[p] + 1, nj = nla * file_jmax[p] + 1;
        ele.assign((size_t)ni * nj, 0), lu.assign((size_t)ni * nj, 0), water.assign((size_t)ni * nj, 0);
    }
};

// Airports keep their elevation within 3 km of their runways, easing out to 6 km; where
// two airports' rings meet, the nearer one rules. The rooftop heliport only caps its
// ground 45 m below itself.
static void ease_airports(grid_struct& g, const std::vector<apt_struct>& apts)
{
    // Pass 0 only records the strongest weight and its target for each node; the ground is changed
    // once, at the start of pass 1. Blending airport by airport would let the file order decide
    // the result where rings overlap.
    const int p = g.planet == 1;
    std::vector<float> best_w((size_t)g.ni * g.nj, 0), best_t((size_t)g.ni * g.nj, 0);
    for (int pass = 0; pass < 2; pass++) {
        if (pass == 1)   // the airports first, then the heliport's cap
            for (size_t k = 0; k < best_w.size(); k++)
                if (best_w[k] > 0) g.ele[k] += (best_t[k] - g.ele[k]) * best_w[k];
        for (const apt_struct& a : apts) {
            // Pass 0 takes the types other than 17 and pass 1 takes type 17 alone, so the cap is
            // applied to ground already eased. An airport without runways is left out, which also
            // keeps the averages below from dividing by zero.
            if (a.rwy.empty() || (pass == 0) == (a.type == 17)) continue;
            const double target = a.type == 17 ? a.h_m - 45 : a.h_m;
            std::vector<std::pair<ll, ll>> segs;
            double lat_c = 0, lon_c = 0;
            for (const rwy_struct& r : a.rwy) {
                // h is half the strip's length in degrees of latitude: 3000 m gives 1.5 km, or
                // 0.0135 degrees. Dividing the east part by c widens it to degrees of longitude.
                const double c = cos(r.at.lat * M_PI / 180), h = r.len_m / 2000 / KM_PER_DEG;
                const double dl = h * cos(r.psi * M_PI / 180), dn = h * sin(r.psi * M_PI / 180) / c;
                segs.push_back({{r.at.lat - dl, r.at.lon - dn}, {r.at.lat + dl, r.at.lon + dn}});
                lat_c += r.at.lat, lon_c += r.at.lon;
            }
            lat_c /= a.rwy.size(), lon_c /= a.rwy.size();
            const int ic = (int)std::lround((lon_c - g.lon0) * file_imax[p]);
            const int jc = (int)std::lround((lat_c - g.lat0) * file_jmax[p]);
            // Half the side, in nodes, of the square searched round the mean runway centre. On
            // Earth 40 nodes are about 22 km north to south. An airport with strips far from that
            // mean would need more.
            const int reach = p ? 12 : 40;
            for (int j = std::max(0, jc - reach); j <= std::min(g.nj - 1, jc + reach); j++)
                for (int i = std::max(0, ic - reach); i <= std::min(g.ni - 1, ic + reach); i++) {
                    const ll q = g.at(i, j);
                    double d = 1e9;
                    for (const auto& s : segs) d = std::min(d, seg_dist_km(q, s.first, s.second));
                    // The weight is 1 up to 3.2 km from the nearest strip, 0.5 at 4.7 km and 0
                    // from 6.2 km on.
                    const float wgt = (float)(1 - smooth01((d - 3.2) / 3.0));
                    if (wgt <= 0) continue;
                    const size_t k = (size_t)j * g.ni + i;
                    if (pass == 1) {
                        float& e = g.e(i, j);
                        // The cap only pulls down ground that stands higher than the target; lower
                        // ground keeps its elevation.
                        if (e > target) e = (float)(e + (target - e) * wgt);
                    } else if (wgt > best_w[k]) {
                        best_w[k] = wgt, best_t[k] = (float)target;
                    }
                }
        }
    }
}

// Each lake lies at one level: the level the features give the lake nearest their point
// (within 3 km), else a metre below its lowest shore. The shore stands a metre above it.
static void level_lakes(grid_struct& g, const std::vector<lake_struct>& named)
{
    // First the lake nodes are gathered into connected lakes, with -1 meaning not yet claimed;
    // then each lake gets its level.
    std::vector<int> id((size_t)g.ni * g.nj, -1);
    std::vector<std::vector<std::pair<int, int>>> lakes;
    for (int j0 = 0; j0 < g.nj; j0++)
        for (int i0 = 0; i0 < g.ni; i0++) {
            if (g.w(i0, j0) != 15 || id[(size_t)j0 * g.ni + i0] >= 0) continue;
            std::vector<std::pair<int, int>> nodes{{i0, j0}};
            id[(size_t)j0 * g.ni + i0] = (int)lakes.size();
            // nodes is both the result and the queue of the flood fill: it grows while k walks
            // along it, so the loop must use an index, as push_back can invalidate iterators. Only
            // the four side neighbours join, so lakes that touch at a corner stay separate.
            for (size_t k = 0; k < nodes.size(); k++)
                for (const auto& [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int i = nodes[k].first + di, j = nodes[k].second + dj;
                    if (i < 0 || i >= g.ni || j < 0 || j >= g.nj || g.w(i, j) != 15 || id[(size_t)j * g.ni + i] >= 0)
                        continue;
                    id[(size_t)j * g.ni + i] = (int)lakes.size();
                    nodes.push_back({i, j});
                }
            lakes.push_back(nodes);
        }
    for (size_t n = 0; n < lakes.size(); n++) {
        // the land nodes round the lake
        std::vector<std::pair<int, int>> shore;
        // All eight neighbours count as shore, but only land does, not ocean. A node can be listed
        // several times, which does no harm to the minimum and maximum taken below.
        for (const auto& [i0, j0] : lakes[n])
            for (int dj = -1; dj <= 1; dj++)
                for (int di = -1; di <= 1; di++) {
                    const int i = i0 + di, j = j0 + dj;
                    if (i >= 0 && i < g.ni && j >= 0 && j < g.nj && g.w(i, j) == 0) shore.push_back({i, j});
                }
        double level = 1e9;
        for (const auto& [i, j] : shore) level = std::min(level, (double)g.e(i, j) - 1);
        // A lake with no land node round it has nothing to measure from and would keep 1e9, so it
        // lies at 0 unless a feature names it.
        if (shore.empty()) level = 0;
        // A named level goes to one lake only, so the search runs over all lakes and acts only
        // when the nearest one is lake n. If two names fall on the same lake, the later one wins.
        for (const lake_struct& l : named) {
            double best = 3;
            size_t nearest = lakes.size();
            for (size_t m = 0; m < lakes.size(); m++)
                for (const auto& [i, j] : lakes[m])
                    if (dist_km(g.at(i, j), l.at) < best) best = dist_km(g.at(i, j), l.at), nearest = m;
            if (nearest == n) level = l.level;
        }
        for (const auto& [i, j] : lakes[n]) g.e(i, j) = (float)level;
        // Only raises the shore. It matters mostly for named levels: with a lake set to 100 m, a
        // shore node at 98 m becomes 101 m, while one at 150 m stays.
        for (const auto& [i, j] : shore) g.e(i, j) = std::max(g.e(i, j), (float)level + 1);
    }
}

// ---- lines split at tile borders ----------------------------------------------------------------------

struct tiles_struct {
    grid_struct* g;
    std::vector<env_tile_struct> t;       // row-major from the south-west
    // Does no range check, so ask has() first. The index relies on the tiles being appended row by
    // row from the south-west.
    env_tile_struct& at(int lat, int lon) { return t[(size_t)(lat - g->lat0) * g->nlon + (lon - g->lon0)]; }
    bool has(int lat, int lon) const
    {
        return lat >= g->lat0 && lat < g->lat0 + g->nlat && lon >= g->lon0 && lon < g->lon0 + g->nlon;
    }
};

// A point on a border belongs to the tile the line goes on into.
static void tile_of(ll p, ll toward, int* lat, int* lon)
{
    // Moves p a ten-millionth of the way towards the next point before taking the floor. A point
    // at latitude 34 heading south thus falls in tile 33, and heading north in tile 34.
    const double e = 1e-7;
    *lat = (int)std::floor(p.lat + (toward.lat - p.lat) * e);
    *lon = (int)std::floor(p.lon + (toward.lon - p.lon) * e);
}

// Every tile must read back without a message: points the codes cannot carry (code 99
// inside a chain, a chain end on code 0) move one unit east first.
static void save_checked(const fs::path& p, env_tile_struct& t)
{
    // Changes the caller's tile in place, since the shifted points are the ones to be saved.
    // Taxiway points are skipped by this adjustment.
    for (int g = 0; g < ENV_GROUPS; g++)
        for (env_pt_struct& q : t.lin[g]) {
            if (g == ENV_GROUP_TAXI) continue;
            const int32_t c = lat_lon_to_code(q.lat, q.lon, (float)t.lat, (float)t.lon);
            if ((c == xint_end_group && !q.chain_end) || (c == 0 && q.chain_end)) q.lon += 1.0f / 9999;
        }
    std::vector<unsigned char> bytes;
    // The trial encoding runs on a copy, so changes the writer makes there do not reach the tile
    // that is saved. A non-zero result stops the tool before this file is written.
    env_tile_struct copy = t;
    if (ENV_encode_tile(&copy, &bytes) != 0) die("the writer had to change " + p.string() + " (see make_tiles.log)");
    if (!ENV_save_tile(p.string().c_str(), &t)) die("cannot write " + p.string());
}

// Densified to points about step_km apart, cut at every tile border (the chain ends
// on the border and the next tile's chain starts there).
static void add_line(tiles_struct& ts, int group, const std::vector<ll>& pts, double step_km)
{
    std::vector<ll> dense;
    for (size_t k = 0; k + 1 < pts.size(); k++) {
        // The ceiling keeps pieces no longer than step_km: 2.5 km at a step of 1 gives three. At
        // least one piece is made even when two points coincide, which also avoids dividing by
        // zero.
        const int n = std::max(1, (int)std::ceil(dist_km(pts[k], pts[k + 1]) / step_km));
        for (int s = 0; s < n; s++)
            dense.push_back({pts[k].lat + (pts[k + 1].lat - pts[k].lat) * s / n, pts[k].lon + (pts[k + 1].lon - pts[k].lon) * s / n});
    }
    // Each leg adds its start but not its end, so the final point is added here.
    if (!pts.empty()) dense.push_back(pts.back());
    if (dense.size() < 2) return;
    // The open chain of the tile the line is in, or null while it runs outside our tiles; put then
    // drops the points. The pointer stays valid because no tile is added to ts during the call.
    std::vector<env_pt_struct>* chain = nullptr;
    int clat = 0, clon = 0;
    const auto put = [&](ll p, int end) {
        if (chain) chain->push_back({(float)p.lat, (float)p.lon, (int8_t)end});
    };
    const auto start = [&](ll p, ll toward) {
        tile_of(p, toward, &clat, &clon);
        chain = ts.has(clat, clon) ? &ts.at(clat, clon).lin[group] : nullptr;
        put(p, 0);
    };
    start(dense[0], dense[1]);
    for (size_t k = 1; k < dense.size(); k++) {
        ll a = dense[k - 1];
        const ll b = dense[k];
        // One step can cross a latitude and a longitude border near a tile corner, so after each
        // cut the rest, from a to b, is tested again. The bound keeps rounding at a border from
        // looping forever.
        for (int guard = 0; guard < 4; guard++) {
            // the first border crossed on the way from a to b
            double tbest = 2;
            // The next whole degree in the direction of travel. From 33.995 to 34.005 it is 34,
            // met at t = 0.5. The test on t skips the border that a already lies on after a cut.
            for (double border : {std::floor(a.lat) + (b.lat > a.lat ? 1.0 : 0.0)})
                if (b.lat != a.lat) {
                    const double t = (border - a.lat) / (b.lat - a.lat);
                    if (t > 1e-9 && t < tbest) tbest = t;
                }
            for (double border : {std::floor(a.lon) + (b.lon > a.lon ? 1.0 : 0.0)})
                if (b.lon != a.lon) {
                    const double t = (border - a.lon) / (b.lon - a.lon);
                    if (t > 1e-9 && t < tbest) tbest = t;
                }
            if (tbest > 1) break;
            const ll c{a.lat + (b.lat - a.lat) * tbest, a.lon + (b.lon - a.lon) * tbest};
            int nlat, nlon;
            tile_of(c, b, &nlat, &nlon);
            if (nlat == clat && nlon == clon) break;
            // The crossing point is stored twice, as the end of the old chain and the start of the
            // new one, so the line has no gap between tiles.
            put(c, 1);
            start(c, b);
            a = c;
        }
        // Only the line's last point closes the chain here; the loops below then drop a closing
        // chain that holds a single point.
        put(b, k + 1 == dense.size());
    }
    // a chain of one point is no line
    for (auto& t : ts.t)
        for (auto& g : t.lin)
            if (!g.empty() && g.back().chain_end && (g.size() == 1 || g[g.size() - 2].chain_end)) g.pop_back();
}

// ---- Earth ---------------------------------------------------------------------------------------------

static void make_earth(const fs::path& res, const fs::path& app, const fs::path& cache)
{
    // The steps build on each other: water gives the coast distance, that shapes the relief,
    // airports and lakes then correct it, and land use reads the finished ground. Objects and
    // lines come last, as they need the tiles in place.
    const features_struct ft = read_features(res / "scenery" / "earth_features.txt");
    const std::vector<apt_struct> apts = read_airports(res / "nav" / "earth_apt.txt");
    grid_struct g;
    g.init(0, 32, -120, 4, 5);

    // water: ocean 0, land 1, lake 2 at every node
    const std::string mask = cached(cache, "earth_mask.xyz",
        "gmt grdlandmask -R-120/-115/32/36 -I24s/18s -Dh -N0/1/2/1/2 -G" + (cache / "mask.nc").string() +
        " && gmt grd2xyz " + (cache / "mask.nc").string());
    {
        std::istringstream s(mask);
        double x, y, z;
        int n = 0;
        while (s >> x >> y >> z) {
            // The mask's 24 and 18 arc second spacing is 1/150 and 1/200 degree, the same numbers
            // as here, and both must match the grid's. For example, -118.5, 34.25 is node 225,
            // 450.
            const int i = (int)std::lround((x + 120) * 150), j = (int)std::lround((y - 32) * 200);
            if (i < 0 || i >= g.ni || j < 0 || j >= g.nj) continue;
            g.w(i, j) = z < 0.5 ? 14 : (z > 1.5 ? 15 : 0);
            n++;
        }
        // Catches a truncated or otherwise incomplete mask, which would leave nodes silently
        // standing as land.
        if (n != g.ni * g.nj) die("the land mask has " + std::to_string(n) + " nodes, not " + std::to_string(g.ni * g.nj));
    }
    // distance from the ocean, km (two-pass chamfer over the nodes)
    std::vector<float> coast((size_t)g.ni * g.nj, 1e9f);
    // Step lengths in km at latitude 34, the middle of the region: about 0.61 east, 0.56 north and
    // 0.83 diagonally.
    const float dx = (float)(KM_PER_DEG / 150 * cos(34 * M_PI / 180)), dy = (float)(KM_PER_DEG / 200);
    const float dd = sqrtf(dx * dx + dy * dy);
    for (int j = 0; j < g.nj; j++)
        for (int i = 0; i < g.ni; i++)
            if (g.w(i, j) == 14) coast[(size_t)j * g.ni + i] = 0;
    // Shortens a node's distance if going through the given neighbour is nearer; neighbours off
    // the grid are ignored.
    const auto relax = [&](int i, int j, int di, int dj, float c) {
        const int a = i + di, b = j + dj;
        if (a < 0 || a >= g.ni || b < 0 || b >= g.nj) return;
        float& me = coast[(size_t)j * g.ni + i];
        me = std::min(me, coast[(size_t)b * g.ni + a] + c);
    };
    // Uses only neighbours this scan has already visited, so distances spread north and east in
    // one sweep. The reverse scan below does the same for the other directions; both are needed.
    for (int j = 0; j < g.nj; j++)
        for (int i = 0; i < g.ni; i++) relax(i, j, -1, 0, dx), relax(i, j, 0, -1, dy), relax(i, j, -1, -1, dd), relax(i, j, 1, -1, dd);
    for (int j = g.nj - 1; j >= 0; j--)
        for (int i = g.ni - 1; i >= 0; i--) relax(i, j, 1, 0, dx), relax(i, j, 0, 1, dy), relax(i, j, 1, 1, dd), relax(i, j, -1, 1, dd);

    // relief
    for (int j = 0; j < g.nj; j++)
        for (int i = 0; i < g.ni; i++) {
            const ll q = g.at(i, j);
            const double c = coast[(size_t)j * g.ni + i];
            // the floors rule near their centres, where they reach their own elevation
            double wmax = 0, wsum = 0, bsum = 0;
            for (const floor_struct& f : ft.floors) {
                const double d = dist_km(q, f.at), w = exp(-(d / f.r) * (d / f.r));
                wsum += w, bsum += w * f.e, wmax = std::max(wmax, w);
            }
            // The background fades out at a floor's centre, where wmax is 1 and the floor alone
            // counts. At a distance of r from a single floor, its weight is 0.37 against 0.06, so
            // it still makes up about 86 % of the base.
            const double wbg = 0.15 * (1 - wmax) * (1 - wmax);
            // The ground climbs 6 m per km from 40 m at the coast and levels out at 400 m, 60 km
            // inland.
            double base = std::min(40 + 6 * c, 400.0);
            base = wsum + wbg > 0 ? (bsum + wbg * base) / (wsum + wbg) : base;
            const double kx = q.lon * KM_PER_DEG * cos(34 * M_PI / 180), ky = q.lat * KM_PER_DEG;
            // crests rise and fall along their line, flanks cut by valleys
            const double warp = 4 * fbm(kx * 0.7, ky * 0.7, 5);
            double ridge = 0;
            for (const range_struct& r : ft.ranges) {
                // The warp moves the flank in or out by up to almost 4 km; the clamp stops a
                // negative distance from lowering the crest again.
                const double d = std::max(0.0, line_dist_km(q, r.crest) + warp);
                const double crest = r.h * (1.0 + 0.3 * fbm(kx * 0.5, ky * 0.5, 7));
                // The highest range wins instead of the sum, so crossing ranges do not pile up.
                ridge = std::max(ridge, crest * exp(-(d / r.w) * (d / r.w)));
            }
            // the named summits rise to their own heights, smooth at the top
            double summit = 0;
            for (const peak_struct& pk : ft.peaks) {
                const double d = dist_km(q, pk.at), w = exp(-(d / PEAK_KM) * (d / PEAK_KM));
                summit = std::max(summit, w);
                ridge = std::max(ridge, pk.h * w);
            }
            // ranges lift the ground above the floor, or above sea level where the floor lies below
            const double lift = std::max(0.0, ridge - std::max(base, 0.0));
            // Plains get a roughness of 15 m, while ground lifted by 1700 m gets 780 m. At a named
            // summit the factor is 0, so noise cannot shift its height.
            const double rough = (15 + 0.45 * lift) * (1 - summit);
            double e = base + lift + rough * fbm(kx, ky, 11);
            if (g.w(i, j) == 14) e = 0;
            else if (g.w(i, j) == 15) e = base;
            else if (c < 3) e = std::max(e, std::min(2.0 + c * 4, 5.0));   // the shore stays above the sea
            g.e(i, j) = (float)e;
        }
    // Easing also alters water nodes near runways, so the ocean reset and the lake levelling must
    // follow it.
    ease_airports(g, apts);
    for (int j = 0; j < g.nj; j++)   // water stays flat
        for (int i = 0; i < g.ni; i++)
            if (g.w(i, j) == 14) g.e(i, j) = 0;
    level_lakes(g, ft.lakes);

    // land use
    for (int j = 0; j < g.nj; j++)
        for (int i = 0; i < g.ni; i++) {
            // For water the mask value is itself the land use code, and the land rules below are
            // skipped.
            if (g.w(i, j)) {
                g.u(i, j) = g.w(i, j);
                continue;
            }
            const ll q = g.at(i, j);
            const float e = g.e(i, j);
            const float ex = g.e(std::min(i + 1, g.ni - 1), j) - g.e(std::max(i - 1, 0), j);
            const float ey = g.e(i, std::min(j + 1, g.nj - 1)) - g.e(i, std::max(j - 1, 0));
            // The differences are in metres over two node steps in km, so dividing by 1000 gives
            // rise over run; 0.45 is about 24 degrees.
            const float slope = sqrtf(ex * ex / (4 * dx * dx) + ey * ey / (4 * dy * dy)) / 1000;
            const double c = coast[(size_t)j * g.ni + i];
            const double kx = q.lon * KM_PER_DEG, ky = q.lat * KM_PER_DEG;
            const double n = fbm(kx * 2, ky * 2, 77);
            const bool desert = (q.lat > 34.35 && q.lon > -118.3 && e < 1500) || (q.lon > -116.6 && e < 1200);
            uint16_t u;
            // The first match wins, so height and steepness come before the shore, and the shore
            // before desert and lowland.
            if (e > 2600) u = 42;
            else if (slope > 0.45) u = 43;
            else if (e > 1900) u = n > 0 ? 4 : 23;
            else if (c < 0.4) u = 45;
            else if (e < 0 && q.lon > -116.2) u = 19;
            else if (desert) u = n > 0.25 ? 9 : (n < -0.3 ? 8 : 40);
            else if (e > 1200) u = slope > 0.2 ? 5 : 6;
            else if (e > 300) u = n > 0 ? 26 : 6;
            else u = n > 0.2 ? 0 : (n < -0.2 ? 2 : 26);
            // Towns override the choice above on all but steep land. The noise varies their radius
            // between about 0.5 and 1.1 times r, which makes the edge ragged.
            for (const town_struct& t : ft.towns)
                if (dist_km(q, t.at) < t.r * (0.8 + 0.3 * n) && slope < 0.25) u = 1;
            g.u(i, j) = u;
        }

    tiles_struct ts{&g, {}};
    for (int la = 0; la < g.nlat; la++)
        for (int lo = 0; lo < g.nlon; lo++) {
            env_tile_struct t;
            ENV_flat_tile(&t, 0, g.lat0 + la, g.lon0 + lo);
            for (int j = 0; j <= file_jmax[0]; j++)
                for (int i = 0; i <= file_imax[0]; i++) {
                    env_node_struct& n = t.nodes[(size_t)j * (file_imax[0] + 1) + i];
                    // Border nodes are read from the same grid place for both neighbours, so
                    // adjoining tiles meet without a step.
                    const int gi = lo * file_imax[0] + i, gj = la * file_jmax[0] + j;
                    n.ele = g.e(gi, gj);
                    n.landuse = g.u(gi, gj);
                    ENV_untextured(&n);
                }
            ts.t.push_back(t);
        }

    // objects
    const auto land_at = [&](ll q) {
        const int i = (int)std::lround((q.lon - g.lon0) * 150), j = (int)std::lround((q.lat - g.lat0) * 200);
        return i >= 0 && i < g.ni && j >= 0 && j < g.nj && !g.w(i, j);
    };
    const auto add_obj = [&](int type, ll q, float val) {
        const int la = (int)std::floor(q.lat), lo = (int)std::floor(q.lon);
        // Objects outside the tiles or whose nearest node is water are dropped without a message,
        // so a moved object may simply disappear.
        if (!ts.has(la, lo) || !land_at(q)) return;
        env_obj_struct o{};
        o.type = type, o.lat = (float)q.lat, o.lon = (float)q.lon, o.val = val;
        ts.at(la, lo).obs.push_back(o);
    };
    for (const range_struct& r : ft.ranges)   // masts on the crests
        for (size_t k = 0; k < r.crest.size(); k++) add_obj(3, r.crest[k], 280 + 40 * (float)k);
    for (const town_struct& t : ft.towns) {   // blocks in the towns
        const double c = cos(t.at.lat * M_PI / 180);
        for (int a = -3; a <= 3; a++)
            for (int b = -3; b <= 3; b++) {
                // A 7 by 7 pattern about 0.67 km apart; dividing by c keeps the east spacing equal
                // to the north one.
                const ll q{t.at.lat + a * 0.006, t.at.lon + b * 0.006 / c};
                // A full hash byte gives 240 at the centre and 140 at half the town's radius,
                // beyond which no block is placed.
                const float h = 40 + 200 * (float)((hash3(a, b, (uint32_t)t.name.size()) & 255) / 255.0) *
                                         (float)(1 - dist_km(q, t.at) / t.r);
                if (dist_km(q, t.at) < t.r * 0.5) add_obj(2, q, std::max(40.0f, h));
            }
    }
    add_obj(2, {34.0522, -118.2537}, 1018);   // the tall tower downtown
    add_obj(5, {33.37, -117.555}, 180), add_obj(5, {33.366, -117.552}, 180);
    add_obj(6, {33.765, -118.215}, 250), add_obj(6, {33.767, -118.212}, 250);

    // lines
    for (const line_struct& l : ft.lines) add_line(ts, l.group, l.pts, l.group == 3 ? 0.9 : 1.0);
    for (const apt_struct& a : apts)   // KSBD's taxiway lines along its taxiway centres
        if (a.id == "KSBD")
            for (const rwy_struct& r : a.rwy)
                if (r.taxiway) {
                    const double c = cos(r.at.lat * M_PI / 180), h = r.len_m / 2000 / KM_PER_DEG;
                    const double dl = h * cos(r.psi * M_PI / 180), dn = h * sin(r.psi * M_PI / 180) / c;
                    // Short 0.2 km steps, as taxiways are far shorter than the other lines.
                    add_line(ts, 4, {{r.at.lat - dl, r.at.lon - dn}, {r.at.lat + dl, r.at.lon + dn}}, 0.2);
                }
    const std::string rivers = cached(cache, "earth_rivers.txt", "gmt coast -R-120/-115/32/36 -Dh -Ia -M");
    {
        std::istringstream s(rivers);
        std::string line;
        std::vector<ll> pts;
        // Ends one river segment. It has to run once more after the loop, because the last segment
        // has no '>' line behind it.
        const auto flush = [&]() {
            if (pts.size() >= 2) add_line(ts, 5, pts, 1.0);
            pts.clear();
        };
        while (std::getline(s, line)) {
            if (line.empty()) continue;
            if (line[0] == '>') { flush(); continue; }
            ll q;
            // gmt writes longitude first, so the scan order is the reverse of the struct's.
            if (sscanf(line.c_str(), "%lf %lf", &q.lon, &q.lat) == 2) pts.push_back(q);
        }
        flush();
    }

    for (env_tile_struct& t : ts.t) {
        std::string name;
        return_latlon_str_ENV(t.lat, t.lon, &name);
        // With backslashes left in, a system that separates folders by '/' would take the name as
        // a single file, and parent_path would miss the folder to create.
        std::replace(name.begin(), name.end(), '\\', '/');
        const fs::path p = app / "Resources" / "Earth nav data" / name;
        fs::create_directories(p.parent_path());
        save_checked(p, t);
    }
}

// ---- Mars ----------------------------------------------------------------------------------------------

static void make_mars(const fs::path& res, const fs::path& app)
{
    const std::vector<apt_struct> apts = read_airports(res / "nav" / "mars_apt.txt");
    const apt_struct* home = nullptr;
    for (const apt_struct& a : apts)
        if (a.id == "MAR1" && !a.rwy.empty()) home = &a;
    if (!home) die("no MAR1 in mars_apt.txt");
    // Places the 5 by 6 block so that the first runway lies within half a degree of its middle.
    const int lat0 = (int)std::lround(home->rwy[0].at.lat - 2.5), lon0 = (int)std::lround(home->rwy[0].at.lon - 3.0);
    grid_struct g;
    g.init(1, lat0, lon0, 5, 6);
    const double km = 59.2;   // km per degree on Mars
    struct crater { ll at; double r_km, depth; };
    std::vector<crater> craters;
    for (int k = 0; k < 60; k++) {
        const uint32_t h = hash3(k, 3, 5);
        // One hash supplies three values from separate bits: ten for latitude, ten for longitude
        // and eight for size. Squaring the size makes small craters more common: radii run from 2
        // to 14 km, and a half-way value gives about 5.
        craters.push_back({{lat0 + 5.0 * (h & 1023) / 1023, lon0 + 6.0 * ((h >> 10) & 1023) / 1023},
                           2 + 12 * (((h >> 20) & 255) / 255.0) * (((h >> 20) & 255) / 255.0), 0});
        craters.back().depth = craters.back().r_km * 60;
    }
    for (int j = 0; j < g.nj; j++)
        for (int i = 0; i < g.ni; i++) {
            const ll q = g.at(i, j);
            const double x = q.lon * km, y = q.lat * km;
            // A broad swell with waves up to 48 km long, plus finer relief with waves up to 6 km.
            double e = -2600 + 900 * fbm(x / 4, y / 4, 21) + 120 * fbm(x * 2, y * 2, 22);
            for (const crater& c : craters) {
                // dist_km answers in Earth kilometres, so the result is scaled to Mars and then
                // expressed in crater radii.
                const double d = dist_km(q, c.at) * km / KM_PER_DEG / c.r_km;
                // Inside is a parabolic bowl, outside a rim that fades out at 1.6 radii. A 10 km
                // crater is 600 m deep with a 180 m rim ending at 16 km. Overlapping craters add
                // up.
                if (d < 1) e -= c.depth * (1 - d * d);
                else if (d < 1.6) e += c.depth * 0.3 * (1 - (d - 1) / 0.6);
            }
            g.e(i, j) = (float)e;
        }
    // Must come before the land use, which is chosen from the slope of the eased ground.
    ease_airports(g, apts);
    for (int j = 0; j < g.nj; j++)
        for (int i = 0; i < g.ni; i++) {
            const float ex = g.e(std::min(i + 1, g.ni - 1), j) - g.e(std::max(i - 1, 0), j);
            const float ey = g.e(i, std::min(j + 1, g.nj - 1)) - g.e(i, std::max(j - 1, 0));
            const float slope = sqrtf(ex * ex + ey * ey) / (2 * 924.0f);
            const double n = fbm(i * 0.7, j * 0.7, 31);
            // Steep ground is decided first, then height; only low, gentle ground is varied by the
            // noise.
            g.u(i, j) = slope > 0.12 ? 65 : (g.e(i, j) > -2000 ? 66 : (n > 0.2 ? 69 : (n < -0.2 ? 64 : 63)));
        }
    for (int la = 0; la < g.nlat; la++)
        for (int lo = 0; lo < g.nlon; lo++) {
            env_tile_struct t;
            ENV_flat_tile(&t, 1, g.lat0 + la, g.lon0 + lo);
            for (int j = 0; j <= file_jmax[1]; j++)
                for (int i = 0; i <= file_imax[1]; i++) {
                    env_node_struct& n = t.nodes[(size_t)j * (file_imax[1] + 1) + i];
                    n.ele = g.e(lo * file_imax[1] + i, la * file_jmax[1] + j);
                    n.landuse = g.u(lo * file_imax[1] + i, la * file_jmax[1] + j);
                    ENV_untextured(&n);
                }
            std::string name;
            return_latlon_str_ENV(t.lat, t.lon, &name);
            std::replace(name.begin(), name.end(), '\\', '/');
            const fs::path p = app / "Resources" / "Mars nav data" / name;
            fs::create_directories(p.parent_path());
            save_checked(p, t);
        }
}

// The cache folder is made first, because both the log and the gmt outputs go there. The log is
// open before any tile is made, as save_checked's message points to it. A failure on Earth ends
// the run before Mars is started.
int main(int argc, char** argv)
{
    if (argc != 4) die("usage: make_tiles <resources folder> <application folder> <cache folder>");
    CON_set_defaults();
    fs::create_directories(argv[3]);
    xer.open((fs::path(argv[3]) / "make_tiles.log").string());
    make_earth(argv[1], argv[2], argv[3]);
    make_mars(argv[1], argv[2]);
    xer.close();
    return 0;
}
