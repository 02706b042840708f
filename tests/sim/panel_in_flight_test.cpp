// The panel in the simulator's own frame: its acting pass runs every frame whatever is
// looked at, paused too, and the drawing passes follow the renders; the load leaves no
// earlier aircraft's art in a layer it finds nowhere.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "aircraft/ins_path.h"
#include "aircraft/plane_load.h"
#include "panel/gauges/panel_cache.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/gauges/standin_calls.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/image_files.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/sim_fixture.h"

TEST(PanelInFlight, TheActingPassRunsEveryFrameInEveryView)
{
    SimFolder folder;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    UNSEEN_start(init_sim);
    // Each render's drawing pass counted as the slots drawn directly; the kept panel
    // reads every slot through feedback and draws again only some.
    PCACHE_enabled = 0;
    ASSERT_GT(veh[0].ins_type[0], 0) << "the default aircraft has a panel";
    static int acting, drawing;
    pan_standin_hook = [](const pan_call_struct&) { (pan_acting ? acting : drawing)++; };
    const struct {
        int view, paused, renders;
        bool drawn;
    } frames[] = {{1501, 0, 1, false}, {1500, 1, 1, true}, {1500, 0, 3, true}, {1525, 1, 1, false}};
    APPLICATION_update();   // the start's own view choice is taken first
    // The slots whose instruments are still stand-ins report themselves: as many as the
    // acting pass of an ordinary frame reaches.
    acting = drawing = 0;
    APPLICATION_update();
    const int slots = acting;
    ASSERT_GT(slots, 0);
    for (const auto& f : frames) {
        ren.view_type_act = f.view;
        ren.elum_renders = f.renders;
        mnw.paused = f.paused;
        acting = drawing = 0;
        APPLICATION_update();
        EXPECT_EQ(acting, slots) << "view " << f.view << (f.paused ? ", paused" : "");
        EXPECT_EQ(drawing, f.drawn ? slots * f.renders : 0) << "view " << f.view;
    }
    pan_standin_hook = nullptr;
    mnw.paused = 0;
}

TEST(PanelInFlight, ALayerFoundNowhereShowsNothingOfTheAircraftBefore)
{
    SimFolder folder;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    UNSEEN_start(init_sim);
    const int type = veh[0].ins_type[0];
    ASSERT_GE(type, 0);
    // Layer 2 of slot 0 in the aircraft's own folder; layer 3 nowhere.
    std::string rel = ins_row(type);
    for (char& c : rel)
        if (c == ':') c = '/';
    rel = rel.substr(0, rel.size() - 4) + "-2.png";
    std::string dir = veh[0].path;
    dir = dir.substr(strlen(app_path), dir.rfind(':') + 1 - strlen(app_path));
    for (char& c : dir)
        if (c == ':') c = '/';
    const std::filesystem::path file = std::filesystem::path(folder.app) / dir / rel;
    std::filesystem::create_directories(file.parent_path());
    png_spec s;
    s.width = 8;
    s.height = 4;
    std::filesystem::remove(file);   // replaced: it may be linked to the run's shared copy
    std::ofstream(file, std::ios::binary) << IMG_png(s, std::vector<uint16_t>(8 * 4 * 4, 200));
    // The shared art ships every layer, so take layer 3 away there too.
    std::string rel3 = rel;
    rel3[rel3.size() - 5] = '3';
    std::filesystem::remove(std::filesystem::path(folder.app) / "Resources/bitmaps" / rel3);
    const int l2 = PAN_layer_tex(2, 0), l3 = PAN_layer_tex(3, 0);
    ren.tex_dx_vis[l3] = ren.tex_dy_vis[l3] = 77.0f;   // what an earlier aircraft left
    load_plane(0);
    EXPECT_EQ(ren.tex_dx_vis[l2], 8.0f);
    EXPECT_EQ(ren.tex_dy_vis[l2], 4.0f);
    EXPECT_EQ(ren.tex_dx_vis[l3], 0.0f);
    EXPECT_EQ(ren.tex_dy_vis[l3], 0.0f);
}
