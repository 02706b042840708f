// The plane-drawing service for plug-ins: what the drawing sees of the plug-in's record
// (every size a plug-in may claim, and none), the two drawing kinds and their frames,
// and the slot handed back bit for bit. The drawing itself is a recorder here.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "io/plugin_draw.h"
#include "shell/HL_TYPES.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "shell/text_helpers.h"

namespace fs = std::filesystem;

namespace {
struct seen_struct {
    int calls = 0, p = -1, ren_type = -1;
    float gear[73], flap, spo, sbrk, slat, swdi, thro[8], tac[8], ptch, hdng, roll, the, phi, psi;
    double x, y, z;
    int lites[5];
    float mv[16];
};
seen_struct seen;
}  // namespace

void plot_plane_3D(int p, int ren_type)
{
    seen.calls++;
    seen.p = p;
    seen.ren_type = ren_type;
    const flt_struct& f = flt[p];
    memcpy(seen.gear, veh[p].gear_deploy, sizeof seen.gear);
    seen.flap = f.flap_rat;
    seen.spo = veh[p].spo1_up;
    seen.sbrk = f.sbrk_rat;
    seen.slat = f.slat_rat;
    seen.swdi = f.swdi_rat;
    for (int e = 0; e < 8; e++) {
        seen.thro[e] = f.CONT_thro_ref[e];
        seen.tac[e] = f.POINT_tac_rad[e];
    }
    seen.ptch = f.FC_ptch;
    seen.hdng = f.FC_hdng;
    seen.roll = f.FC_roll;
    seen.the = f.the;
    seen.phi = f.phi;
    seen.psi = f.psi;
    seen.x = f.dob_x;
    seen.y = f.dob_y;
    seen.z = f.dob_z;
    const int l[5] = {f.nav_lite, f.bea_lite, f.str_lite, f.lan_lite, f.tax_lite};
    memcpy(seen.lites, l, sizeof l);
    glGetFloatv(GL_MODELVIEW_MATRIX, seen.mv);
}

