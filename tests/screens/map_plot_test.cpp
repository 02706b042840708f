// The moving map and its symbols on grids and lists built in code, under Xvfb: the
// projection, the cell colours of each tab read back as pixels, the visible window
// against a whole pass, what each tab and zoom shows, the flown path, the scale, the
// atlas symbols and the bad values a map can be handed.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics2d/draw2d.h"
#include "render/terrain.h"
#include "screens/map_plot.h"
#include "screens/map_symbols.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/gl_state.h"
#include "shell/math_helpers.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"
#include "world/region.h"
#include "world/world_lists.h"

namespace {

// Builds a small synthetic world in the program's globals, draws it with plot_2d_map or a single
// symbol routine, and judges the outcome either from pixels read back or from the list of GL calls
// held between GLR_start and GLR_stop. The fixture rebuilds grid, lists and window settings before
// each test, and look() then chooses the view from the region's extent, so a test that changes the
// extent must do so before calling it. Tests that count symbols mostly call far_terrain() first,
// which keeps the land out of the record. Helpers turn a record into textured quads, told apart by
// texture number and atlas corner.
constexpr float CELL = 200.0f;                    // m
constexpr float X0 = -45000.0f, Z0 = 40000.0f;    // the grid's south-west vertex
constexpr float MX1 = 100, MY1 = 50, MX2 = 1000, MY2 = 750;   // the map rectangle

// The index is a float so that i + 0.5 gives the middle of a cell. Vertex (225, 200) falls on
// local (0, 0), the point many tests look at. z shrinks as j grows, so north is towards lower z.
float cell_x(float i) { return X0 + CELL * i; }
float cell_z(float j) { return Z0 - CELL * j; }

// Vertex (i, j) at h m above the sphere.
void set_height(int i, int j, double h)
{
    const double R = con.planet_rad, x = cell_x((float)i), z = cell_z((float)j);
    // Solves (R + y)^2 + x^2 + z^2 = (R + h)^2 for y, so sea level drops away from the origin: a
    // corner vertex at x 45 km, z 40 km lies about 285 m below it. The sum is done in doubles
    // because a float near 6.4 million moves in steps of half a metre.
    planexyz[i][j][1] = (float)(sqrt((R + h) * (R + h) - x * x - z * z) - R);
}

// A flat Earth-sized grid of 200 m cells, dry, at sea level, its normals facing the
// map's light so that every cell shows its own colour unshaded.
void flat_grid()
{
    // The constants come first because set_height() reads con.planet_rad for each vertex below.
    CON_set_defaults();
    CON_set_planet(0);
    env.planet = 0;
    env.lat_sou = 33.0954f;
    env.lon_wes = -118.7349f;
    WORLD_empty_lists();
    // Three components of equal size, 1/sqrt(3), make a normal of length 1.
    const float n = 1.0f / sqrtf(3.0f);
    // The bounds are inclusive: 450 by 400 cells need 451 by 401 vertices.
    for (int i = 0; i <= 450; i++)
        for (int j = 0; j <= 400; j++) {
            planexyz[i][j][0] = cell_x((float)i);
            planexyz[i][j][2] = cell_z((float)j);
            set_height(i, j, 0.0);
            planenrml[i][j][0] = -n;
            planenrml[i][j][1] = n;
            planenrml[i][j][2] = -n;
            landuse[i][j] = 0;
        }
    env.lo_x = cell_x(0);
    env.hi_x = cell_x(450);
    env.lo_z = cell_z(400);
    env.hi_z = cell_z(0);
    // The index of the last local airport, so -1 means none; a test adding one increments it first
    // and fills entry 0.
    apt_lcl_max = -1;
}

// The ground moved a thousand kilometres east: the map's visible window shrinks to the
// grid's first columns, so a recorded frame holds the symbols, not 180,000 cells.
void far_terrain()
{
    // Only the vertices' x moves. The region's bounds stay put, so fit(), the scale and the place
    // of each symbol are unchanged. The shift adds up if called twice, and flat_grid() undoes it
    // for the next test.
    for (int i = 0; i <= 450; i++)
        for (int j = 0; j <= 400; j++) planexyz[i][j][0] += 1e6f;
}

// Fixture for a 900 by 700 pixel map over the flat grid, with ships, aircraft, rain, fire, flown
// path and charted airport switched off, so that a test turns on just what it checks.
class Map : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        flat_grid();
        mnw.map_x1_pix = MX1;
        mnw.map_y1_pix = MY1;
        mnw.map_x2_pix = MX2;
        mnw.map_y2_pix = MY2;
        mnw.top_win = 0;
        ren.current_alpha = 1.0f;
        ren.night_vision_on = 0;
        set.mapW_tab = 0;
        set.numacf = 0;
        set.cus_acf_to_place = -1;
        con.sl_T_cel = 15.0f;
        atm.rain_set = 0.0f;
        scn.fire_avail = 0;
        // Far beyond the region's bounds, which is what keeps a ship off the map.
        for (int s = 0; s < 6; s++) env.boat_x[s] = env.boat_z[s] = 1e9f;   // no ships
        env.mag_var = 0.0f;
        msc.plt_apt_wrl = -1;
        memset(&pat, 0, sizeof pat);
        map_whole_grid = 0;
        // Comes after flat_grid(), since look() works out its scale from the region's bounds.
        look(1.0f, cell_x(0), cell_z(0), MX1, MY1);
    }
    void TearDown() override
    {
        // Reset here as well, so that a test stopped halfway can't leave whole-grid drawing on for
        // the next one.
        map_whole_grid = 0;
        Drawn::TearDown();
    }

    // Pixels per metre at zoom 1, the smaller of the two ratios so that the whole region fits.
    // Here 700 / 80,000 = 0.00875 beats 900 / 90,000 = 0.01, which makes a 200 m cell 1.75 pixels
    // wide.
    static float fit() { return std::min((MY2 - MY1) / (env.hi_z - env.lo_z), (MX2 - MX1) / (env.hi_x - env.lo_x)); }

    // The view of the map window: local (x, z) at window (sx, sy) at the zoom.
    static void look(float zoom, float x, float z, float sx, float sy)
    {
        mnw.map_zoom = zoom;
        const float ppm = zoom * fit();
        // The map's projection solved for its origin. With a point in the middle at zoom 20, ppm
        // is 0.175, so the origin lies 450 / 0.175 = 2,571 m west and 350 / 0.175 = 2,000 m south
        // of it. The signs differ because window y rises to the north while z falls.
        mnw.map_os_x = x - (sx - MX1) / ppm;
        mnw.map_os_z = z + (sy - MY1) / ppm;
    }

    // Cell (i, j)'s middle in the middle of the map at zoom 20 (35 pixels a cell).
    static void look_at_cell(int i, int j)
    {
        look(20.0f, cell_x(i + 0.5f), cell_z(j + 0.5f), 550, 400);
    }

    static px_struct drawn_at_middle(int tab)
    {
        set.mapW_tab = tab;
        // Without the clear, a cell the map failed to draw could show the colour of the previous
        // picture.
        clear_black();
        plot_2d_map(0);
        return pixel(550, 400);
    }

    static std::vector<std::string> recorded(int tab)
    {
        set.mapW_tab = tab;
        OGL_forget_binds();   // every texture the map binds reaches the record
        GLR_start();
        plot_2d_map(0);
        return GLR_stop();
    }
};

void expect_rgb(const px_struct& p, int r, int g, int b, const char* what)
{
    // One step of slack per channel covers the rounding of a float colour to 8 bits; 0.1 for
    // instance is 25.5.
    EXPECT_NEAR(p.r, r, 1) << what;
    EXPECT_NEAR(p.g, g, 1) << what;
    EXPECT_NEAR(p.b, b, 1) << what;
}

// One quad as the record shows it. Texture coordinates and texture number start at -1, so a value
// that was never sent can't pass for atlas corner 0 or texture 0.
struct quad_struct { float x[4] = {}, y[4] = {}, s[4] = {-1, -1, -1, -1}, t[4] = {-1, -1, -1, -1}; std::string colour; int bound = -1; };

