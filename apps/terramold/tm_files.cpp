// Sections: the tile in memory and its codec form; reading; writing; node order; the
// change of tile and the save questions; recovery.
#include "apps/terramold/tm_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "apps/terramold/tm_grid.h"
#include "graphics2d/texture.h"
#include "render/world_init.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/in_line.h"
#include "shell/mapped_file.h"
#include "shell/nuke_alert.h"
#include "shell/opensave.h"
#include "shell/text_helpers.h"
#include "shell/world_helpers.h"
#include "world/apt_file.h"
#include "world/env_file.h"
#include "world/nav_files.h"
#include "world/objects.h"
#include "world/planet_nav.h"
#include "world/region.h"
#include "world/world_lists.h"

// The airports near the tile, for the map: rebuilt by every tile read (the simulator's
// region loader keeps its own).
int apt_lcl_to_wrl[REGION_APTS], apt_lcl_max = -1;

// A macro and not a function, so that __LINE__ is the line of the call that raised the message.
#define TM_MESSAGE(s1, s2, s3, s4) __MACIBM_alert(0, (s1), (s2), (s3), (s4), ALERT_MESSAGE, "IO_ENV", __LINE__)

// Both the tile read and TM_build_object place objects through this pointer, so a replacement set
// by TM_set_loaders covers the two paths.
static tm_obj_builder_fn obj_builder = build_obs;
static tm_tex_loader_fn tex_loader = OGL_texbmp;

int TM_build_object(float lon, float lat, float value, char* path, int type)
{
    return obj_builder(lon, lat, value, 0.0f, path, type, OBJ_BUILD_REGION);
}

void TM_set_loaders(tm_obj_builder_fn objects, tm_tex_loader_fn textures)
{
    obj_builder = objects ? objects : build_obs;
    tex_loader = textures ? textures : OGL_texbmp;
}

// The colon ends a folder name in these paths, so the pieces are joined with no separator added.
static const char* const NEW_PACKAGE = "New Custom Scenery:";

static const char* planet_dir() { return env.planet == 1 ? "Mars nav data:" : "Earth nav data:"; }

static int tile_lat() { return (int)env.lat_sou; }
static int tile_lon() { return (int)env.lon_wes; }

static std::string tile_name()
{
    std::string s;
    return_latlon_str_ENV(tile_lat(), tile_lon(), &s);
    return s;
}

static std::vector<vec_lin_struct>* line_group(int g)
{
    buc_struct& b = buc[0][0];
    // The position in this array is the group number used for t->lin[g] on both read and save.
    // Reordering it would put one kind of line into another's list.
    std::vector<vec_lin_struct>* groups[ENV_GROUPS] = {&b.vec_roads, &b.vec_trail, &b.vec_rails,
                                                       &b.vec_power, &b.vec_taxis, &b.vec_river};
    return groups[g];
}

// Used on read and on save alike, so a type added here passes both ways and one left out is
// dropped both ways.
static bool object_type_kept(int type) { return type == 2 || type == 3 || type == 5 || type == 6 || type == 8; }

// ---- the tile in memory and its codec form ----

static bool on_tile(float lat, float lon)
{
    // Both edges count as inside, so latitude 48 exactly belongs to tile 47 as well as 48. A NaN
    // fails the comparisons and counts as outside.
    return lat >= env.lat_sou && lat <= env.lat_sou + 1 && lon >= env.lon_wes && lon <= env.lon_wes + 1;
}

