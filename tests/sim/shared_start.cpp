#include "tests/sim/shared_start.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <memory>
#include <vector>
#include "graphics2d/draw2d.h"
#include "panel/gauges/panel_cache.h"
#include "panel/radios/fms_unit.h"
#include "scene/cars.h"
#include "screens/map_window.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/gl_state.h"
#include "shell/startup.h"
#include "shell/random.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/unseen.h"
#include "tests/shell/case_reset.h"
#include "world/region.h"
#include "world/world_lists.h"

namespace {

AppFolder* folder = nullptr;
void (*drop_folder)() = nullptr;   // deletes it as the kind it was made

// What the start loaded beside the records: the lists a case may add to or edit, and
// the terrain grid a case may write (some 9 MB, copied back in a few milliseconds).
struct loaded_struct {
    std::vector<vec_awy_struct> awy;
    std::vector<vec_fix_struct> fix;
    std::vector<vec_nav_struct> nav;
    std::vector<vec_apt_struct> apt;
    std::vector<vec_rwy_geo_struct> rwy_geo;
    std::vector<vec_puf_struct> puf;
    std::vector<vec_bro_struct> bro;
    std::vector<vec_mod_struct> mod;
    struct grid_struct {
        decltype(landuse) use;
        decltype(planexyz) xyz;
        decltype(planest) st;
        decltype(is_apt) apt;
        decltype(ter_body_id) body;
        decltype(tex_use_is_other_quadrant) other;
    };
    std::unique_ptr<grid_struct> grid = std::make_unique<grid_struct>();
    map_win_struct map;
    decltype(col_rgb) palette;
    struct local_struct {
        int apt[REGION_APTS], apt_max, vor[REGION_NAVS], vor_max, ndb[REGION_NAVS], ndb_max, fix[REGION_FIXES], fix_max;
    } local;
    int planet;
    float lat_sou, lon_wes;
    bool region;   // the start loaded one: the simulator's, not the shell's alone
    std::string logs[3];   // what the start wrote to them
    bool log_open[3];
};

// The logs by the names the shell opens them under, in the start's folder.
struct log_struct { std::ofstream* out; const char* name; };
const log_struct logs[3] = {{&cyc, "Skyvale.out"}, {&dat, "Data.out"}, {&xer, "Error.out"}};
loaded_struct* loaded = nullptr;

// A case that flew or started elsewhere leaves another region's cell lists: the next
// case loads the start's region again, as its own start would.
bool moved = false;
struct Moved : testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override
    {
        if (loaded) moved = env.planet != loaded->planet || env.lat_sou != loaded->lat_sou || env.lon_wes != loaded->lon_wes;
    }
};

void local_lists(loaded_struct::local_struct* l, bool keep)
{
    auto copy = [keep](void* kept, void* list, size_t size) { keep ? memcpy(kept, list, size) : memcpy(list, kept, size); };
    copy(l->apt, apt_lcl_to_wrl, sizeof apt_lcl_to_wrl);
    copy(l->vor, vor_lcl_to_wrl, sizeof vor_lcl_to_wrl);
    copy(l->ndb, ndb_lcl_to_wrl, sizeof ndb_lcl_to_wrl);
    copy(l->fix, fix_lcl_to_wrl, sizeof fix_lcl_to_wrl);
    copy(&l->apt_max, &apt_lcl_max, sizeof apt_lcl_max);
    copy(&l->vor_max, &vor_lcl_max, sizeof vor_lcl_max);
    copy(&l->ndb_max, &ndb_lcl_max, sizeof ndb_lcl_max);
    copy(&l->fix_max, &fix_lcl_max, sizeof fix_lcl_max);
}