// The textured quads of a record: four corners with their texture coordinates, the
// colour and the texture last sent before them.
std::vector<quad_struct> textured_quads(const std::vector<std::string>& calls)
{
    std::vector<quad_struct> out;
    std::string colour;
    int bound = -1;
    bool texturing = true;   // until the record says otherwise
    for (size_t k = 0; k < calls.size(); k++) {
        const std::string& c = calls[k];
        unsigned tex;
        // Texture and colour are kept across calls, because GL state holds until it is changed and
        // several quads may share one bind.
        if (sscanf(c.c_str(), "bind %u", &tex) == 1) bound = (int)tex;
        if (c.rfind("color", 0) == 0) colour = c;
        // 0DE1 is GL_TEXTURE_2D in hex. The 'e' of "enable" tells it from "disable".
        if (c == "enable 0DE1" || c == "disable 0DE1") texturing = c[0] == 'e';
        // 0007 is GL_QUADS. Plain filled boxes use it too, and are passed over while texturing is
        // off.
        if (c != "begin 0007" || !texturing) continue;
        quad_struct q;
        q.colour = colour;
        q.bound = bound;
        int n = 0;
        // Moves the outer loop's own index on to the "end", so the vertices of this quad aren't
        // scanned again.
        for (k++; k < calls.size() && calls[k] != "end"; k++) {
            // A texture coordinate is sent before its vertex: "st" fills corner n and the "v2"
            // after it moves n on. The modulo keeps the index inside the four corners when one
            // begin holds a whole batch of quads.
            if (sscanf(calls[k].c_str(), "st %f %f", &q.s[n % 4], &q.t[n % 4]) == 2) continue;
            if (sscanf(calls[k].c_str(), "v2 %f %f", &q.x[n % 4], &q.y[n % 4]) == 2) n++;
        }
        // Keeps single quads only. A batch, such as a line of text with four vertices per glyph,
        // ends with a larger n and is dropped.
        if (n == 4) out.push_back(q);
    }
    return out;
}

// The quads cut from atlas rectangle (s1, t1).
int atlas_quads(const std::vector<quad_struct>& qs, int s1, int t1, std::string* colour = nullptr)
{
    int n = 0;
    // A symbol is known by texture 468 and by the atlas texel of its first corner. The tolerance
    // of 1e-4 is about a twentieth of a texel on the 512 texel atlas. When several quads match,
    // the colour handed back is that of the last one.
    for (const quad_struct& q : qs)
        if (q.bound == 468 && fabsf(q.s[0] - s1 / 512.0f) < 1e-4f && fabsf(q.t[0] - t1 / 512.0f) < 1e-4f) {
            n++;
            if (colour) *colour = q.colour;
        }
    return n;
}

int count(const std::vector<std::string>& calls, const std::string& what)
{
    // Compares whole strings, so a colour must be spelled as the record writes it, with three
    // decimals.
    return (int)std::count(calls.begin(), calls.end(), what);
}

// The mean of the corners is the centre however the quad is turned, so headings don't disturb
// position checks.
float centre_x(const quad_struct& q) { return (q.x[0] + q.x[1] + q.x[2] + q.x[3]) / 4; }
float centre_y(const quad_struct& q) { return (q.y[0] + q.y[1] + q.y[2] + q.y[3]) / 4; }

}  // namespace

// ---- projection ----

TEST_F(Map, AtZoomOneTheRegionFitsAndPointsLandByTheFormula)
{
    // The land's edges against the black around it: the north edge on the top, the east
    // edge inside; with a tall rectangle the east edge on its right side.
    auto grey = [](int x, int y) { return pixel(x, y).r > 100; };
    plot_2d_map(0);
    EXPECT_FLOAT_EQ(mnw.map_pix_per_meter, fit()) << "the tighter ratio: the height";
    // 100 + 90,000 * 0.00875 = 887.5: column 886 is still land and 888 is black, well short of the
    // rectangle's edge at 1000.
    const float east = MX1 + (env.hi_x - env.lo_x) * fit();
    EXPECT_TRUE(grey(MX1, MY1) && grey(MX1, MY2 - 1) && grey((int)east - 1, MY2 - 1));
    EXPECT_FALSE(grey((int)east + 1, 400)) << "east edge at " << east;
    // A rectangle of 300 by 710 turns the choice round: 300 / 90,000 is now the smaller ratio, so
    // the land fills the width and its north edge falls at 50 + 80,000 / 300 = 316.7.
    mnw.map_x2_pix = 400;
    mnw.map_y2_pix = 760;
    clear_black();
    plot_2d_map(0);
    const float north = MY1 + (env.hi_z - env.lo_z) * mnw.map_pix_per_meter;
    EXPECT_NEAR(mnw.map_pix_per_meter * (env.hi_x - env.lo_x), 300.0f, 0.01f);
    EXPECT_TRUE(grey(399, MY1) && grey(399, (int)north - 1));
    EXPECT_FALSE(grey(300, (int)north + 1)) << "north edge at " << north;
    mnw.map_x2_pix = MX2;
    mnw.map_y2_pix = MY2;

    // Points off the region, so the grid stays out of the record.
    set.numacf = 1;
    veh[0].size_x = veh[0].size_z = 5.0f;
    struct Case { float zoom, os_x, os_z, x, z; };
    // The origins lie 5 km east of the region. In the second case ppm is 3.7 * 0.00875 = 0.032375,
    // so the aircraft belongs at x = 100 + 5,000 * ppm = 261.9 and y = 50 + 2,000 * ppm = 114.75.
    const Case cases[] = {{1.0f, 50000, 40000, 60000, 10000}, {3.7f, 50000, 0, 55000, -2000}, {30.0f, 50000, 0, 50800, -500}};
    for (const Case& c : cases) {
        mnw.map_zoom = c.zoom;
        mnw.map_os_x = c.os_x;
        mnw.map_os_z = c.os_z;
        flt[0].dob_x = c.x;
        flt[0].dob_z = c.z;
        // Zeroed so that a missing icon leaves a centre of (0, 0) and fails the checks below.
        // Texture 180 is slot 0's top view.
        quad_struct icon{};
        for (const quad_struct& k : textured_quads(recorded(0)))
            if (k.bound == 180) icon = k;
        const float ppm = c.zoom * fit();
        EXPECT_FLOAT_EQ(mnw.map_pix_per_meter, ppm);
        EXPECT_NEAR(centre_x(icon), (c.x - c.os_x) * ppm + MX1, 0.01f) << "zoom " << c.zoom;
        EXPECT_NEAR(centre_y(icon), MY1 - (c.z - c.os_z) * ppm, 0.01f) << "zoom " << c.zoom;
    }
}

// ---- terrain colours ----

// The enroute charts drew the sea bright green: it is the charts' water colour, the
// shore a darker band of it.
TEST_F(Map, TabsZeroAndOneShowCoastOpenWaterAndLand)
{
    // Land use 14 is water. The block starts at vertex 200, so cell 199 has two dry corners and
    // two wet ones, while cell 230 is wet at all four.
    for (int i = 200; i < 260; i++)
        for (int j = 180; j < 220; j++) landuse[i][j] = 14;
    for (int tab : {0, 1}) {
        look_at_cell(199, 200);   // corners on both sides of the shore
        // Three quarters of the open water colour: 170, 205, 220 become 127.5, 153.75 and 165.
        expect_rgb(drawn_at_middle(tab), 128, 154, 165, "coast: the water colour, darker");
        look_at_cell(230, 200);
        expect_rgb(drawn_at_middle(tab), 170, 205, 220, "open water: the charts' water colour");
        look_at_cell(150, 200);
        expect_rgb(drawn_at_middle(tab), 204, 204, 204, "land 51");
    }
}