// The grid, objects, lines and texture names as the codec writes them. Textured nodes
// carry no body number, in memory too.
static void tile_of_memory(env_tile_struct* t, int* obs_outside, int* pts_outside)
{
    const int imax = TM_imax(), jmax = TM_jmax();
    t->planet = env.planet == 1 ? 1 : 0;
    t->lat = tile_lat();
    t->lon = tile_lon();
    // The codec's nodes run along i within each row j, so node (i, j) sits at j * (imax + 1) + i;
    // memory_of_tile reads them by the same formula.
    t->nodes.assign((size_t)(imax + 1) * (jmax + 1), env_node_struct{});
    for (int j = 0; j <= jmax; j++)
        for (int i = 0; i <= imax; i++) {
            if (i_in[i][j] > 0 || j_in[i][j] > 0 || tex_polys[i][j] > 0) ter_body_id[i][j] = 0;
            env_node_struct& n = t->nodes[(size_t)j * (imax + 1) + i];
            n.lat = planelat[i][j];
            n.lon = planelon[i][j];
            n.ele = planexyz[i][j][1];
            n.landuse = landuse[i][j];
            memcpy(n.st, planest[i][j], sizeof n.st);
            // Limited before the narrowing to 8 bits: 300 is stored as 9, where a bare cast would
            // wrap it to 44.
            n.i_in = (int8_t)intlim(i_in[i][j], 0, 9);
            n.j_in = (int8_t)intlim(j_in[i][j], 0, 9);
            n.tex_polys = (int8_t)intlim(tex_polys[i][j], 0, 9);
            n.body_id = ter_body_id[i][j];
        }
    t->obs.clear();
    *obs_outside = *pts_outside = 0;
    for (const vec_ins_struct& in : buc[0][0].vec_ins) {
        if (in.mod < 0 || in.mod >= (int)vec_mod.size() || !object_type_kept(vec_mod[in.mod].mod_type)) continue;
        env_obj_struct o{};
        o.type = vec_mod[in.mod].mod_type;
        o.lon = in.xyzpsi[0];
        o.lat = in.xyzpsi[2];
        o.val = in.xyzpsi[3];
        o.name_ok = 1;
        if (o.type == 8) {
            char full[500];
            C_to_C(vec_mod[in.mod].path, full);
            rel_abs_custom_file_path(5, o.name, full, 0);
            if (!o.name[0]) continue;   // no longer below the package's object folder
        }
        // Only counted: the object goes into the tile with its position unchanged. The test comes
        // after the skips above, so the count covers just the objects handed to the codec.
        if (!on_tile(o.lat, o.lon)) (*obs_outside)++;
        t->obs.push_back(o);
    }
    for (int g = 0; g < ENV_GROUPS; g++) {
        t->lin[g].clear();
        for (const vec_lin_struct& l : *line_group(g)) {
            // The sign of data[8] marks the end of a chain. memory_of_tile writes -999 for an end
            // and 1 otherwise, but any negative value is taken as an end here.
            env_pt_struct p{l.data[0], l.data[1], (int8_t)(l.data[8] < 0.0f)};
            if (!on_tile(p.lat, p.lon)) (*pts_outside)++;
            t->lin[g].push_back(p);
        }
    }
    t->tex.assign(ENV_MAX_TEX, "Untitled");
    // At most 149 characters are read, so an entry with no terminator in that length does not run
    // on.
    for (int k = 0; k < ENV_MAX_TEX; k++) t->tex[k] = std::string(set.texpath[k], strnlen(set.texpath[k], 149));
}

// ---- reading ----

static void rebuild_local_lists()
{
    // truncf cuts toward zero, so the window depends on the sign. For tile 47, -123 the latitudes
    // run from 46 (46.9 cut) to 48 (48.1 cut), the longitudes from -123 (-123.1 cut) to -121
    // (-121.9 cut).
    const float lat1 = truncf(env.lat_sou - 0.1f), lat2 = truncf(env.lat_sou + 1.1f);
    const float lon1 = truncf(env.lon_wes - 0.1f), lon2 = truncf(env.lon_wes + 1.1f);
    auto inside = [&](float lat, float lon) { return lat >= lat1 && lat <= lat2 && lon >= lon1 && lon <= lon2; };
    for (vec_nav_struct& n : vec_nav) n.inreg = inside(n.lat, n.lon) ? 1 : 0;
    apt_lcl_max = -1;
    // apt_lcl_max is the last index in use, not a count, so -1 means none and the loop stops once
    // it reaches REGION_APTS - 1. An airport's place is that of its first runway; one without
    // runways is left out.
    for (int a = 0; a < (int)vec_apt.size() && apt_lcl_max < REGION_APTS - 1; a++)
        if (!vec_apt[a].rwy.empty() && inside(vec_apt[a].rwy[0].lat, vec_apt[a].rwy[0].lon))
            apt_lcl_to_wrl[++apt_lcl_max] = a;
}