namespace {
const char* const LARKSPUR = "Aircraft/Rizuz Izize/Larkspur 160/Larkspur 160";

struct DrawPlane : Drawn {
    void SetUp() override
    {
        Drawn::SetUp();
        fs::copy(fs::path(SV_APP_DIR) / "Airfoils", fs::path(folder.app) / "Airfoils", fs::copy_options::recursive);
        for (const char* ext : {".acf", "_paint.bmp", "_paint2.bmp", "_paint_LIT.bmp"}) {
            fs::create_directories(fs::path(folder.app + LARKSPUR).parent_path());
            fs::copy_file(fs::path(SV_APP_DIR) / (std::string(LARKSPUR) + ext), folder.app + LARKSPUR + ext);
        }
        for (int p : {0, 1}) {
            const std::string path = std::string(app_path) + ACF_DEF_PLN_PATH;
            if (path.size() >= sizeof veh[p].path) abort();
            C_to_C(path.c_str(), veh[p].path);
            load_plane(p);
        }
        // a slot in flight, its controls anything but the service's values
        flt_struct& f = flt[1];
        f.dob_x = 1234.5;
        f.dob_y = 300.25;
        f.dob_z = -987.0;
        f.dat_x = 1234.5f;
        f.the = 5.0f;
        f.phi = -12.0f;
        f.psi = 270.0f;
        f.flap_rat = 0.5f;
        f.FC_ptch = 0.3f;
        for (float& t : f.CONT_thro_ref) t = 0.9f;
        for (float& t : f.POINT_tac_rad) t = 230.0f;
        veh[1].gear_deploy[67] = 0.0f;
        veh[1].spo1_up = 7.0f;
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        seen = seen_struct{};
    }
};

// structSize -1 and 100 are a plug-in's mistakes: the first is read as nothing, the
// second as the whole record and no further (the record given is exactly 44 bytes, so
// reading past it shows under the address sanitizer).
TEST_F(DrawPlane, TheSlotReadsBitForBitAsBefore)
{
    std::vector<unsigned char> flt_before(sizeof(flt_struct)), veh_before(VEH_IMAGE_BYTES);
    memcpy(flt_before.data(), (const void*)&flt[1], flt_before.size());
    memcpy(veh_before.data(), (const void*)&veh[1], veh_before.size());
    for (int size : {-1, 0, 20, 44, 100, -999}) {
        for (int full : {0, 1}) {
            std::unique_ptr<SVHKPlaneDrawState_t> st;
            if (size != -999) {
                st = std::make_unique<SVHKPlaneDrawState_t>();
                *st = {size, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
            }
            seen.calls = 0;
            SVDrawPlane(1, 10.0f, 20.0f, 30.0f, 3.0f, 4.0f, 50.0f, full, st.get());
            ASSERT_EQ(seen.calls, 1);
            EXPECT_EQ(memcmp(flt_before.data(), (const void*)&flt[1], flt_before.size()), 0) << "size " << size;
            EXPECT_EQ(memcmp(veh_before.data(), (const void*)&veh[1], veh_before.size()), 0) << "size " << size;
        }
    }
}

// What the drawing sees: the position, attitude, lights and discs always; of the record
// only the part its size covers, the defaults for the rest.
TEST_F(DrawPlane, TheDrawingSeesTheCoveredFieldsAndTheDefaults)
{
    struct row { int size; float gear, flap, spo, sbrk, slat, swdi, thro, yoke; };
    const row rows[] = {
        {-999, 0, 0, 0, 0, 0, 0, 0.3f, 0},          // no record
        {-1, 0, 0, 0, 0, 0, 0, 0.3f, 0},
        {0, 0, 0, 0, 0, 0, 0, 0.3f, 0},
        {4, 0, 0, 0, 0, 0, 0, 0.3f, 0},             // the size field alone
        {20, 0.75f, 0.5f, 0.25f, 0.125f, 0, 0, 0.3f, 0},
        {44, 0.75f, 0.5f, 0.25f, 0.125f, 0.625f, 0.375f, 0.875f, 0.0625f},
        {100, 0.75f, 0.5f, 0.25f, 0.125f, 0.625f, 0.375f, 0.875f, 0.0625f},
    };
    for (const row& r : rows) {
        SVHKPlaneDrawState_t st = {r.size, 0.75f, 0.5f, 0.25f, 0.125f, 0.625f, 0.375f, 0.875f, 0.0625f, 0.0625f, 0.0625f};
        SVDrawPlane(1, 10.0f, 20.0f, 30.0f, 3.0f, 4.0f, 50.0f, 1, r.size == -999 ? nullptr : &st);
        SCOPED_TRACE(r.size);
        EXPECT_EQ(seen.p, 1);
        EXPECT_EQ(seen.ren_type, 2);
        for (int g = 67; g <= 72; g++) EXPECT_EQ(seen.gear[g], r.gear);
        EXPECT_EQ(seen.flap, r.flap);
        EXPECT_EQ(seen.spo, r.spo);
        EXPECT_EQ(seen.sbrk, r.sbrk);
        EXPECT_EQ(seen.slat, r.slat);
        EXPECT_EQ(seen.swdi, r.swdi);
        EXPECT_EQ(seen.ptch, r.yoke);
        EXPECT_EQ(seen.hdng, r.yoke);
        EXPECT_EQ(seen.roll, r.yoke);
        for (int e = 0; e < 8; e++) {
            EXPECT_EQ(seen.thro[e], r.thro);
            EXPECT_EQ(seen.tac[e], 20.0f) << "discs, not blades";
        }
        EXPECT_EQ(seen.x, 10.0);
        EXPECT_EQ(seen.y, 20.0);
        EXPECT_EQ(seen.z, 30.0);
        EXPECT_EQ(seen.the, 3.0f);
        EXPECT_EQ(seen.phi, 4.0f);
        EXPECT_EQ(seen.psi, 50.0f);
        for (int l : seen.lites) EXPECT_EQ(l, 1);
    }
}

// The full drawing runs in the plug-in's model-view untouched; the lights-only drawing
// undoes the placement its render type applies, so placement times that matrix is the
// plug-in's own: the aircraft's centre of gravity at its origin.
TEST_F(DrawPlane, FramesOfTheTwoKindsAndSlotsItDoesNotDraw)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1.0f, 2.0f, -40.0f);
    float base[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, base);

    SVDrawPlane(1, 10.0f, 20.0f, 30.0f, 3.0f, 4.0f, 50.0f, 1, nullptr);
    for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(seen.mv[i], base[i]);

    SVDrawPlane(1, 10.0f, 20.0f, 30.0f, 3.0f, 4.0f, 50.0f, 0, nullptr);
    EXPECT_EQ(seen.ren_type, 0);
    glPushMatrix();
    glLoadMatrixf(seen.mv);
    glTranslatef(10.0f, 20.0f, 30.0f);   // the far drawing's placement
    glRotatef(-50.0f, 0, 1, 0);
    glRotatef(-3.0f, -1, 0, 0);
    glRotatef(-4.0f, 0, 0, 1);
    float placed[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, placed);
    glPopMatrix();
    for (int i = 0; i < 16; i++) EXPECT_NEAR(placed[i], base[i], 1e-3f) << i;
    float after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(after[i], base[i]) << "the service pops what it pushed";

    // slots outside 0-9 and slots without an aircraft draw nothing
    set.numacf = 2;
    for (int p : {-1, 2, 9, 10, 1000}) {
        seen.calls = 0;
        SVDrawPlane(p, 0, 0, 0, 0, 0, 0, 1, nullptr);
        EXPECT_EQ(seen.calls, 0) << p;
    }
}
}  // namespace