TEST_F(Map, TabTwoBandsTheHeightsTabThreeGreysTabFiveSpreadsTheSpectrum)
{
    auto block = [](int i0, int j0, double h) {
        for (int i = i0; i <= i0 + 4; i++)
            for (int j = j0; j <= j0 + 4; j++) set_height(i, j, h);
    };
    // Five by five vertices are raised, so that cell 102 and its neighbours are level and the
    // pixel in the middle belongs to a single band.
    block(100, 100, 1500.0 * 0.3048);
    // 7,000 ft is 2,133.6 m. The extra metre keeps the float height clearly above that figure,
    // where rounding could otherwise put it on either side.
    block(300, 300, 7000.0 * 0.3048 + 1.0);
    // Land use 15 is drawn as water as well, not only 14.
    for (int i = 20; i < 30; i++)
        for (int j = 20; j < 30; j++) landuse[i][j] = 15;

    look_at_cell(102, 102);
    expect_rgb(drawn_at_middle(2), 188, 205, 154, "1,500 ft");
    look_at_cell(302, 302);
    expect_rgb(drawn_at_middle(2), 223, 175, 72, "7,000 ft");
    look_at_cell(25, 25);
    expect_rgb(drawn_at_middle(2), 170, 205, 220, "water");
    expect_rgb(drawn_at_middle(3), 26, 26, 26, "water grey 0.1");
    expect_rgb(drawn_at_middle(5), 128, 128, 128, "water grey 0.5 on the spectrum tab");
    look_at_cell(302, 302);
    expect_rgb(drawn_at_middle(3), 179, 179, 179, "land grey 0.7");

    // The spectrum's ends, as the ramp itself gives them, at zoom 1, where the height
    // range covers the whole grid.
    auto ramp = [](float rat) {
        // The ramp works by setting GL's current colour, so the expected value is read back from
        // there. This ties the test to the ramp itself instead of a copied table of colours.
        OGL_spectrum_rgb(rat);
        GLfloat c[4];
        glGetFloatv(GL_CURRENT_COLOR, c);
        return px_struct{(int)lroundf(c[0] * 255), (int)lroundf(c[1] * 255), (int)lroundf(c[2] * 255), 255};
    };
    // The earlier hills must go first: the 2,133.6 m block would otherwise stretch the range, and
    // the new 2,000 m plateau would no longer be the top of the ramp.
    block(300, 300, 0.0);
    block(100, 100, 0.0);
    for (int i = 300; i <= 340; i++)
        for (int j = 300; j <= 340; j++) set_height(i, j, 2000.0);
    look(1.0f, cell_x(0), cell_z(0), MX1, MY1);
    set.mapW_tab = 5;
    clear_black();
    plot_2d_map(0);
    const float ppm = fit();
    // Turns a vertex into a pixel at zoom 1: (320, 320) gives 100 + 560 = 660 and 50 + 560 = 610.
    // The plateau is about 70 pixels across, so the sample lies well inside it.
    auto at_cell = [&](int i, int j) { return pixel((int)(MX1 + CELL * i * ppm), (int)(MY1 + CELL * j * ppm)); };
    const px_struct top = ramp(1.0f), bottom = ramp(0.0f), mid = ramp(0.5f);
    const px_struct hi = at_cell(320, 320), lo = at_cell(50, 50);
    EXPECT_NEAR(hi.r, top.r, 2) << "the highest cell";
    EXPECT_NEAR(hi.g, top.g, 2);
    EXPECT_NEAR(hi.b, top.b, 2);
    EXPECT_NEAR(lo.r, bottom.r, 2) << "the lowest cell";
    EXPECT_NEAR(lo.g, bottom.g, 2);
    EXPECT_NEAR(lo.b, bottom.b, 2);

    // A grid of one height: the middle of the ramp.
    for (int i = 300; i <= 340; i++)
        for (int j = 300; j <= 340; j++) set_height(i, j, 0.0);
    // Lowest and highest are now equal, which leaves a range of zero to divide by; the map is
    // expected to take the middle of the ramp.
    clear_black();
    plot_2d_map(0);
    const px_struct flat = at_cell(320, 320);
    EXPECT_NEAR(flat.r, mid.r, 2) << "no range";
    EXPECT_NEAR(flat.g, mid.g, 2);
    EXPECT_NEAR(flat.b, mid.b, 2);
}

TEST_F(Map, TheVisibleWindowVisitsTheCornerOnlyAndDrawsWhatAWholePassDraws)
{
    // Water scattered at steps of 7 and 3 gives the grid a pattern, so a cell missed or shifted by
    // the window changes some pixels.
    for (int i = 0; i < 450; i += 7)
        for (int j = 0; j < 400; j += 3) landuse[i][j] = 14;
    // Uneven heights in the north-east corner give tab 2 different bands to draw there.
    for (int i = 380; i <= 450; i++)
        for (int j = 330; j <= 400; j++) set_height(i, j, (i * 37 + j * 11) % 900);

    struct Case { const char* corner; float x, z, sx, sy; };
    const Case cases[] = {{"south-west", cell_x(0), cell_z(0), MX1, MY1}, {"north-east", cell_x(450), cell_z(400), MX2, MY2}};
    for (const Case& c : cases)
        for (int tab : {0, 2}) {   // tab 5's height range is the visited vertices'
            look(8.0f, c.x, c.z, c.sx, c.sy);
            set.mapW_tab = tab;
            clear_black();
            plot_2d_map(0);
            // Copied now, because the whole pass below writes its own figures into map_window.
            const map_window_struct w = map_window;
            // Just the map rectangle, 900 by 700. Four bytes a pixel keep each row on GL's default
            // alignment of 4, so the rows come back without padding.
            std::vector<unsigned char> part(900 * 700 * 4), whole(part.size());
            glReadPixels(100, 50, 900, 700, GL_RGBA, GL_UNSIGNED_BYTE, part.data());
            map_whole_grid = 1;
            clear_black();
            plot_2d_map(0);
            map_whole_grid = 0;
            glReadPixels(100, 50, 900, 700, GL_RGBA, GL_UNSIGNED_BYTE, whole.data());
            EXPECT_TRUE(part == whole) << c.corner << " tab " << tab;
            // Proof that the second picture really visited every vertex, 180,851 of them;
            // otherwise the comparison could be of two windowed passes.
            EXPECT_EQ(map_window.vertices, 451 * 401);

            // A zoom of 8 shows about a ninth of the 400 rows and a seventh of the 450 columns.
            EXPECT_LT(w.i2 - w.i1, 75) << c.corner;
            // At zoom 8 the scale is 0.07 pixels per metre, so the map covers 10,000 m or 50 rows
            // and 12,857 m or 64 columns. The limits of 60 and 75 leave a small margin around
            // that.
            EXPECT_LT(w.j2 - w.j1, 60) << c.corner;
            if (c.sx == MX1) {
                EXPECT_EQ(w.i1, 0);
                EXPECT_EQ(w.j1, 0);
                EXPECT_LT(w.vertices, 401 + 80 * 65) << "rows and columns stop once off the map";
            } else {
                EXPECT_EQ(w.i2, 449);
                EXPECT_EQ(w.j2, 399);
                // The bound is looser in the north-east, allowing up to 65 vertices in each of the
                // 451 columns, since the columns west of the window may be passed on the way
                // there.
                EXPECT_LT(w.vertices, 401 + 451 * 65);
            }
        }
}

TEST_F(Map, TabFourDrawsTheMeshOverTheWindowAndGivesThePlotBoxBack)
{
    // Four different values, so that a box given back in the wrong order shows as well as one not
    // given back.
    ren.i1_plot = 11;
    ren.i2_plot = 22;
    ren.j1_plot = 33;
    ren.j2_plot = 44;
    // Old marks are wiped so that those counted below come from this drawing alone.
    memset(ter_inrange, 0, sizeof ter_inrange);
    look(8.0f, cell_x(450), cell_z(400), MX2, MY2);
    set.mapW_tab = 4;
    plot_2d_map(0);
    const map_window_struct w = map_window;
    EXPECT_EQ(ren.i1_plot, 11);
    EXPECT_EQ(ren.i2_plot, 22);
    EXPECT_EQ(ren.j1_plot, 33);
    EXPECT_EQ(ren.j2_plot, 44);
    int in = 0, out = 0;
    for (int i = 0; i < 450; i++)
        for (int j = 0; j < 400; j++) {
            const bool inside = i >= w.i1 && i <= w.i2 && j >= w.j1 && j <= w.j2;
            (inside ? in : out) += ter_inrange[i][j] ? 1 : 0;
        }
    // Both ends of the window belong to it, hence the + 1 on each side.
    EXPECT_EQ(in, (w.i2 - w.i1 + 1) * (w.j2 - w.j1 + 1)) << "every cell of the window";
    EXPECT_EQ(out, 0) << "none outside it";
    EXPECT_EQ(ren.shadow_build_tex, 0);
    EXPECT_EQ(ren.sha_or_lit_or_sun, 0);
}

// ---- what each tab and zoom shows ----