// FOUND_NONE lets the search go on to the next package, while FOUND_BROKEN ends it: the file is
// there but its nodes cannot be used.
enum { FOUND_NONE, FOUND_GOOD, FOUND_BROKEN };

// One candidate file: its header must be one the reader takes, then its nodes must fit.
static int try_tile(const std::string& path, env_tile_struct* t)
{
    unsigned char* add = nullptr;
    XMappedFile map(path.c_str(), &add);
    if (!add) return FOUND_NONE;
    // The scan works with int offsets, so the size of a larger file is capped at INT32_MAX before
    // the cast.
    env_scan_struct s{add, 0, (int)std::min(map.size(), (size_t)INT32_MAX), 0};
    if (!ENV_check_header(&s)) return FOUND_NONE;
    return ENV_decode_tile(add, s.c_max, t, env.planet == 1, tile_lat(), tile_lon()) ? FOUND_GOOD : FOUND_BROKEN;
}

static int find_and_decode(env_tile_struct* t, std::string* where)
{
    // Emptied first and filled only when a package holds the tile. Left empty, it tells
    // TM_tile_path and write_tile that a save must go to the new package.
    env.custom_scene_path[0] = 0;
    // The listing call is given no path: the folder goes in through wrk_path and the names come
    // back in g_path, both shared buffers.
    snprintf(wrk_path, sizeof wrk_path, "%s", cus_path);
    const int n = opensave_getitems(1);
    std::vector<std::string> packages(g_path, g_path + n);   // the next listing would overwrite them
    const std::string name = tile_name();
    for (const std::string& pkg : packages) {
        *where = pkg + planet_dir() + name;
        const int got = try_tile(*where, t);
        if (got == FOUND_NONE) continue;
        // A broken tile stays this package's: a save writes the good one over it.
        C_to_C(pkg.c_str(), env.custom_scene_path);
        return got;
    }
    *where = (env.planet == 1 ? mar_path : ear_path) + name;
    return try_tile(*where, t);
}

static void load_custom_texture(int t)
{
    char rel[500], full[500];
    // Works on a copy, so the table keeps the relative name that a save writes back.
    C_to_C(set.texpath[t], rel);
    rel_abs_custom_file_path(18, rel, full, 1);
    // Slot 1000 + t matches the land-use number of custom texture t. When the path cannot be made
    // or the load fails, blank.bmp fills the slot instead.
    if (!full[0] || !tex_loader(TEX_UPLOAD, 1000 + t, -111, full)) tex_loader(TEX_UPLOAD, 1000 + t, -111, "blank.bmp");
}

// Land-use classes 0..96 and the table's custom textures 1000..1499; anything else in
// a file would index past the texture tables.
static bool usable_landuse(int L) { return (L >= 0 && L <= 96) || (L >= 1000 && L < 1000 + ENV_MAX_TEX); }