void keep(bool region)
{
    loaded = new loaded_struct();
    loaded->region = region;
    loaded->awy = vec_awy;
    loaded->fix = vec_fix;
    loaded->nav = vec_nav;
    loaded->apt = vec_apt;
    loaded->rwy_geo = vec_rwy_geo;
    loaded->puf = vec_puf;
    loaded->bro = vec_bro;
    loaded->mod = vec_mod;
    loaded->map = mapw;
    memcpy(loaded->palette, col_rgb, sizeof col_rgb);
    local_lists(&loaded->local, true);
    loaded->planet = env.planet;
    loaded->lat_sou = env.lat_sou;
    loaded->lon_wes = env.lon_wes;
    static bool listening = false;
    if (!listening) testing::UnitTest::GetInstance()->listeners().Append(new Moved);
    listening = true;
    for (int k = 0; k < 3; k++) {
        loaded->log_open[k] = logs[k].out->is_open();
        logs[k].out->flush();
        std::ostringstream text;
        text << std::ifstream(logs[k].name, std::ios::binary).rdbuf();
        loaded->logs[k] = text.str();
    }
    memcpy(loaded->grid->use, landuse, sizeof landuse);
    memcpy(loaded->grid->xyz, planexyz, sizeof planexyz);
    memcpy(loaded->grid->st, planest, sizeof planest);
    memcpy(loaded->grid->apt, is_apt, sizeof is_apt);
    memcpy(loaded->grid->body, ter_body_id, sizeof ter_body_id);
    memcpy(loaded->grid->other, tex_use_is_other_quadrant, sizeof tex_use_is_other_quadrant);
}

void put_back()
{
    if (moved && loaded->region) load_region(1);
    if (moved && !loaded->region) WORLD_empty_lists();
    moved = false;
    vec_awy = loaded->awy;
    vec_fix = loaded->fix;
    vec_nav = loaded->nav;
    vec_apt = loaded->apt;
    vec_rwy_geo = loaded->rwy_geo;
    vec_puf = loaded->puf;
    vec_bro = loaded->bro;
    vec_mod = loaded->mod;
    memcpy(landuse, loaded->grid->use, sizeof landuse);
    memcpy(planexyz, loaded->grid->xyz, sizeof planexyz);
    memcpy(planest, loaded->grid->st, sizeof planest);
    memcpy(is_apt, loaded->grid->apt, sizeof is_apt);
    memcpy(ter_body_id, loaded->grid->body, sizeof ter_body_id);
    memcpy(tex_use_is_other_quadrant, loaded->grid->other, sizeof tex_use_is_other_quadrant);
    mapw = loaded->map;
    memcpy(col_rgb, loaded->palette, sizeof col_rgb);
    local_lists(&loaded->local, false);
    // As a start sets them: the logs as it left them, the generators, the frame clock
    // and pulses, the screenshot count, the cars and the FMS cursor (a case that typed
    // an altitude last would have the next one's identifier typed on the altitude line).
    for (int k = 0; k < 3; k++) {
        if (!loaded->log_open[k]) continue;
        if (logs[k].out->is_open()) logs[k].out->close();
        logs[k].out->clear();
        logs[k].out->open(logs[k].name, std::ios::out | std::ios::trunc);
        *logs[k].out << loaded->logs[k];
        logs[k].out->flush();
    }
    RAND_fill_table(1);
    MACIBM_reset_frame_statics();
    OGL_screenshot_forget();
    PCACHE_forget();
    CAR_empty_list();
    FMS_forget();
}

void forget()
{
    if (drop_folder) drop_folder();
    drop_folder = nullptr;
    folder = nullptr;
    delete loaded;
    loaded = nullptr;
    moved = false;
}

// The folder goes after the last case, as a case's own folder goes after it.
struct Remove : testing::Environment {
    void TearDown() override { forget(); }
};
bool remove_added = false;

// The first call makes the folder and starts; the later ones come back to both.
template <class Folder> Folder& shared(void (*start)(), bool region, void (*prepare)(AppFolder&) = nullptr)
{
    if (folder) {
        if (chdir(folder->root.c_str()) != 0) abort();   // the logs of the start are here
        if (loaded) put_back();
        return static_cast<Folder&>(*folder);
    }
    if (!remove_added) testing::AddGlobalTestEnvironment(new Remove);
    remove_added = true;
    auto* f = new Folder;
    folder = f;
    drop_folder = [] { delete static_cast<Folder*>(folder); };
    if (prepare) prepare(*f);
    start();
    CASE_start_from_here();
    // Only a run of several cases comes back for them.
    if (testing::UnitTest::GetInstance()->test_to_run_count() > 1) keep(region);
    return *f;
}

}  // namespace

SimFolder& SIM_shared_start()
{
    return shared<SimFolder>([] { UNSEEN_start(init_sim); }, true);
}

AppFolder& SIM_shared_shell_start(void (*prepare)(AppFolder&)) { return shared<AppFolder>(MACIBM_init, false, prepare); }

void SIM_shared_start_end() { forget(); }