TEST_F(Map, AirportsAreSymbolsInTheirColoursAndTheChartedOneGetsCentreLines)
{
    auto airport = [](const char* id, int tower, float lat, float lon) {
        // The reference below stays good while the airport is filled in, because nothing else is
        // added to vec_apt until the next call.
        vec_apt.emplace_back();
        vec_apt_struct& a = vec_apt.back();
        snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
        a.apt_name = id;
        a.atc_twr = (int8_t)tower;
        a.h = 300.0f;
        a.inreg = 1;
        vec_rwy_struct r{};
        r.lat = lat;
        r.lon = lon;
        snprintf(r.num_str, sizeof r.num_str, "09");
        r.psi_true = 90.0f;
        r.len = 2000.0f;
        r.width = 45.0f;
        a.rwy.push_back(r);
        snprintf(r.num_str, sizeof r.num_str, "xxx");
        a.rwy.push_back(r);   // a taxiway: no centre line
        // Counts up from the fixture's -1 before storing, so the first airport gets local index 0
        // and apt_lcl_max always names the last one in use.
        apt_lcl_to_wrl[++apt_lcl_max] = (int)vec_apt.size() - 1;
    };
    airport("KTWR", 1, 34.0f, -117.3f);
    airport("KNON", 0, 34.2f, -117.0f);
    far_terrain();
    look(3.0f, 0.0f, 0.0f, 550, 400);
    struct Case { int tab, aptcol; };
    for (const Case& c : {Case{0, 61}, Case{2, 62}, Case{4, 45}}) {
        std::string colour;
        const std::vector<std::string> calls = recorded(c.tab);
        const std::vector<quad_struct> q = textured_quads(calls);
        EXPECT_EQ(atlas_quads(q, 378, 238), 2) << "one far-away symbol each below zoom 15";
        int towered = 0;
        for (const quad_struct& k : q)
            if (k.bound == 468 && fabsf(k.s[0] - 378 / 512.0f) < 1e-4f && fabsf(k.t[0] - 238 / 512.0f) < 1e-4f)
                towered += k.colour == "color3 0.150 0.150 0.600";
        EXPECT_EQ(towered, 1) << "the towered field in 66 on tab " << c.tab;
    }
    const std::string half_61 = "color4 0.200 0.200 0.800 0.500";
    // World index 0 is KTWR. The fixture's -1 meant that no airport was charted, so no centre
    // lines were due until now.
    msc.plt_apt_wrl = 0;
    for (int screen : {0, 19, 23}) {
        mnw.top_win = screen;
        EXPECT_EQ(count(recorded(0), half_61), screen == 0 ? 0 : 1) << "screen " << screen << ": the runway, not the taxiway";
    }
}

TEST_F(Map, AirwaysFixesObstaclesAndTheFireShowOnlyWhereTheyBelong)
{
    // Latitudes, longitudes, name, type and the in-region flag. Type 1 is low and 2 is high. The
    // first two run in opposite directions in longitude, which is what later tells them apart,
    // since they share a colour.
    vec_awy.push_back({{34.0f, 34.5f}, {-117.5f, -117.0f}, "V1", 1, 1});
    vec_awy.push_back({{34.0f, 34.5f}, {-117.0f, -117.5f}, "J2", 2, 1});
    vec_awy.push_back({{34.0f, 34.5f}, {-118.0f, -118.2f}, "V9", 1, 0});   // not in the region
    vec_fix.push_back({34.1f, -117.2f, "FIXAA", 1});
    vec_mod.resize(3);
    vec_mod[0].mod_type = 1;
    vec_mod[1].mod_type = 2;
    vec_mod[2].mod_type = 3;
    // The grid's first cells stay in the visible window: the objects' list is theirs.
    for (int m = 0; m < 3; m++) buc[1][200].vec_ins.push_back({m, {cell_x(225.5f), 0.0f, cell_z(200.5f), 0.0f}});
    // Index 7 lies past the three entries of vec_mod. With the three good ones on the same spot,
    // the two obstacles expected below mean that one of the three model types isn't charted
    // either.
    buc[1][200].vec_ins.push_back({7, {cell_x(225.5f), 0.0f, cell_z(200.5f), 0.0f}});   // no such model
    far_terrain();
    look(3.0f, 0.0f, 0.0f, 550, 400);

    const std::string awy = "color4 0.150 0.150 0.600 0.200";
    // The low airway runs west to east, the high one back: which one a tab drew.
    auto eastward = [&](const std::vector<std::string>& calls) {
        // The record holds the colour, then the begin, then the two ends of the line, so the
        // vertices stand two and three calls after the colour.
        for (size_t k = 0; k + 3 < calls.size(); k++) {
            float xa, ya, xb, yb;
            if (calls[k] == awy && sscanf(calls[k + 2].c_str(), "v2 %f %f", &xa, &ya) == 2 &&
                sscanf(calls[k + 3].c_str(), "v2 %f %f", &xb, &yb) == 2)
                return xb > xa;
        }
        ADD_FAILURE() << "no airway line";
        return false;
    };
    EXPECT_EQ(count(recorded(0), awy), 1) << "the low airway on tab 0";
    EXPECT_TRUE(eastward(recorded(0)));
    EXPECT_EQ(count(recorded(1), awy), 1) << "the high one on tab 1";
    EXPECT_FALSE(eastward(recorded(1)));
    for (int tab : {2, 3, 4, 5}) EXPECT_EQ(count(recorded(tab), awy), 0) << "tab " << tab;

    struct Case { int tab; float zoom; int fixes, obstacles; };
    // Pairs on either side of each limit: a fix is absent at zoom 5.0 and drawn at 5.5, obstacles
    // are absent at 4.0 and drawn at 4.5. Obstacles stay off tabs 0 and 1 at any zoom tried here,
    // and tab 3 shows neither kind even at zoom 6.
    const Case cases[] = {{0, 5.0f, 0, 0}, {0, 5.5f, 1, 0}, {1, 6.0f, 1, 0}, {2, 1.4f, 0, 0}, {2, 4.0f, 0, 0},
                          {2, 4.5f, 0, 2}, {2, 6.0f, 1, 2}, {3, 6.0f, 0, 0}, {4, 4.5f, 0, 2}, {5, 4.5f, 0, 2}};
    for (const Case& c : cases) {
        look(c.zoom, cell_x(225), cell_z(200), 550, 400);
        const std::vector<quad_struct> q = textured_quads(recorded(c.tab));
        EXPECT_EQ(atlas_quads(q, 378, 220), c.fixes) << "tab " << c.tab << " zoom " << c.zoom;
        EXPECT_EQ(atlas_quads(q, 396, 220), c.obstacles) << "tab " << c.tab << " zoom " << c.zoom;
    }

    scn.fire_avail = 1;
    scn.firexyz[0][0] = cell_x(230);
    scn.firexyz[0][2] = cell_z(200);
    struct Fire { float sl_T, rain; int shown; };
    // The fire needs a sea level temperature above freezing and no rain: exactly 0 C already hides
    // it, and so does rain of 0.2 at 15 C.
    for (const Fire& f : {Fire{15, 0, 1}, Fire{0, 0, 0}, Fire{-5, 0, 0}, Fire{15, 0.2f, 0}}) {
        con.sl_T_cel = f.sl_T;
        atm.rain_set = f.rain;
        EXPECT_EQ(atlas_quads(textured_quads(recorded(0)), 450, 220), f.shown) << f.sl_T << " C, rain " << f.rain;
    }
}

TEST_F(Map, NavaidsAreFilteredByTypeAndScreen)
{
    auto nav = [](int type, const char* id) {
        vec_nav_struct n{};
        n.type = type;
        n.lat = 34.0f;
        n.lon = -117.3f;
        n.frq = type == 2 ? 350 : 11030;
        snprintf(n.nav_id, sizeof n.nav_id, "%s", id);
        n.nav_name = id;
        n.inreg = 1;
        vec_nav.push_back(n);
    };
    // One navaid of each type on the same spot. They are told apart by atlas cell and not by
    // place, and types 11 and -1 have no column in the table below.
    for (int t : {2, 3, 4, 6, 7, 12, 11, -1}) nav(t, "N");
    far_terrain();
    look(3.0f, 0.0f, 0.0f, 550, 400);
    struct Case { int screen; int ndb, rose, small_vor, glide, marker, dme; };
    // On screen 0 a VOR gets the large rose, and glide slopes and markers are left out. On the
    // airport chart, screen 23, the rose gives way to the small VOR symbol and the other two
    // appear. The NDB and the DME show on both.
    for (const Case& c : {Case{0, 1, 1, 0, 0, 0, 1}, Case{23, 1, 0, 1, 1, 1, 1}}) {
        mnw.top_win = c.screen;
        const std::vector<quad_struct> q = textured_quads(recorded(0));
        EXPECT_EQ(atlas_quads(q, 378, 256), c.ndb) << c.screen;
        EXPECT_EQ(atlas_quads(q, 306, 219), c.rose) << c.screen;
        EXPECT_EQ(atlas_quads(q, 378, 274), c.small_vor) << c.screen;
        EXPECT_EQ(atlas_quads(q, 396, 238), c.glide) << c.screen;
        EXPECT_EQ(atlas_quads(q, 396, 256), c.marker) << c.screen;
        EXPECT_EQ(atlas_quads(q, 450, 274), c.dme) << c.screen;
    }
    // The loop left screen 23 selected, and the checks that follow are for the ordinary map.
    mnw.top_win = 0;
    EXPECT_EQ(atlas_quads(textured_quads(recorded(3)), 378, 256), 0) << "no navaids on tab 3";
    look(1.5f, cell_x(225), cell_z(200), 550, 400);
    EXPECT_EQ(atlas_quads(textured_quads(recorded(2)), 378, 256), 0) << "tab 2 only above zoom 1.5";
    look(1.6f, cell_x(225), cell_z(200), 550, 400);
    EXPECT_EQ(atlas_quads(textured_quads(recorded(2)), 378, 256), 1);
}