// Order matters: the grid is filled first, check_env then puts its nodes in order, and objects,
// lines and textures follow only for a tile that came from a file. Objects and lines are appended,
// so read_tile must have emptied their lists.
static void memory_of_tile(const env_tile_struct& t, int with_file)
{
    const int imax = TM_imax(), jmax = TM_jmax();
    int bad_landuse = 0;
    for (int j = 0; j <= jmax; j++)
        for (int i = 0; i <= imax; i++) {
            const env_node_struct& n = t.nodes[(size_t)j * (imax + 1) + i];
            planelat[i][j] = n.lat;
            planelon[i][j] = n.lon;
            planexyz[i][j][1] = n.ele;
            landuse[i][j] = n.landuse;
            // Class 15 is the sea the log line speaks of. The node keeps its position and height;
            // only its land use is replaced.
            if (!usable_landuse(n.landuse)) landuse[i][j] = 15, bad_landuse++;
            memcpy(planest[i][j], n.st, sizeof n.st);
            tex_polys[i][j] = n.tex_polys;
            i_in[i][j] = n.i_in;
            j_in[i][j] = n.j_in;
            ter_body_id[i][j] = n.body_id;
        }
    if (bad_landuse)
        xer << "Scenery tile " << tile_lat() << " " << tile_lon() << ": " << bad_landuse
            << " nodes of no land use or texture the editor has, made sea\n";
    check_env();
    if (!with_file) return;

    for (const env_obj_struct& o : t.obs) {
        if (!object_type_kept(o.type)) {
            // 1 and 4 are retired kinds every reader skips; anything else no reader takes
            if (o.type != 1 && o.type != 4)
                xer << "Scenery tile " << tile_lat() << " " << tile_lon() << ": object of type " << o.type
                    << " dropped\n";
            continue;
        }
        char name[500], full[500];
        if (o.type == 8) {
            // The name comes from the file and is about to be joined to a folder path, so a name
            // that is not a plain relative one is refused and the object skipped.
            if (!o.name_ok || !ENV_plain_rel_name(o.name)) {
                xer << "Scenery tile " << tile_lat() << " " << tile_lon() << ": object name refused\n";
                continue;
            }
            C_to_C(o.name, name);
        } else {
            // A built-in kind goes by its number as text, "2" for type 2, the same form OBJ_place
            // uses.
            snprintf(name, sizeof name, "%d", o.type);
        }
        rel_abs_custom_file_path(5, name, full, 1);
        if (!full[0]) continue;
        obj_builder(o.lon, o.lat, o.val, 0.0f, full, o.type, OBJ_BUILD_REGION);
    }
    int outside = 0;
    const int groups = ENV_GROUPS;
    for (int g = 0; g < groups; g++)
        for (const env_pt_struct& p : t.lin[g]) {
            vec_lin_struct l = zero_lin;
            l.data[0] = p.lat;
            l.data[1] = p.lon;
            l.data[8] = p.chain_end ? -999.0f : 1.0f;
            // A point off the tile is still added, since dropping it would break its chain. The
            // count feeds one message after the loop instead of one per point.
            if (!on_tile(p.lat, p.lon)) outside++;
            line_group(g)->push_back(l);
        }
    if (outside) {
        char n[64];
        snprintf(n, sizeof n, "(%d points)", outside);
        TM_MESSAGE("Lat lon out of range for linear segment!", n, "", "");
    }
    for (int k = 0; k < ENV_MAX_TEX; k++) {
        // Runs over the whole table even if the tile lists fewer names, so entries of the tile
        // read before do not linger.
        std::string name = k < (int)t.tex.size() ? t.tex[k] : "Untitled";
        if (name.empty() || !ENV_plain_rel_name(name.c_str())) {
            if (!name.empty()) xer << "Scenery tile texture name refused: " << name << "\n";
            name = "Untitled";
        }
        snprintf(set.texpath[k], sizeof set.texpath[k], "%s", name.c_str());
        if (name != "Untitled") load_custom_texture(k);
    }
}