// At the default zoom the labels of neighbouring navaids ran into each other ("KSBD RE
// REDLANDS D"): a label that would overlap one already placed is left out, the VOR's
// standing over the DME's and the NDB's; a label with room of its own stays.
TEST_F(Map, NeighbouringLabelsDoNotOverlapTheHigherRankStands)
{
    auto nav = [](int type, float lat, float lon, const char* id) {
        vec_nav_struct n{};
        n.type = type;
        n.lat = lat;
        n.lon = lon;
        n.frq = type == 2 ? 350 : 11030;
        snprintf(n.nav_id, sizeof n.nav_id, "%s", id);
        n.nav_name = id;
        n.inreg = 1;
        vec_nav.push_back(n);
    };
    // At this latitude 0.003 degrees of longitude is about 280 m, only some 2 pixels at 0.00875
    // pixels per metre, so the boxes of these three must collide. The winner is listed last, so
    // the order in the list can't be what decides.
    nav(2, 34.0f, -117.297f, "NB");   // an NDB 300 m east of the VOR, listed first
    nav(12, 34.0f, -117.3f, "DM");
    nav(3, 34.0f, -117.3f, "VR");
    nav(3, 34.0f, -117.0f, "FAR");   // some 100 pixels east at zoom 1
    far_terrain();
    look(1.0f, 0.0f, 0.0f, 400, 400);
    const std::vector<std::string> calls = recorded(0);
    EXPECT_EQ(count(calls, "color4 0.800 0.800 0.800 0.500"), 2) << "the VOR's label and the far one's";
    std::vector<float> left;   // the label frames' left edges
    // 0003 is GL_LINE_STRIP. A label's frame is such a strip, and its first vertex is the
    // lower-left corner of the box.
    for (size_t k = 0; k + 1 < calls.size(); k++) {
        float x, y;
        if (calls[k] == "begin 0003" && sscanf(calls[k + 1].c_str(), "v2 %f %f", &x, &y) == 2) left.push_back(x);
    }
    ASSERT_EQ(left.size(), 2u);
    EXPECT_GT(std::fabs(left[0] - left[1]), 63.0f) << "the two label boxes stand apart";
}

TEST_F(Map, FeaturesRunThroughTheMiddlesOfTheirPointsAndEndAtTheirMark)
{
    // A road of three points in a cell of the visible window: the middle one ends its
    // strip; a river of two without an end mark runs to the list's end.
    auto point = [](float x, float z, float mark) {
        // A point carries two edges, x and z in data[0] and [2] and again in [3] and [5]. Here
        // they lie 10 m either side of x, and at z and z + 20, so the line should pass through (x,
        // z + 10). data[8] holds the end mark, -999.
        vec_lin_struct p{};
        p.data[0] = x - 10;
        p.data[2] = z;
        p.data[3] = x + 10;
        p.data[5] = z + 20;
        p.data[8] = mark;
        return p;
    };
    // The mark on the second point closes the strip after it, leaving the third point a strip of
    // its own. With the river that makes three strips, of two, one and two points.
    buc[1][200].vec_roads = {point(0, 0, 0), point(1000, 0, -999), point(2000, 0, 0)};
    buc[1][200].vec_river = {point(0, 500, 0), point(0, 1500, 0)};
    far_terrain();
    struct Case { int tab; float zoom; int strips; const char* road; };
    const Case cases[] = {{2, 1.0f, 3, "color4 1.000 1.000 1.000 0.500"}, {4, 4.0f, 3, "color3 1.000 1.000 1.000"},
                          {2, 2.5f, 3, "color4 1.000 1.000 1.000 0.750"}, {0, 4.0f, 0, ""}, {5, 4.0f, 0, ""}};
    for (const Case& c : cases) {
        look(c.zoom, 0.0f, 0.0f, 550, 400);
        const std::vector<std::string> calls = recorded(c.tab);
        std::vector<std::vector<float>> strips;   // x, y pairs
        // Strips drawn before the road's colour is sent belong to something else and are skipped.
        bool after_road_colour = false;
        for (size_t k = 0; k < calls.size(); k++) {
            if (calls[k] == c.road) after_road_colour = true;
            if (calls[k] != "begin 0003" || !after_road_colour) continue;
            std::vector<float> v;
            for (k++; k < calls.size() && calls[k] != "end"; k++) {
                float x, y;
                if (sscanf(calls[k].c_str(), "v2 %f %f", &x, &y) == 2) {
                    v.push_back(x);
                    v.push_back(y);
                }
            }
            strips.push_back(v);
            // Later line strips, if there are any, would spoil the count, so reading stops once
            // the road and the river are in.
            if (strips.size() == 3) break;
        }
        ASSERT_EQ((int)strips.size(), c.strips) << "tab " << c.tab;
        if (!c.strips) continue;
        const float ppm = mnw.map_pix_per_meter;
        EXPECT_EQ(strips[0].size(), 4u) << "the first two points";
        EXPECT_EQ(strips[1].size(), 2u) << "the third alone";
        EXPECT_EQ(strips[2].size(), 4u) << "the river";
        EXPECT_NEAR(strips[0][0], 550 + 0 * ppm, 0.01f) << "the middle of the point's edges";
        // The middle lies at z = 10 m, south of the origin, so it sits 10 * ppm below the middle
        // of the map.
        EXPECT_NEAR(strips[0][1], 400 - 10 * ppm, 0.01f);
        EXPECT_NEAR(strips[0][2], 550 + 1000 * ppm, 0.01f);
    }
}