static int read_tile()
{
    // Models and objects are cleared together, because each object holds an index into vec_mod.
    vec_mod.clear();
    buc[0][0].vec_ins.clear();
    for (int g = 0; g < ENV_GROUPS; g++) line_group(g)->clear();
    rebuild_local_lists();

    env_tile_struct t;
    std::string where;
    const int got = find_and_decode(&t, &where);
    if (got == FOUND_BROKEN) {
        char p[500];
        C_to_C(where.c_str(), p);
        TM_MESSAGE("This scenery file is damaged: its terrain nodes are cut short.", p,
                   "A flat tile stands in; saving writes it over the damaged file.", "");
    }
    // No file and a damaged one end the same way, with a flat tile and a return of 0. The
    // difference is custom_scene_path, which after a damaged file still names its package.
    if (got != FOUND_GOOD) {
        const int8_t keep_body = 0;   // a tile from nowhere gets body numbers 0
        ENV_flat_tile(&t, env.planet == 1, tile_lat(), tile_lon());
        for (env_node_struct& n : t.nodes) n.body_id = keep_body;
    }
    memory_of_tile(t, got == FOUND_GOOD);

    // The region is one degree square, and at zoom 1 with the offsets on its south-west corner the
    // map starts at the whole tile.
    env.lo_x = env.lon_wes;
    env.hi_x = env.lon_wes + 1.0f;
    env.lo_z = env.lat_sou;
    env.hi_z = env.lat_sou + 1.0f;
    mnw.map_zoom = 1.0f;
    mnw.map_os_x = env.lo_x;
    mnw.map_os_z = env.lo_z;
    set.map_tex_app = -49;
    set.vec_typ_sel = set.vec_ind_sel = 0;
    // Cleared at the end, so nodes that check_env moved during the read do not count as the user's
    // edits.
    set.env_dirty = 0;
    return got == FOUND_GOOD;
}

// ---- writing ----

std::string TM_tile_path(int for_write)
{
    const std::string name = tile_name();
    if (env.custom_scene_path[0]) return std::string(env.custom_scene_path) + planet_dir() + name;
    if (!for_write) return (env.planet == 1 ? mar_path : ear_path) + name;
    return std::string(cus_path) + NEW_PACKAGE + planet_dir() + name;
}

static int make_package_folders()
{
    const std::string pkg = std::string(cus_path) + NEW_PACKAGE;
    const std::string nav = pkg + planet_dir();
    // The tile name begins with its 10-degree folder, 7 characters such as "+40-130".
    const std::string ten = nav + tile_name().substr(0, 7);
    // Each folder lies inside the one before, so the order is outermost first, and the chain stops
    // at the first failure.
    return make_dir(pkg.c_str()) && make_dir(nav.c_str()) && make_dir(ten.c_str());
}

static void say_count(const char* what, int n)
{
    if (!n) return;
    char c[64];
    snprintf(c, sizeof c, "(%d of them)", n);
    TM_MESSAGE(what, c, "", "");
}

static int write_tile()
{
    // Runs before the nodes are copied out, so the file gets them in order and with the edge nodes
    // on the tile's edges.
    check_env();
    // Remembered now because custom_scene_path is set only after the save has succeeded.
    const bool new_package = !env.custom_scene_path[0];
    const std::string path = TM_tile_path(1);
    char shown[500];
    C_to_C(path.c_str(), shown);
    // Whatever the package folder is, the file must land inside the application folder.
    const bool folders = !new_package || make_package_folders();
    // The file's own name takes 11 characters, as in "+47-123.env"; cutting them off leaves the
    // folder to check.
    const std::string folder = path.substr(0, path.size() - 11);   // the 10-degree folder
    if (!folders || !FILE_inside_app(folder.c_str())) {
        TM_MESSAGE("Could not save the file!", "Could you be missing the folder that this ENV file must sit inside?",
                   shown, "");
        return 0;
    }
    env_tile_struct t;
    int obs_outside = 0, pts_outside = 0;
    tile_of_memory(&t, &obs_outside, &pts_outside);
    // The simulator refuses an object off its tile: the file holds such objects on the
    // nearest edge, and so does the editor once the save went through.
    if (obs_outside) {
        char n[64];
        snprintf(n, sizeof n, "(%d of them) are put on the tile's edge.", obs_outside);
        TM_MESSAGE("Object latitude and longitude out of the scenery file area!", n, "", "");
    }
    say_count("Lat lon out of range for linear segment!", pts_outside);
    if (!ENV_save_tile(path.c_str(), &t)) {
        TM_MESSAGE("Could not save the file!", "Could you be missing the folder that this ENV file must sit inside?",
                   shown, "");
        return 0;
    }
    // Reached only after a good save, so a failed one leaves the positions as the user set them.
    for (vec_ins_struct& in : buc[0][0].vec_ins)
        if (!on_tile(in.xyzpsi[2], in.xyzpsi[0])) {
            // On tile 47 an object at latitude 48.3 moves to 48. NaN has no nearest edge, so it is
            // sent to the south edge here and to the west edge below.
            in.xyzpsi[2] = std::isnan(in.xyzpsi[2]) ? env.lat_sou : fltlim(in.xyzpsi[2], env.lat_sou, env.lat_sou + 1);
            in.xyzpsi[0] = std::isnan(in.xyzpsi[0]) ? env.lon_wes : fltlim(in.xyzpsi[0], env.lon_wes, env.lon_wes + 1);
        }
    // The names no node uses went back to "Untitled" in the file: in the table too.
    for (int k = 0; k < ENV_MAX_TEX && k < (int)t.tex.size(); k++)
        snprintf(set.texpath[k], sizeof set.texpath[k], "%s", t.tex[k].c_str());
    // From now on the tile belongs to the new package and the next save goes straight there. If
    // the path does not fit, the field is emptied again rather than left holding a cut path.
    if (new_package && !C_printf(env.custom_scene_path, sizeof env.custom_scene_path, "%s%s", cus_path, NEW_PACKAGE))
        env.custom_scene_path[0] = 0;
    return 1;
}

int IO_env(int mode)
{
    if (mode == 0) return read_tile();
    if (mode == 1) return write_tile();
    return 0;
}

// ---- node order ----

void check_env()
{
    // Each node is compared with its four neighbours, and it is the neighbour that moves. With a
    // node at longitude 10.5, a left neighbour at 10.6 goes to 10.4996 and a right neighbour at
    // 10.4 goes to 10.5002. The left or lower neighbour is moved even when in order if it lies
    // within 0.0002 degrees.
    const int imax = TM_imax(), jmax = TM_jmax();
    int bad_i = -1, bad_j = -1;
    for (int i = 0; i <= imax; i++)
        for (int j = 0; j <= jmax; j++) {
            const float lon = planelon[i][j], lat = planelat[i][j];
            if (i > 0 && planelon[i - 1][j] >= lon - 0.0002f) planelon[i - 1][j] = lon - 0.0004f, bad_i = i, bad_j = j;
            if (i < imax && planelon[i + 1][j] <= lon) planelon[i + 1][j] = lon + 0.0002f, bad_i = i, bad_j = j;
            if (j > 0 && planelat[i][j - 1] >= lat - 0.0002f) planelat[i][j - 1] = lat - 0.0004f, bad_i = i, bad_j = j;
            if (j < jmax && planelat[i][j + 1] <= lat) planelat[i][j + 1] = lat + 0.0002f, bad_i = i, bad_j = j;
        }
    // The edges are set after the pass, which may have pushed edge nodes off them. This happens on
    // each call and does not raise the message, since bad_i is set only in the pass above.
    for (int j = 0; j <= jmax; j++) {
        planelon[0][j] = env.lon_wes;
        planelon[imax][j] = env.lon_wes + 1.0f;
    }
    for (int i = 0; i <= imax; i++) {
        planelat[i][0] = env.lat_sou;
        planelat[i][jmax] = env.lat_sou + 1.0f;
    }
    if (bad_i < 0) return;
    char si[32], sj[32];
    snprintf(si, sizeof si, "(%d)", bad_i);
    snprintf(sj, sizeof sj, "(%d)", bad_j);
    TM_MESSAGE("Bad file! This file has nodes that are out of order! For example, a lower index has a higher "
               "latitude or longitude!",
               "i and j are:", si, sj);
}

// ---- the change of tile and the save questions ----

static float o_lat = NAN, o_lon = NAN;             // the last point asked for
// Kept apart from o_lat and o_lon so that a caller repeating the refused point each frame does not
// bring the save question up again and again.
static float refused_lat = NAN, refused_lon = NAN; // a point whose tile a failed save kept out