TEST_F(Map, ShipsAircraftAndRadarInTheirPlacesAndColours)
{
    far_terrain();
    look(3.0f, 0.0f, 0.0f, 550, 400);
    // Ships: slots 0, 1, 3 and 4 in the region, slot 2 (never charted) and one outside it.
    env.boat_x[0] = 1000;
    env.boat_z[0] = 0;
    env.boat_x[1] = -1000;
    env.boat_z[1] = 0;
    env.boat_x[2] = 0;
    env.boat_z[2] = 0;
    env.boat_x[3] = 0;
    env.boat_z[3] = 1000;
    // Only 10 m past the edge, which tests the region's bound itself and not merely a position off
    // the window.
    env.boat_x[4] = env.hi_x + 10;
    env.boat_z[4] = 0;
    std::vector<quad_struct> q = textured_quads(recorded(0));
    EXPECT_EQ(atlas_quads(q, 467, 238), 1) << "the carrier";
    EXPECT_EQ(atlas_quads(q, 485, 238), 1) << "the frigate";
    EXPECT_EQ(atlas_quads(q, 450, 256), 1) << "slot 3";
    EXPECT_EQ(atlas_quads(q, 450, 238), 0) << "slot 4 lies outside the region";

    // Aircraft: the user pulsing red, the one being placed pulsing yellow, the others yellow.
    OGL_assigncolor(72, 0.9f, 0.18f, 0.18f);
    // Yellow at 0.9 and not 1.0, so that the slot being placed can be told from the steady yellow
    // of the others.
    OGL_assigncolor(73, 0.9f, 0.9f, 0.18f);
    set.numacf = 4;
    set.cus_acf_to_place = 2;
    for (int p = 0; p < 4; p++) {
        veh[p].size_x = veh[p].size_z = 5.0f;
        // 500 m is only 13 pixels at this zoom, so the icons overlap. Each slot is found by its
        // own texture, 180 + p.
        flt[p].dob_x = 500.0 * p;
        flt[p].dob_z = 0.0;
    }
    q = textured_quads(recorded(0));
    const char* want[4] = {"color3 0.900 0.180 0.180", "color3 1.000 1.000 0.200", "color3 0.900 0.900 0.180",
                           "color3 1.000 1.000 0.200"};
    for (int p = 0; p < 4; p++) {
        int found = 0;
        for (const quad_struct& k : q)
            if (k.bound == 180 + p) {
                found++;
                EXPECT_EQ(k.colour, want[p]) << "slot " << p;
            }
        EXPECT_EQ(found, 1) << "slot " << p;
    }

    // The radar image over the whole region on tab 3 while rain is set, and the map's
    // clip again after it.
    set.numacf = 0;
    struct Case { int tab; float rain; bool radar; };
    // The image needs both tab 3 and rain; the other two rows each take one of these away.
    for (const Case& c : {Case{3, 0.5f, true}, Case{3, 0.0f, false}, Case{0, 0.5f, false}}) {
        atm.rain_set = c.rain;
        const std::vector<std::string> calls = recorded(c.tab);
        const std::vector<quad_struct> r = textured_quads(calls);
        int radar = 0;
        for (const quad_struct& k : r)
            if (k.bound == 477) {
                radar++;
                const float ppm = mnw.map_pix_per_meter;
                // The image covers the region and not the window: 550 - 45,000 * 0.02625 puts this
                // corner at -631, far outside the map rectangle, which is why the drawing has to
                // be clipped.
                EXPECT_NEAR(k.x[0], 550 + (env.lo_x - 0.0f) * ppm, 0.05f) << "(lo_x, hi_z) first";
                EXPECT_NEAR(k.y[0], 400 - (env.hi_z - 0.0f) * ppm, 0.05f);
                EXPECT_NEAR(k.x[2], 550 + (env.hi_x - 0.0f) * ppm, 0.05f);
            }
        EXPECT_EQ(radar, c.radar ? 1 : 0) << "tab " << c.tab << " rain " << c.rain;
        if (c.radar) {
            // The radar's own clip ends after its quad; the map's must follow.
            const auto bound_at = std::find(calls.begin(), calls.end(), "bind 477");
            // 0C11 is GL_SCISSOR_TEST. The search starts at the radar's bind so that an earlier
            // clip can't satisfy it.
            const auto ended = std::find(bound_at, calls.end(), "disable 0C11");
            ASSERT_NE(ended, calls.end());
            EXPECT_NE(std::find(ended, calls.end(), "enable 0C11"), calls.end()) << "the clip set again";
        }
    }
}

// ---- path and scale ----

TEST_F(Map, ThePathBreaksAtGapsNeverJoinsTheEndsAndAlternatesItsColours)
{
    // Feeds each snapshot to plot_path and returns the number of vertices per strip, with the
    // colour in force at each vertex when asked for.
    auto strips = [](std::vector<int>* sizes, std::vector<std::string>* colours) {
        GLR_start();
        // plot_path expects to be called inside an open strip. It closes that strip and opens
        // another at a gap, so the begin and end here only frame the first and the last.
        glBegin(GL_LINE_STRIP);
        for (int c = 0; c < PAT_SNAPS; c++) plot_path(c, (float)c, 0.0f);
        glEnd();
        const std::vector<std::string> calls = GLR_stop();
        sizes->clear();
        int n = -1;
        std::string colour;
        for (const std::string& k : calls) {
            if (k == "begin 0003") n = 0;
            if (k.rfind("color", 0) == 0) colour = k;
            if (k.rfind("v2 ", 0) == 0) {
                n++;
                if (colours) colours->push_back(colour);
            }
            // Strips opened and closed without a vertex are left out, so a long gap adds nothing
            // to the list.
            if (k == "end" && n > 0) sizes->push_back(n);
        }
    };
    std::vector<int> sizes;
    strips(&sizes, nullptr);
    EXPECT_TRUE(sizes.empty()) << "no snapshots, no path";

    for (int c : {8997, 8998, 8999, 0, 1, 2, 10, 11, 12, 13, 14}) pat.snap[c].chr_dat[0] = 1;
    std::vector<std::string> colours;
    strips(&sizes, &colours);
    // 0..2 and 8997..8999 are separate runs (the loop starts a strip at 0), 10..14 a third;
    // the first of each run starts it without a vertex.
    EXPECT_EQ(sizes, (std::vector<int>{3, 4, 2})) << "0-2, 10-14 (11..14), 8998-8999";
    // Three, four and two vertices. Entries 0 to 2 are snapshots 0 to 2, entries 3 to 6 are 11 to
    // 14, and the last two are 8998 and 8999.
    ASSERT_EQ(colours.size(), 9u);
    const std::string black = "color3 0.000 0.000 0.000";
    EXPECT_EQ(colours[0], black) << "c 0";
    EXPECT_NE(colours[1], black) << "c 1";
    EXPECT_NE(colours[3], black) << "c 11";
    EXPECT_EQ(colours[4], black) << "c 12";
    EXPECT_EQ(colours[8], "color3 1.000 0.100 0.100") << "c 8999 in red 17";
}

TEST_F(Map, TheScaleStepsWithTheZoomAndStopsAt180And120)
{
    // A region 2,000 km across, so that 180 nm fit in the map at the lower zooms.
    far_terrain();
    // Set before look(), which takes its scale from these bounds: 700 pixels over 2,000 km is
    // 0.00035 pixels per metre, or 0.65 pixels per nautical mile at zoom 1.
    env.lo_x = env.lo_z = -1e6f;
    env.hi_x = env.hi_z = 1e6f;
    struct Case { float zoom; int step, bottom, side; };
    // Up to 170 and 110 nm at zoom 1; from zoom 10 the map's edges end the scale first.
    const Case cases[] = {{1, 10, 17, 11}, {2, 5, 35, 23}, {3, 3, 59, 39}, {10, 1, 139, 108}, {40, 1, 34, 27}};
    // The steps stay short of 180 and 120: 17 marks of 10 nm reach 170, 35 of 5 reach 175 and 59
    // of 3 reach 177. At zoom 10 a mile is 6.48 pixels, so 139 marks take up 901 pixels, about the
    // map's width, and the 180 is never reached.
    for (const Case& c : cases) {
        look(c.zoom, 0.0f, 0.0f, 550, 400);
        const std::vector<std::string> calls = recorded(3);
        const float px_nm = 1852.0f * mnw.map_pix_per_meter;
        int bottom = 0, side = 0;
        for (size_t k = 0; k + 2 < calls.size(); k++) {
            float xa, ya, xb, yb;
            if (calls[k] != "begin 0001") continue;
            if (sscanf(calls[k + 1].c_str(), "v2 %f %f", &xa, &ya) != 2 || sscanf(calls[k + 2].c_str(), "v2 %f %f", &xb, &yb) != 2)
                continue;
            if (ya == MY1 + 5.5f && yb == MY1 + 10.5f) {
                bottom++;
                // The count is raised before the check, so the first mark is due one step from the
                // corner and there is none at zero. The 0.5 takes off the shift to the pixel's
                // centre.
                EXPECT_NEAR(xa - 0.5f - MX1, bottom * c.step * px_nm, 0.01f);
            }
            if (xa == MX1 + 5.5f && xb == MX1 + 10.5f) side++;
        }
        EXPECT_EQ(bottom, c.bottom) << "zoom " << c.zoom;
        EXPECT_EQ(side, c.side) << "zoom " << c.zoom;
    }
}

// ---- the symbols ----