// NaN equals nothing, itself included, so neither early return of move_to_right_file can match
// after this.
void TM_forget_tile() { o_lat = o_lon = refused_lat = refused_lon = NAN; }

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
static float whole_away(float x) { return x < 0.0f ? -floorf(-x + 0.5f) : floorf(x + 0.5f); }

void move_to_right_file(float lat, float lon)
{
    // The field asks for its point in the frame it is clicked and for the tile's own
    // centre after that: a refused point asked for again after another is a new request.
    if (lat == refused_lat && lon == refused_lon) return;
    refused_lat = refused_lon = NAN;
    if (lat == o_lat && lon == o_lon) return;
    // Must come before env.lat_sou and env.lon_wes change, because the save builds its path and
    // its tile from them.
    if (!handle_save(0, set.env_dirty, 0)) {
        // The edits stay; the callers ask again only for another point.
        refused_lat = lat, refused_lon = lon;
        // The current tile's centre becomes the last point asked for, so a caller asking for that
        // centre does not cause a reread that would lose the unsaved edits.
        o_lat = env.lat_sou + 0.5f, o_lon = env.lon_wes + 0.5f;
        return;
    }
    // Taking off half a degree and rounding gives the south-west corner: 47.3 becomes 46.8, then
    // 47; -122.3 becomes -122.8, then -123. The limits keep latitude 90 in tile 89 and longitude
    // 180 in tile 179.
    env.lat_sou = fltlim(whole_away(lat - 0.5f), -90.0f, 89.0f);
    env.lon_wes = fltlim(whole_away(lon - 0.5f), -180.0f, 179.0f);
    set.tex_list_os = -97;
    IO_env(0);
    init_world_rendering(4);
    if (set.mainW_tab == 3 || set.mainW_tab == 4) {
        // The scale the map will draw at zoom 20 (the region's degrees fitted to the
        // map area), so the point lands in the middle, its longitudes narrowed.
        mnw.map_zoom = 20.0f;
        const float w = mnw.map_x2_pix - mnw.map_x1_pix, h = mnw.map_y2_pix - mnw.map_y1_pix;
        const float dx = env.hi_x - env.lo_x, dz = env.hi_z - env.lo_z;
        // Despite its name, map_pix_per_meter gets pixels per degree here. For a map of 800 by 600
        // and a region of one degree, the smaller fit is 600, times zoom 20 gives 12000.
        const float s = std::min(w / (dx > 0.0f ? dx : 1.0f), h / (dz > 0.0f ? dz : 1.0f)) * mnw.map_zoom;
        mnw.map_pix_per_meter = s > 0.0f ? s : 1.0f;
        const float c = cosf(lat * con.degtorad);
        // The offset is the map's left edge, half a width west of the point. At latitude 60 the
        // cosine is 0.5, so with 800 pixels and a scale of 12000 that is 400 / 6000, about 0.067
        // degrees. The small floor avoids dividing by zero at the poles.
        mnw.map_os_x = lon - w / 2.0f / (mnw.map_pix_per_meter * (fabsf(c) > 1e-6f ? c : 1e-6f));
        mnw.map_os_z = lat - h / 2.0f / mnw.map_pix_per_meter;
    } else {
        mnw.map_zoom = 1.0f;
        mnw.map_os_x = env.lon_wes;
        mnw.map_os_z = env.lat_sou;
    }
    // Remembered even when no file was found and a flat tile stands in, so asking again for the
    // same point does not read again.
    o_lat = lat, o_lon = lon;
}

int handle_save(int kind, int dirty, int can_cancel)
{
    if (!dirty) return 1;
    const char* name = kind == 0 ? "Terrain file" : kind == 3 ? "Airport file" : "Navaid file";
    const int answer = MACIBM_nuke_alert(name, can_cancel);
    if (answer == NUKE_DISCARD) return 1;
    // Any answer but save or discard counts as a cancel, and 0 tells the caller to leave things as
    // they are.
    if (answer != NUKE_SAVE) return 0;
    int ok = 0;
    if (kind == 0) {
        ok = IO_env(1);
        // The flag follows the result: a failed save leaves the edits marked as unsaved, so the
        // question comes up again.
        set.env_dirty = !ok;
    } else if (kind == 3) {
        ok = TM_save_airports();
        set.apt_dirty = !ok;
    } else {
        ok = IO_nav(1);
        set.nav_dirty = !ok;
    }
    return ok;
}