TEST_F(Map, AnAircraftIconKeepsItsAreaInItsProportionsAndTurnsWithItsHeading)
{
    struct Case { float size_x, size_z, psi, w, h; };
    // The width is 30 * sqrt(x / z) and the height 30 * sqrt(z / x): 5 by 10 gives 21.21 by 42.43,
    // which is still 900 square pixels. Sizes of zero or NaN have no ratio and fall back to the
    // square.
    const Case cases[] = {{5, 5, 0, 30, 30}, {5, 10, 0, 21.21f, 42.43f}, {10, 5, 0, 42.43f, 21.21f},
                          {0, 0, 0, 30, 30}, {NAN, 3, 0, 30, 30}, {5, 10, 90, 42.43f, 21.21f}};
    for (const Case& c : cases) {
        veh[3].size_x = c.size_x;
        veh[3].size_z = c.size_z;
        flt[3].psi = c.psi;
        OGL_forget_binds();
        GLR_start();
        plot_icon(300, 200, 54, 99, 3);
        const std::vector<quad_struct> q = textured_quads(GLR_stop());
        ASSERT_EQ(q.size(), 1u);
        // Measures the box round the turned quad, which equals the icon's own size only at quarter
        // turns; the headings in the table are 0 and 90 for that reason.
        const float w = *std::max_element(q[0].x, q[0].x + 4) - *std::min_element(q[0].x, q[0].x + 4);
        const float h = *std::max_element(q[0].y, q[0].y + 4) - *std::min_element(q[0].y, q[0].y + 4);
        EXPECT_NEAR(w, c.w, 0.02f) << c.size_x << " x " << c.size_z << " at " << c.psi;
        EXPECT_NEAR(h, c.h, 0.02f);
        EXPECT_NEAR(w * h / 900.0f, 1.0f, 0.02f) << "the same area for every aircraft";
        EXPECT_EQ(q[0].bound, 183) << "the slot's top view";
    }
    // Slots outside the aircraft table, one below it and two above, must draw no icon.
    for (int slot : {-1, 10, 40}) {
        OGL_forget_binds();
        GLR_start();
        plot_icon(300, 200, 54, 99, slot);
        EXPECT_TRUE(textured_quads(GLR_stop()).empty()) << "slot " << slot;
    }
}

TEST_F(Map, RangeRingsOnlyRoundTheUserOnTheInstructorMap)
{
    veh[0].size_x = veh[0].size_z = veh[1].size_x = veh[1].size_z = 5.0f;
    // plot_icon takes its scale from this global, which plot_2d_map normally sets first. At 0.01
    // pixels per metre, 20 nm is 370.4 pixels and 10 nm is 185.2.
    mnw.map_pix_per_meter = 0.01f;
    struct Case { int screen, slot, circles; };
    for (const Case& c : {Case{19, 0, 2}, Case{19, 1, 0}, Case{0, 0, 0}, Case{23, 0, 0}}) {
        mnw.top_win = c.screen;
        GLR_start();
        plot_icon(500, 400, 72, 99, c.slot);
        const std::vector<std::string> calls = GLR_stop();
        EXPECT_EQ(count(calls, "begin 0003"), c.circles) << "screen " << c.screen << " slot " << c.slot;
        // 0001 is GL_LINES. The spokes belong to the pair of rings: 2 * 6 = 12 when they are
        // drawn, and none without them.
        EXPECT_EQ(count(calls, "begin 0001"), c.circles * 6) << "twelve spokes with the two rings";
        // Each ring starts at its top: 20 nm and 10 nm at the map's scale.
        std::vector<float> radii;
        for (size_t k = 0; k + 1 < calls.size(); k++) {
            float x, y;
            if (calls[k] == "begin 0003" && sscanf(calls[k + 1].c_str(), "v2 %f %f", &x, &y) == 2) radii.push_back(y - 400.5f);
        }
        if (c.circles) {
            ASSERT_EQ(radii.size(), 2u);
            EXPECT_NEAR(radii[0], 20 * 1852 * 0.01f, 0.01f);
            EXPECT_NEAR(radii[1], 10 * 1852 * 0.01f, 0.01f);
        }
    }
}

TEST_F(Map, TheRoseTurnsAgainstTheVariationAndMarkersWithTheirCourse)
{
    // Texture 468's rose, drawn white on black: its north pointer is the only ink
    // beyond the ring.
    auto pointer_angle = [&](float mag_var) {
        env.mag_var = mag_var;
        clear_black();
        plot_nav(400, 300, 45, 3, 0);
        // Sums the positions of the lit pixels weighted by their brightness, in a small box above
        // the rose that leaves out what lies within 32.5 pixels of the centre. At 10 degrees the
        // tip moves about 6 pixels sideways, still inside the box's 12.
        double sx = 0, sy = 0, w = 0;
        for (int y = 300 + 32; y <= 300 + 37; y++)
            for (int x = 400 - 12; x <= 400 + 12; x++) {
                const float r = hypotf(x + 0.5f - 400, y + 0.5f - 300);
                if (r < 32.5f) continue;
                const px_struct p = pixel(x, y);
                sx += p.g * (x + 0.5 - 400);
                sy += p.g * (y + 0.5 - 300);
                w += p.g;
            }
        // Needed because atan2(0, 0) is 0: a rose that wasn't drawn would otherwise pass the two
        // checks that expect north up.
        EXPECT_GT(w, 255.0) << "ink of the pointer";
        // x goes in first, so the angle is counted from north and clockwise is positive; a rose
        // turned against the clock comes out negative.
        return (float)(atan2(sx, sy) * 180.0 / M_PI);
    };
    vec_nav.push_back({3, 34.0f, -117.3f, 0.0f, 11030, 1.0f, 0.0f, "VOR", "VORTAC", 1});
    EXPECT_NEAR(pointer_angle(0.0f), 0.0f, 1.0f) << "north up";
    EXPECT_NEAR(pointer_angle(10.0f), -10.0f, 1.5f) << "10 degrees counter-clockwise";
    EXPECT_NEAR(pointer_angle(NAN), 0.0f, 1.0f) << "no variation known";

    // A marker lies across its course; the quad turns with psi_true.
    vec_nav.push_back({7, 34.0f, -117.3f, 0.0f, 0, 1.0f, 90.0f, "OM", "OUTER", 1});
    GLR_start();
    plot_nav(400, 300, 45, 7, 1);
    const std::vector<quad_struct> q = textured_quads(GLR_stop());
    ASSERT_EQ(q.size(), 1u);
    // Upright, the corner would sit at (-7, -8) from the middle of the 14 by 16 symbol. A quarter
    // turn clockwise takes (x, y) to (y, -x), which is (-8, 7).
    EXPECT_NEAR(q[0].x[0], 400 - 8, 0.01f) << "(s1, t1) corner turned a quarter clockwise";
    EXPECT_NEAR(q[0].y[0], 300 + 7, 0.01f);
}

TEST_F(Map, LocalizerFeathersScaleWithTheZoomAndTheChart)
{
    vec_nav.push_back({4, 34.0954f, -117.2349f, 0.0f, 10970, 1.0f, 90.0f, "ISBD", "KSBD 06", 1});
    // Returns the distance from the navaid to the farthest line end, the feather's length in
    // pixels. It also checks that the farthest point west is at least nine tenths of that, so the
    // length belongs to a feather pointing the right way.
    auto longest = [](int screen, float zoom) {
        mnw.top_win = screen;
        mnw.map_zoom = zoom;
        GLR_start();
        plot_nav(400, 300, 45, 4, 0);
        const std::vector<std::string> calls = GLR_stop();
        float best = 0, west = 0;
        for (size_t k = 0; k + 2 < calls.size(); k++) {
            float x[2], y[2];
            if (calls[k] != "begin 0001") continue;
            for (int e = 0; e < 2; e++) {
                if (sscanf(calls[k + 1 + e].c_str(), "v2 %f %f", &x[e], &y[e]) != 2) continue;
                // Lines are drawn on pixel centres, so distances are measured from 400.5 and
                // 300.5.
                best = std::max(best, hypotf(x[e] - 400.5f, y[e] - 300.5f));
                west = std::min(west, x[e] - 400.5f);
            }
        }
        EXPECT_LT(west, -0.9f * best) << "a course of 090 points the feather west, along the approach";
        return best;
    };
    EXPECT_NEAR(longest(0, 1), 30.0f, 0.05f);
    EXPECT_NEAR(longest(0, 2), 60.0f, 0.05f) << "doubles with the zoom";
    EXPECT_NEAR(longest(23, 1), 60.0f, 0.05f) << "the airport chart's longer feather";
    // The chart's 60 pixels at zoom 1 grow in step with the zoom: 3 * 60 = 180.
    EXPECT_NEAR(longest(23, 3), 180.0f, 0.1f);
}

TEST_F(Map, LabelBoxesCutTheNameAndSitByTheirKind)
{
    vec_nav.push_back({2, 34.0f, -117.3f, 0.0f, 350, 1.0f, 0.0f, "SB", "ABCDEFGHIJKLMN", 1});
    vec_nav.push_back({12, 34.0f, -117.3f, 0.0f, 11030, 1.0f, 0.0f, "DM", "ABCDEFGHIJKLMN", 1});
    struct Case { int nav, type, tab; float D; bool backing; };
    // D is how far the label stands off its navaid, to the right and below. It differs by type, so
    // an NDB and a DME on one spot don't start their boxes at the same place.
    for (const Case& c : {Case{0, 2, 0, 20, true}, Case{1, 12, 0, 40, true}, Case{1, 12, 2, 40, false}}) {
        set.mapW_tab = c.tab;
        GLR_start();
        plot_nav(400, 300, 61, c.type, c.nav);
        const std::vector<std::string> calls = GLR_stop();
        // The frame's strip starts at the box's lower-left corner.
        bool frame = false, forty = false, fiftysix = false;
        for (size_t k = 0; k + 1 < calls.size(); k++) {
            float x, y;
            if (calls[k] == "begin 0003" && sscanf(calls[k + 1].c_str(), "v2 %f %f", &x, &y) == 2) {
                // For the NDB 400 + 20 - 13 + 0.5 = 407.5 and 300 - 20 - 10 + 0.5 = 270.5; for the
                // DME 427.5 and 250.5.
                EXPECT_NEAR(x, 400 + c.D - 13 + 0.5f, 0.01f);
                EXPECT_NEAR(y, 300 - c.D - 10 + 0.5f, 0.01f);
                frame = true;
            }
            if (calls[k] == "begin 0007") {
                int v = 0;
                for (size_t e = k + 1; e < calls.size() && calls[e] != "end"; e++) v += calls[e].rfind("v2 ", 0) == 0;
                // A glyph takes four vertices, so a name cut to ten letters makes a batch of 40,
                // while the full fourteen would make 56.
                forty |= v == 40;
                fiftysix |= v == 56;
            }
        }
        EXPECT_TRUE(frame) << "type " << c.type;
        EXPECT_TRUE(forty) << "ten glyphs of the name";
        EXPECT_FALSE(fiftysix) << "never all fourteen";
        EXPECT_EQ(count(calls, "color4 0.800 0.800 0.800 0.500"), c.backing ? 1 : 0) << "the backing box on tabs 0 and 1";
    }
    // The list holds two navaids, so 2 is the first index past its end. The record must be quite
    // empty, without even a colour change.
    for (int bad : {-1, 2, 1000}) {
        GLR_start();
        plot_nav(400, 300, 61, 2, bad);
        EXPECT_TRUE(GLR_stop().empty()) << "navaid " << bad;
    }
}

// The world editor's object kinds each cut their own cell of the atlas, texel for pixel.
TEST_F(Map, EachObjectKindDrawsItsOwnAtlasCell)
{
    struct Case { int kind; float s1, t1; };
    for (const Case& c : {Case{2, 414, 220}, Case{3, 396, 220}, Case{5, 414, 238}, Case{6, 414, 256}, Case{8, 414, 274}}) {
        OGL_forget_binds();
        GLR_start();
        plot_icon(300, 200, 39, c.kind, 0);
        const std::vector<quad_struct> q = textured_quads(GLR_stop());
        ASSERT_EQ(q.size(), 1u) << c.kind;
        EXPECT_EQ(q[0].bound, 468) << c.kind;
        // The smallest s and t over the four corners give the cell's corner whatever order the
        // corners were sent in.
        EXPECT_NEAR(*std::min_element(q[0].s, q[0].s + 4) * 512, c.s1, 0.05f) << c.kind;
        EXPECT_NEAR(*std::min_element(q[0].t, q[0].t + 4) * 512, c.t1, 0.05f) << c.kind;
        const float w = *std::max_element(q[0].x, q[0].x + 4) - *std::min_element(q[0].x, q[0].x + 4);
        // The cells are 14 texels wide, so 14 pixels on screen means no scaling and no blur.
        EXPECT_EQ(w, 14.0f) << c.kind;
    }
}

TEST_F(Map, EveryAtlasSymbolHasInkAndAClearBorder)
{
    int w = 0, h = 0;
    const std::vector<unsigned char> atlas = texture_rgba(468, 0, &w, &h);
    ASSERT_EQ(w, 512);
    ASSERT_EQ(h, 512);
    // The texture is stored row by row with four bytes a texel, and alpha is the fourth.
    auto alpha = [&](int s, int t) { return atlas[((size_t)t * 512 + s) * 4 + 3]; };
    struct Rect { const char* what; int s1, s2, t1, t2; };
    // The upper bounds are exclusive, so "fix" covers texels 378 to 391. The first corners are the
    // ones by which atlas_quads() finds symbols, so moving a symbol in the atlas means changing
    // both.
    const Rect rects[] = {{"obstacle", 396, 410, 220, 236}, {"fix", 378, 392, 220, 236}, {"airport", 378, 392, 238, 254},
                          {"frigate", 485, 500, 238, 289},   {"carrier", 467, 482, 238, 289}, {"rig", 450, 464, 256, 272},
                          {"platform", 450, 464, 238, 254},  {"fire", 450, 464, 220, 236},    {"NDB", 378, 392, 256, 272},
                          {"VOR", 378, 392, 274, 290},       {"rose", 306, 377, 219, 290},    {"glide slope", 396, 410, 238, 254},
                          {"marker", 396, 410, 256, 272},    {"DME", 450, 464, 274, 290},
                          {"building", 414, 428, 220, 236},  {"cooling tower", 414, 428, 238, 254},
                          {"smoke stack", 414, 428, 256, 272}, {"modelled object", 414, 428, 274, 290}};
    for (const Rect& r : rects) {
        int inked = 0, border = 0;
        for (int t = r.t1; t < r.t2; t++)
            for (int s = r.s1; s < r.s2; s++) {
                // The outermost ring of texels must be fully clear, so that filtering at a quad's
                // edge can't draw in a hard rim or part of a neighbour.
                const bool edge = s == r.s1 || s == r.s2 - 1 || t == r.t1 || t == r.t2 - 1;
                if (edge) border += alpha(s, t) != 0;
                else inked += alpha(s, t) > 127;
            }
        EXPECT_GT(inked, 8) << r.what;
        EXPECT_EQ(border, 0) << r.what;
    }
}

// ---- bad values ----

TEST_F(Map, BadValuesDrawSomethingSaneOrNothing)
{
    vec_nav.push_back({11, 34.0f, -117.3f, 0.0f, 0, 1.0f, 0.0f, "X", "ELEVEN", 1});
    vec_nav.push_back({-1, 34.0f, -117.3f, 0.0f, 0, 1.0f, 0.0f, "Y", "MINUS", 1});
    apt_lcl_max = 400;
    // Neither -5 nor 70000 is a valid index into vec_apt, which the fixture left empty, so the map
    // has to check both ends before it looks an airport up.
    for (int k = 0; k < REGION_APTS; k++) apt_lcl_to_wrl[k] = k % 2 ? 70000 : -5;
    buc[225][200].vec_roads.assign(3, zero_lin);   // a strip without its end mark
    buc[225][200].vec_ins.push_back({-3, {0, 0, 0, 0}});
    // More aircraft than there are slots; the map must not read past the last one.
    set.numacf = 99;
    set.mapW_tab = 17;
    for (float zoom : {0.0f, -3.0f, 1e6f, (float)NAN, (float)INFINITY}) {
        mnw.map_zoom = zoom;
        mnw.map_os_x = 0;
        mnw.map_os_z = 0;
        for (int tab : {0, 2, 3, 5}) {
            set.mapW_tab = tab;
            plot_2d_map(0);
            EXPECT_TRUE(std::isfinite(mnw.map_pix_per_meter)) << zoom;
            EXPECT_GT(mnw.map_pix_per_meter, 0.0f) << zoom;
            // One million is an odd zoom but a valid one, and is used as it stands. Only zero,
            // negative, infinite and NaN zooms are replaced by 1.
            if (std::isfinite(zoom) && zoom > 0) {
                EXPECT_FLOAT_EQ(mnw.map_pix_per_meter, zoom * fit());
            } else {
                EXPECT_FLOAT_EQ(mnw.map_pix_per_meter, fit()) << "drawn as zoom 1";
            }
        }
        // The replacement is for the drawing only and must not be written back. NaN never equals
        // itself, so that case needs its own test.
        EXPECT_TRUE(mnw.map_zoom == zoom || (std::isnan(zoom) && std::isnan(mnw.map_zoom))) << "the zoom is the window's";
    }
    // A region of no extent: one metre each way.
    env.hi_x = env.lo_x;
    env.hi_z = env.lo_z;
    mnw.map_zoom = 1.0f;
    plot_2d_map(0);
    // The tighter side decides as before: 700 pixels for the one metre of height, against 900 for
    // the width.
    EXPECT_FLOAT_EQ(mnw.map_pix_per_meter, std::min(MY2 - MY1, MX2 - MX1));
}