// ---- recovery ----

int TM_save_airports()
{
    // IO_apt is given a path but no list: the airports to write go in through vec_apt. The full
    // list is therefore set aside here, vec_apt is refilled for each file, and the list is put
    // back before returning.
    std::vector<vec_apt_struct> all = std::move(vec_apt);
    // At least one pass is made, with an empty path, when no source file is on record.
    const int files = std::max((int)apt_src_paths.size(), 1);
    int ok = 1;
    for (int f = 0; f < files; f++) {
        vec_apt.clear();
        // Each slot holds the airport shown and, behind it, those it replaced.
        for (const vec_apt_struct& a : all)
            for (const vec_apt_struct* p = &a; p;
                 p = p->kept > 0 && p->kept <= (int)apt_kept.size() ? &apt_kept[p->kept - 1] : nullptr)
                if (p->src == f || (f == 0 && (p->src < 0 || p->src >= files))) {
                    // The first airport in the chain that came from file f is written, one per
                    // slot. If a package's airport (src 2) replaced the planet's (src 0), file 2
                    // gets the shown one and file 0 the one behind it. An src outside the list
                    // goes to file 0.
                    vec_apt.push_back(*p);
                    break;
                }
        char path[500];
        snprintf(path, sizeof path, "%s", f < (int)apt_src_paths.size() ? apt_src_paths[f].c_str() : "");
        // A failure is noted but the loop goes on, so one bad file does not keep the others from
        // being written.
        if (!IO_apt(1, path)) ok = 0;
    }
    vec_apt = std::move(all);
    return ok;
}

const char* TM_recover()
{
    // Static because the caller gets a pointer to it; the next call overwrites the text.
    static char said[500];
    said[0] = 0;
    if (set.env_dirty) {
        // The last 4 characters, ".env", give way to the new ending, so "+47-123.env" becomes
        // "+47-123 recovered.env" and the real tile is not overwritten.
        std::string where = TM_tile_path(1);
        where = where.substr(0, where.size() - 4) + " recovered.env";
        // A tile that came from no package may have no folder yet, since those are otherwise made
        // only by a save.
        if (!env.custom_scene_path[0]) make_package_folders();
        env_tile_struct t;
        int a = 0, b = 0;
        // The two counts are needed for the call but go unused: no message is raised about points
        // off the tile at this stage.
        tile_of_memory(&t, &a, &b);
        if (ENV_save_tile(where.c_str(), &t)) {
            app_C(said, "Your unsaved terrain is in: ");
            app_C(said, where.c_str());
        }
    }
    if (set.apt_dirty) {
        char where[500];
        // Writes vec_apt as it stands, the shown airports of all sources in one file, unlike
        // TM_save_airports, which sorts them back by source.
        if (C_printf(where, sizeof where, "%sapt recovered.dat", (env.planet == 1 ? mar_path : ear_path).c_str()) &&
            IO_apt(1, where)) {
            if (said[0]) app_C(said, " ");
            app_C(said, "Your unsaved airports are in: ");
            app_C(said, where);
        }
    }
    if (set.nav_dirty) {
        char where[500];
        if (C_printf(where, sizeof where, "%snav recovered.dat", (env.planet == 1 ? mar_path : ear_path).c_str()) &&
            NAV_write(where)) {
            if (said[0]) app_C(said, " ");
            app_C(said, "Your unsaved navaids are in: ");
            app_C(said, where);
        }
    }
    // Null covers both nothing unsaved and no copy written; only copies that were written are
    // named.
    return said[0] ? said : nullptr;
}
