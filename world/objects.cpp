// The object list: the key of an object, the reading of object files of versions 2 and
// 700 into command lists, the normals, the texture cache and the compile of each level.
// The aircraft editor and the world editor keep the whole command lists (they draw them
// themselves); the world editor also keeps the object type in mod_type and places its
// instances in cell [0][0] without a ground query.
#include "world/objects.h"

#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "flightmodel/ground_query.h"
#include "graphics2d/texture.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/gl_state.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "world/world_lists.h"

namespace {

// Turns an object's name into an index in vec_mod, building the entry when the name is new.
// build_obs makes the key, searches the list, has the levels filled by OBJ_read_file or
// build_default_object, looks up the textures, compiles a day and a night list per level and, for
// a region build, may place an instance in a terrain cell. OBJ_build_peer checks a peer's path and
// then takes the same route. Reading goes through the shared stream inf[1] and the joining state
// behind build_cmd, so two reads must not overlap. The complete command lists have to exist until
// the display lists are compiled.
const vec_lod_struct zero_lod{};

int crt_typ = 0, frs_vrt = 0;                 // the primitive the normal pass is in

// The object-texture cache: slot t is texture 500 + t. Slots are never reused (an
// object drawn with a slot's number keeps its picture); once all are taken later
// objects go without textures.
std::string obj_tex_name_reg[OBJ_TEX_SLOTS], obj_tex_name_lit[OBJ_TEX_SLOTS];
// Counts the slots taken by day and night pictures together, so a taken slot has its name in one
// of the two arrays and an empty string in the other.
int tex_ind = 0;
bool tex_full_told = false;

// Keys of users' files already refused: the message is shown once, the file not read again.
std::vector<std::string> refused;
bool peer_told[OBJ_PEER_SLOTS];

constexpr int MAX_VERTICES = 65536;           // one primitive's vertex count from a file
constexpr size_t MAX_LEVELS = 64;             // levels of detail of one file

// Relies on the four vertex codes 14 to 17 being consecutive; a new code put between them would
// count as a vertex here.
bool is_vertex(int act) { return act >= ACT_LIGHT && act <= ACT_VRT; }

void refuse(const char* s1, const char* s2, const char* s3, const char* s4)
{
    MACIBM_alert(0, s1, s2, s3, s4, ALERT_MESSAGE);
}

// ---- reading ----

struct reader {
    // M is the object being filled, L its current level and C the record that add() last appended
    // there.
    int M, L, C;
    int version, build_type;
    int lods_seen;
    char word[150];
    bool bad;                                 // a refusal was shown

    sv_ifstream& in() { return inf[inf_use]; }
    float num() { return flt_scan(nullptr); }
    std::vector<vec_act_struct>& acts() { return vec_mod[M].vec_lod[L].vec_act; }
    // The reference points into a vector that the next add() may reallocate, so it must be used up
    // before add() is called again.
    vec_act_struct& add(int cmd)
    {
        build_cmd(M, L, &C, cmd);
        return acts()[C];
    }
};

// After a word read: skips the rest of its line unless the word ended the line itself.
void rest_of_word_line(sv_ifstream& in)
{
    // A word can end at a blank or at the line's end. Stepping back one character shows which it
    // was: after a newline nothing is skipped, because lin_scan would then swallow the whole
    // following line.
    if (in.fail() || in.eof()) return;
    in.unget();
    const int c = in.get();
    if (c != '\n' && c != '\r') lin_scan(nullptr);
}

// The next command and its vertex count; -1 for a word outside the format (refused
// once), -2 when the stream failed.
int get_poly_type(const char* path, reader& r, int* count)
{
    *count = 0;
    // In version 2 a command is a bare number. A positive one is a command code with a fixed
    // vertex count, and a negative one is a quad strip of that many vertex pairs: -5 gives
    // ACT_QUAD_STRIP with a count of 5, hence 10 vertices in read_v2.
    if (r.version == 2) {
        const int code = int_scan(nullptr);
        if (r.in().fail()) return -2;
        if (code == ACT_FILE_END) return ACT_FILE_END;
        if (code < 0) {
            *count = code < -MAX_VERTICES ? -1 : -code;
            return ACT_QUAD_STRIP;
        }
        if (code == 0 || code > ACT_MOVIE) {
            char s[32];
            snprintf(s, sizeof s, "%d", code);
            refuse("Bad polygon type in the following:", path, "I cannot find a poly type for:", s);
            r.bad = true;
            return -1;
        }
        *count = code < 4 ? code : 4;
        // Version 2 smoke codes 6 and 7 come with four vertices like a quad and are turned into
        // plain quads. In version 700 the same codes carry four numbers and no vertices.
        return code == ACT_SMOKE_BLACK || code == ACT_SMOKE_WHITE ? ACT_QUADS : code;
    }
    r.word[0] = 0;
    wrd_scan(r.word, sizeof r.word, 0);
    if (r.word[0] == 0) return -2;
    struct kw { const char* w; int code, count; };
    // Each row is a keyword, its command code and its vertex count. A count of -1 means the count
    // follows on the keyword's line, and 0 means the command has no vertices.
    static const kw table[] = {
        {"light", 1, 1}, {"line", 2, 2}, {"tri", 3, 3}, {"quad", 4, 4}, {"quad_hard", 5, 4},
        {"smoke_black", 6, 0}, {"smoke_white", 7, 0}, {"quad_movie", 8, 4}, {"polygon", 9, -1},
        {"quad_strip", 10, -1}, {"tri_strip", 11, -1}, {"tri_fan", 12, -1},
        {"shade_flat", 22, 0}, {"ATTR_shade_flat", 22, 0}, {"shade_smooth", 23, 0}, {"ATTR_shade_smooth", 23, 0},
        {"ATTR_ambient_rgb", 24, 0}, {"ATTR_difuse_rgb", 25, 0}, {"ATTR_specular_rgb", 26, 0},
        {"ATTR_emission_rgb", 27, 0}, {"ATTR_shiny_rat", 28, 0}, {"ATTR_no_depth", 29, 0}, {"ATTR_depth", 30, 0},
        {"ATTR_no_cull", 31, 0}, {"ATTR_cull", 32, 0}, {"ATTR_poly_os", 33, 0}, {"ATTR_LOD", 34, 0},
        {"ATTR_reset", 35, 0}, {"end", 99, 0},
    };
    int code = -1, n = 0;
    for (const kw& k : table)
        if (strcasecmp(r.word, k.w) == 0) code = k.code, n = k.count;
    // An unknown attribute is kept as ACT_OTHER_ATTR and its line skipped, so it does not cause a
    // refusal as an unknown primitive does.
    if (code < 0 && strncmp(r.word, "ATTR", 4) == 0) code = ACT_OTHER_ATTR;
    if (code < 0) {
        refuse("Bad polygon type in the following:", path, "I cannot find a poly type for:", r.word);
        r.bad = true;
        return -1;
    }
    if (code == ACT_FILE_END) return code;
    if (n < 0) {
        n = int_scan(nullptr);
        if (r.in().fail()) return -2;
        // A count outside 0 to MAX_VERTICES becomes -1, which OBJ_read_file treats like a failed
        // stream, so a damaged number cannot start a huge loop.
        if (n < 0 || n > MAX_VERTICES) n = -1;
        lin_scan(nullptr);
    } else {
        // keywords with numbers on their line skip the rest after reading them
        const bool numbers = code == 6 || code == 7 || (code >= 24 && code <= 28) || code == 33 || code == 34;
        if (!numbers) rest_of_word_line(r.in());
    }
    *count = n;
    return code;
}

void read_v2(reader& r, int code, int count)
{
    if (code == ACT_LIGHTS || code == ACT_LINES) {
        float rgb[3];
        // Colours stand in the file as 0 to 10 and are kept as 0 to 1, so 7 becomes 0.7. The
        // special light values 97, 98 and 99 become 9.7, 9.8 and 9.9. The one colour read here is
        // copied to each vertex of the primitive.
        for (float& c : rgb) c = r.num() * 0.1f;
        lin_scan(nullptr);
        for (int k = 0; k < count && !r.in().fail(); k++) {
            vec_act_struct& a = r.add(code == ACT_LIGHTS ? ACT_LIGHT : ACT_LINE_VRT);
            for (int d = 0; d < 3; d++) a.dat[d] = r.num();
            for (int d = 0; d < 3; d++) a.dat[3 + d] = rgb[d];
        }
    } else if (code == ACT_QUAD_STRIP) {
        lin_scan(nullptr);
        for (int k = 0; k < count && !r.in().fail(); k++) {
            r.add(ACT_NORMAL);
            r.add(ACT_VRT);
            // Indexes are kept rather than references, because the second add() may move the
            // vector's storage.
            const int v1 = r.C;
            r.add(ACT_VRT);
            const int v2 = r.C;
            std::vector<vec_act_struct>& a = r.acts();
            for (int d = 0; d < 3; d++) a[v1].dat[d] = r.num();
            for (int d = 0; d < 3; d++) a[v2].dat[d] = r.num();
            // The file gives the texture coordinates of a pair as s s t t, after both positions,
            // so the reads have to alternate between the two vertices in this order.
            a[v1].dat[3] = r.num();
            a[v2].dat[3] = r.num();
            a[v1].dat[4] = r.num();
            a[v2].dat[4] = r.num();
        }
    } else {
        float p[4];                           // a b c d
        for (float& c : p) c = r.num();
        lin_scan(nullptr);
        // The four numbers are the texture rectangle's two s values, then its two t values. With 0
        // 1 0 1 the corners get (1,1), (1,0), (0,0) and (0,1) in vertex order. The count is at
        // most 4 here, so st[k] stays within the table.
        const float st[4][2] = {{p[1], p[3]}, {p[1], p[2]}, {p[0], p[2]}, {p[0], p[3]}};
        r.add(ACT_NORMAL);
        for (int k = 0; k < count && !r.in().fail(); k++) {
            vec_act_struct& a = r.add(code == ACT_MOVIE ? ACT_MOVIE_VRT : ACT_VRT);
            for (int d = 0; d < 3; d++) a.dat[d] = r.num();
            a.dat[3] = st[k][0];
            a.dat[4] = st[k][1];
        }
    }
}

void read_v700(reader& r, int code, int count)
{
    int nums = 0;
    if (code == ACT_SHINY || code == ACT_POLY_OS) nums = 1;
    else if (code >= ACT_AMBIENT && code <= ACT_EMISSION) nums = 3;
    else if (code == ACT_SMOKE_BLACK || code == ACT_SMOKE_WHITE) nums = 4;
    if (nums > 0) {
        // OBJ_read_file has already appended the command itself, so its numbers go into the record
        // at r.C instead of a new one.
        vec_act_struct& a = r.acts()[r.C];
        for (int d = 0; d < nums; d++) a.dat[d] = r.num();
        lin_scan(nullptr);
        return;
    }
    if (code == ACT_LOD) {
        const float near = r.num(), far = r.num();
        lin_scan(nullptr);
        std::vector<vec_lod_struct>& lods = vec_mod[r.M].vec_lod;
        // The first ATTR_LOD reuses level 0, which build_obs made, so only later ones count
        // against the limit. Setting failbit makes the loop in OBJ_read_file report the file as
        // damaged.
        if (r.lods_seen > 0 && lods.size() >= MAX_LEVELS) {   // two display lists a level: a bounded number
            r.in().setstate(std::ios::failbit);
            return;
        }
        if (r.lods_seen++ > 0) lods.push_back(zero_lod);
        // The commands that follow go into the newest level. Commands read before the first
        // ATTR_LOD are in level 0 and stay there.
        r.L = (int)lods.size() - 1;
        r.C = 0;
        // Distances are stored squared, which lets them be compared without a square root: a far
        // limit of 2000 becomes 4000000.
        lods[r.L].dis_near_sqr = near * near;
        lods[r.L].dis_far_sqr = far * far;
        return;
    }
    if (code > ACT_TRI_FAN) return;           // attributes without numbers
    const int vrt = code == ACT_LIGHTS ? ACT_LIGHT : code == ACT_LINES ? ACT_LINE_VRT : code == ACT_MOVIE ? ACT_MOVIE_VRT : ACT_VRT;
    if (code <= ACT_HARD_QUAD || code == ACT_MOVIE || code == ACT_POLYGON) {
        // Separate triangles, quads, movie quads and polygons have a single normal ahead of their
        // vertices. Lights and lines get none.
        if (code >= ACT_TRIS) r.add(ACT_NORMAL);
    }
    for (int k = 0; k < count && !r.in().fail(); k++) {
        // Strips get a normal ahead of each vertex pair and fans one ahead of each vertex.
        // finish_level finds the triangle for a normal by counting records from it, so this layout
        // and the offsets there must change together.
        if (((code == ACT_QUAD_STRIP || code == ACT_TRI_STRIP) && k % 2 == 0) || code == ACT_TRI_FAN) r.add(ACT_NORMAL);
        vec_act_struct& a = r.add(vrt);
        for (int d = 0; d < 3; d++) a.dat[d] = r.num();
        // Lights and lines have three colour values, scaled from 0-10 to 0-1; other vertices have
        // s and t, which are stored as read.
        const int more = code <= ACT_LINES ? 3 : 2;
        for (int d = 0; d < more; d++) a.dat[3 + d] = r.num() * (more == 3 ? 0.1f : 1.0f);
    }
    if (count >= 1) lin_scan(nullptr);
}

int end_code(int code)
{
    return code == ACT_LIGHTS ? ACT_END_LIGHTS : code == ACT_LINES ? ACT_END_LINES : code == ACT_MOVIE ? ACT_END_MOVIE : ACT_END;
}

// ---- the normals ----

void find_normal_vects(const float* a, const float* b, const float* c, float* n)
{
    // The result is the unit vector of (a - b) x (c - b), so the order of the points decides which
    // side it faces. For a = (0,0,0), b = (1,0,0), c = (1,0,1) the edges are (-1,0,0) and (0,0,1),
    // and the normal is (0,1,0).
    const float u[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    const float v[3] = {c[0] - b[0], c[1] - b[1], c[2] - b[2]};
    const double x = (double)u[1] * v[2] - (double)u[2] * v[1];
    const double y = (double)u[2] * v[0] - (double)u[0] * v[2];
    const double z = (double)u[0] * v[1] - (double)u[1] * v[0];
    const double len = sqrt(x * x + y * y + z * z);
    // Points that coincide or lie on one line give a length of zero, and bad coordinates give NaN
    // or infinity. Written as !(len > 0), the test also catches NaN, and the normal then points
    // straight up instead of being divided by zero.
    if (!(len > 0) || !std::isfinite(len)) {
        n[0] = 0, n[1] = 1, n[2] = 0;
        return;
    }
    n[0] = (float)(x / len), n[1] = (float)(y / len), n[2] = (float)(z / len);
}

// Vertex indexes the primitive's rule names but that hold no vertex (a strip of one
// pair, a fan's last vertex): the three vertices of the primitive nearest after C, else
// before it.
bool nearest_triangle(const std::vector<vec_act_struct>& acts, int C, int* abc)
{
    // lo and hi widen over the unbroken run of normals and vertices around C, so vertices of a
    // neighbouring primitive are not picked up.
    int lo = C, hi = C;
    while (lo > 0 && (acts[lo - 1].act == ACT_NORMAL || is_vertex(acts[lo - 1].act))) lo--;
    while (hi + 1 < (int)acts.size() && (acts[hi + 1].act == ACT_NORMAL || is_vertex(acts[hi + 1].act))) hi++;
    std::vector<int> after, before;
    for (int k = C + 1; k <= hi; k++)
        if (is_vertex(acts[k].act)) after.push_back(k);
    for (int k = C - 1; k >= lo; k--)
        if (is_vertex(acts[k].act)) before.push_back(k);
    if (after.size() >= 3) {
        abc[0] = after[0], abc[1] = after[1], abc[2] = after[2];
        return true;
    }
    if (after.size() + before.size() < 3) return false;
    // before was gathered walking backwards and is reversed, so the vertices are back in file
    // order before the last three are taken. For a closing fan normal with vertices at 2 and 4
    // before it and 6 after it, the triangle is 2, 4, 6.
    std::vector<int> all(before.rbegin(), before.rend());
    all.insert(all.end(), after.begin(), after.end());
    const size_t s = all.size() - 3;
    abc[0] = all[s], abc[1] = all[s + 1], abc[2] = all[s + 2];
    return true;
}

// Colours in range, normals filled. false after a refusal.
bool finish_level(std::vector<vec_act_struct>& acts, const char* path)
{
    const int n = (int)acts.size();
    for (int C = 0; C < n; C++) {
        vec_act_struct& a = acts[C];
        const float* rgb = a.dat + 3;
        if (a.act == ACT_LIGHT) {
            for (int d = 0; d < 3; d++)
                if (!(rgb[d] >= -1.0001f && rgb[d] <= 9.9001f)) {
                    refuse("You have a custom object with a point color out of range!",
                           "Point colors must be 0 to 10 in r, g, and b, with certain exceptions.",
                           "The exceptions are: You may enter 97 97 97 for traffic lights, 98 98 98 for strobes, 99 99 99 for pulsing red lights, and all negavie values to flash.",
                           path);
                    return false;
                }
        } else if (a.act == ACT_LINE_VRT) {
            for (int d = 0; d < 3; d++)
                if (!(rgb[d] >= -0.0001f && rgb[d] <= 1.0001f)) {
                    refuse("You have a custom object with a line color out of range!",
                           "Line colors must be 0 to 10 in r, g, and b.", "The object is:", path);
                    return false;
                }
        }
        if (a.act >= ACT_LIGHTS && a.act <= ACT_TRI_FAN && a.act != ACT_SMOKE_BLACK && a.act != ACT_SMOKE_WHITE) {
            // Remembers which primitive the following normals belong to. The opening record at C
            // is followed by a normal at C + 1, so the first vertex is at C + 2, which is the
            // centre used for a fan.
            crt_typ = a.act;
            frs_vrt = C + 2;
        } else if (a.act < ACT_NORMAL || a.act > ACT_VRT) {
            // Commands other than normals and vertices, such as an end or an attribute, close the
            // primitive. A normal found after one of them reaches the default case below and is
            // refused.
            crt_typ = 0;
        }
        if (a.act != ACT_NORMAL) continue;
        int abc[3];
        switch (crt_typ) {
        case 3: case 4: case 5: case 8: case 9:
            abc[0] = C + 1, abc[1] = C + 2, abc[2] = C + 3;
            break;
        case 10:
            // With the opening record at 0, the records run 1 normal, 2 and 3 vertices, 4 normal,
            // 5 and 6 vertices. The first normal (C = 1) has no earlier pair and looks ahead to 2,
            // 6, 5. The next (C = 4) looks back one pair and also gets 2, 6, 5.
            if (C >= 1 && acts[C - 1].act == ACT_QUAD_STRIP) abc[0] = C + 1, abc[1] = C + 5, abc[2] = C + 4;
            else abc[0] = C - 2, abc[1] = C + 2, abc[2] = C + 1;
            break;
        case 11:
            // The triangle is made of the last vertex of the previous pair and the two of this
            // pair: for C = 4 it is 3, 6, 5. For a strip's first normal C - 1 is the opening
            // record, so nearest_triangle chooses the vertices instead.
            abc[0] = C - 1, abc[1] = C + 2, abc[2] = C + 1;
            break;
        case 12:
            // The triangle is the fan's centre, this vertex and the next one. The next vertex is
            // at C + 3 because its own normal stands between them.
            abc[0] = frs_vrt, abc[1] = C + 1, abc[2] = C + 3;
            break;
        default:
            refuse("Trying to do a normal vector for a non-planar shape!", path, "", "");
            return false;
        }
        bool ok = true;
        // The range is tested before the record is looked at, since the offsets can point before
        // the start or past the end of a short list.
        for (int k : abc) ok = ok && k >= 0 && k < n && is_vertex(acts[k].act);
        if (!ok && !nearest_triangle(acts, C, abc)) {
            a.dat[0] = 0, a.dat[1] = 1, a.dat[2] = 0;
            continue;
        }
        find_normal_vects(acts[abc[0]].dat, acts[abc[1]].dat, acts[abc[2]].dat, a.dat);
    }
    return true;
}

// ---- textures ----

int cached_texture(const std::string& folder, const std::string& name, int night)
{
    std::string* names = night ? obj_tex_name_lit : obj_tex_name_reg;
    // Searches from the newest slot back, so a picture already loaded is shared between objects
    // and takes no second slot.
    for (int t = tex_ind - 1; t >= 0; t--)
        if (names[t] == name) return 500 + t;
    if (tex_ind >= OBJ_TEX_SLOTS) {
        if (!tex_full_told) {
            tex_full_told = true;
            MACIBM_alert(0, "Too many object textures!", "Later objects are drawn without their textures.", "", "",
                         ALERT_MESSAGE);
        }
        return -1;
    }
    const std::string path = folder + name;
    // tex_ind moves on only after a successful load, so a missing picture uses up no slot. The
    // caller keeps its blank texture on -1.
    if (path.size() >= 500 || !OGL_texbmp(TEX_UPLOAD, 500 + tex_ind, night ? -108 : -111, path.c_str())) return -1;
    names[tex_ind] = name;
    return 500 + tex_ind++;
}

std::string texture_folder(int M, int build_type)
{
    const char* key = vec_mod[M].path;
    if (build_type == OBJ_BUILD_REGION) return std::string(env.custom_scene_path) + "custom object textures:";
    if (build_type == OBJ_BUILD_AUTOGEN) return std::string(aut_path) + "custom object textures:";
    // Network and cockpit objects take their pictures from the object's own folder: the key is cut
    // just after its last separator, so "a:b:c.obj" gives "a:b:". A key without a separator gives
    // an empty folder.
    size_t cut = 0;
    for (size_t k = 0; key[k]; k++)
        if (key[k] == ':' || key[k] == '/' || key[k] == '\\') cut = k + 1;
    return std::string(key, cut);
}

void reset_gl_after_compile()
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FOG);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    if (p_glActiveTextureARB) {
        // Texturing is switched off separately for each unit, and counting down leaves unit 0 as
        // the active one for the code that follows.
        for (int u = ren.num_tex_units - 1; u >= 0; u--) {
            p_glActiveTextureARB(GL_TEXTURE0_ARB + u);
            glDisable(GL_TEXTURE_2D);
        }
    }
    OGL_setcolorRGBA(1, 1, 1, 1, 1);
}

// A peer's path: relative, terminated within the packet, no "..", ending ".obj".
bool peer_path_ok(const char* rel, size_t cap, char* full)
{
    if (!rel) return false;
    const size_t n = strnlen(rel, cap < 500 ? cap : 500);
    // n == cap means that no terminator was found within the packet's bytes, so the text could not
    // be used as a string.
    if (n == 0 || n >= 500 || n == cap) return false;
    if (rel[0] == ':' || rel[0] == '/' || rel[0] == '\\') return false;
    if (n < 4 || strcasecmp(rel + n - 4, ".obj") != 0) return false;
    for (size_t k = 0; k + 1 < n; k++)
        if (rel[k] == '.' && rel[k + 1] == '.') return false;
    // The joined path has to fit the 500 bytes whole; a cut one could name a different file.
    if (strlen(app_path) + n >= 500) return false;
    snprintf(full, 500, "%s%s", app_path, rel);
    // set_dir_chars works in place, so the folder check gets a converted copy while full keeps the
    // joined text for build_obs, which converts its own key.
    char conv[500];
    snprintf(conv, sizeof conv, "%s", full);
    set_dir_chars(conv);
    return FILE_inside_app(conv) == 1;
}

}  // namespace

int OBJ_read_file(int M, int build_type, char* tex_word)
{
    tex_word[0] = 0;
    char path[500];
    snprintf(path, sizeof path, "%s", vec_mod[M].path);
    // inf_use is a global that selects the stream for the scan functions. It is saved here and put
    // back on each way out, so a caller in the middle of another file can carry on.
    const int keep_use = inf_use;
    inf_use = 1;
    reader r{};
    r.M = M, r.build_type = build_type;
    r.version = 2;
    int good = inf_open(path, 5, 2, 0);
    if (!good) {
        r.version = 700;
        // The path is copied afresh, so the second attempt does not depend on what the first one
        // left in the buffer.
        snprintf(path, sizeof path, "%s", vec_mod[M].path);
        good = inf_open(path, 5, 700, 0);
    }
    if (!good) {
        inf[1].close();
        inf[1].clear();
        inf_use = keep_use;
        return 0;
    }
    build_cmd_restart();
    if (r.version == 700) lin_scan(nullptr);
    char w[150] = "";
    wrd_scan(w, sizeof w, 0);
    rest_of_word_line(r.in());
    snprintf(tex_word, 150, "%s", w);
    int result = 1;
    for (;;) {
        // Each reading failure ends up here, including the failbit set on purpose for a bad count
        // or too many levels, so the user gets one message for a damaged file. A result of -1 from
        // get_poly_type has already shown its own.
        if (r.in().fail()) {
            refuse("This object file is short or damaged, so it was not loaded:", vec_mod[M].path, "", "");
            result = -1;
            break;
        }
        int count = 0;
        int code = get_poly_type(vec_mod[M].path, r, &count);
        if (code == ACT_FILE_END) break;
        if (code == -1) {
            result = -1;
            break;
        }
        if (code == -2 || count < 0) {
            r.in().setstate(std::ios::failbit);
            continue;
        }
        // Cockpit interiors take hard quads as ordinary quads; changing the code before add() also
        // gives them the ordinary joining.
        if (build_type == OBJ_BUILD_COCKPIT && code == ACT_HARD_QUAD) code = ACT_QUADS;
        r.add(code);
        if (r.version == 2) read_v2(r, code, count);
        else read_v700(r, code, count);
        // Commands without vertices, such as attributes and version 700 smoke, have a count of 0
        // and get no end record.
        if (count >= 1 && !r.in().fail()) r.add(end_code(code));
    }
    inf[1].close();
    // The flags are cleared after the close, as a stream left in a failed state would refuse to
    // read the next file.
    inf[1].clear();
    inf_use = keep_use;
    if (result == 1)
        for (vec_lod_struct& lod : vec_mod[M].vec_lod)
            if (!finish_level(lod.vec_act, vec_mod[M].path)) {
                result = -1;
                break;
            }
    return result;
}

void OBJ_forget()
{
    // vec_mod is left alone, so entries still in it keep texture numbers that will be handed out
    // again from 500.
    crt_typ = frs_vrt = 0;
    for (std::string& n : obj_tex_name_reg) n.clear();
    for (std::string& n : obj_tex_name_lit) n.clear();
    tex_ind = 0;
    tex_full_told = false;
    refused.clear();
    memset(peer_told, 0, sizeof peer_told);
    build_cmd_restart();
}

int OBJ_build_peer(int slot, const char* rel_path, size_t cap)
{
    // The slot is tested first because it indexes peer_told below.
    if (slot < 0 || slot >= OBJ_PEER_SLOTS) return -1;
    char full[500];
    if (!peer_path_ok(rel_path, cap, full)) {
        if (!peer_told[slot]) {
            peer_told[slot] = true;
            fprintf(stderr, "A network peer's object for slot %d was refused: not a path inside the application folder.\n",
                    slot);
        }
        return -1;
    }
    const int M = build_obs(0, 0, 0, 0, full, OBJ_TYPE_FILE, OBJ_BUILD_NET);
    if (M >= 0) peer_told[slot] = false;
    return M;
}

int build_obs(float x_cent, float z_cent, float psi, float dh, char* basic_path, int object_type, int build_type)
{
    if (object_type < 1 || object_type > 106) MACIBM_alert(0, "Illegal object type!", "", "", "", ALERT_FATAL);
    if (build_type < 10 || build_type > 13) MACIBM_alert(0, "Illegal build type!", "", "", "", ALERT_FATAL);

    char key[500];
    snprintf(key, sizeof key, "%s", basic_path ? basic_path : "");
    set_dir_chars(key);
    if (dh > 0) {
        const bool helipad = strcmp(key, "HELIPAD SO GIVE EXACT HEIGHT!") == 0;
        // The height becomes part of the name, so different heights get different models. A dh of
        // 57 gives 5.7 and the suffix "5", which heights from 50 up to just under 60 share, with
        // the model built for the first of them. A helipad of 12.34 gives 123 and so is told apart
        // by tenths.
        double v = helipad ? (double)dh * 10.0 : (double)dh * 0.1;
        if (!(v < 1e9)) v = 1e9;              // an absurd height still makes a bounded key
        const size_t n = strlen(key);
        snprintf(key + n, sizeof key - n, "%lld", (long long)v);
    }

    int M = -1;
    // An object already in the list is reused whatever its type; nothing is read or compiled
    // again, and only the placing at the end still happens.
    for (int k = (int)vec_mod.size() - 1; k >= 0 && M < 0; k--)
        if (strcmp(vec_mod[k].path, key) == 0) M = k;

    const bool from_file = object_type == OBJ_TYPE_FILE || object_type == OBJ_TYPE_COCKPIT;
    if (M < 0) {
        for (const std::string& s : refused)
            if (s == key) return -1;
        vec_mod_struct m{};
        snprintf(m.path, sizeof m.path, "%s", key);
        m.mod_type = 1;
        m.tex1 = OBJ_TEX_NONE_DAY;
        m.tex2 = OBJ_TEX_NONE_NIT;
        m.vec_lod.push_back(zero_lod);
        m.vec_lod[0].dis_near_sqr = 0;
        // The far limit is the square of 10000 and holds unless the file gives its own with
        // ATTR_LOD.
        m.vec_lod[0].dis_far_sqr = 100000000.0f;
        vec_mod.push_back(std::move(m));
        M = (int)vec_mod.size() - 1;
        build_cmd_restart();
        if (from_file) {
            char word[150];
            const int got = OBJ_read_file(M, build_type, word);
            // The world editor keeps an object it cannot read, drawn as nothing, so its
            // place and name survive a save and the user can give it a file.
            constexpr bool keep_unread = APP_KIND == PROG_TERRAMOLD;
            if (got <= 0 && !keep_unread) {
                // The new entry is the last one, so taking it off leaves the indexes of other
                // objects unchanged. The joining state must be restarted because it may still
                // refer to the removed level.
                vec_mod.pop_back();
                build_cmd_restart();
                // Only files refused with a message are remembered. One that was not found is
                // looked for again the next time it is asked for.
                if (got < 0) refused.push_back(key);
                return -1;
            }
            if (got <= 0) {
                vec_mod[M].vec_lod.assign(1, zero_lod);
                vec_mod[M].vec_lod[0].dis_near_sqr = 0;
                vec_mod[M].vec_lod[0].dis_far_sqr = 100000000.0f;
                build_cmd_restart();
                word[0] = 0;
            }
            const std::string folder = texture_folder(M, build_type);
            if (word[0]) {
                // The word has no extension: "roof" looks for "roof.bmp" by day and "roofLIT.bmp"
                // by night, and either one may be missing without affecting the other.
                const int t1 = cached_texture(folder, std::string(word) + ".bmp", 0);
                if (t1 >= 0) vec_mod[M].tex1 = t1;
                const int t2 = cached_texture(folder, std::string(word) + "LIT.bmp", 1);
                if (t2 >= 0) vec_mod[M].tex2 = t2;
            }
            vec_mod[M].mod_type = 2;
        } else {
            int C = 0;
            build_default_object(object_type, dh, key, M, 0, &C);
            if constexpr (APP_KIND == PROG_HULLWRIGHT) vec_mod[M].mod_type = 1;
            for (vec_lod_struct& lod : vec_mod[M].vec_lod) finish_level(lod.vec_act, key);
        }
        if constexpr (APP_KIND == PROG_TERRAMOLD) vec_mod[M].mod_type = object_type;
        for (int L = 0; L < (int)vec_mod[M].vec_lod.size(); L++) {
            // The last two arguments are the night flag and the list type: 0 0 compiles the day
            // list of the level and 1 0 its night list.
            plot_build_obj(M, L, 0, 0, 0, 0, 0, 0, 0, 0);
            plot_build_obj(M, L, 0, 0, 0, 0, 0, 0, 1, 0);
        }
        reset_gl_after_compile();
        if constexpr (APP_IS_SIM) {
            // Once the lists are compiled, the simulator needs only the commands that run every
            // frame and drops the rest to save memory. This has to come after both compiles, which
            // draw from the complete command list.
            for (int L = 0; L < (int)vec_mod[M].vec_lod.size(); L++) {
                std::vector<vec_act_struct> keep;
                for (int C = 0; C < (int)vec_mod[M].vec_lod[L].vec_act.size(); C++)
                    if (cmd_is_ACT(M, L, C)) keep.push_back(vec_mod[M].vec_lod[L].vec_act[C]);
                vec_mod[M].vec_lod[L].vec_act.swap(keep);
            }
        }
    }

    // Runs for new and known objects alike, so each region call adds another instance of the
    // shared model.
    if (build_type == OBJ_BUILD_REGION) {
        if constexpr (APP_KIND == PROG_TERRAMOLD) {
            buc[0][0].vec_ins.push_back(vec_ins_struct{M, {x_cent, 0.0f, z_cent, psi}});
        } else if constexpr (APP_KIND != PROG_HULLWRIGHT) {
            float vx, vy, vz;
            int i = 0, j = 0;
            const float y = find_local_y(x_cent, z_cent, &vx, &vy, &vz, &i, &j, 0);
            // A point outside the terrain grid has no cell to hold the instance. It is left out,
            // but the object's index is still returned.
            if (i >= 0 && i < WORLD_GRID_I && j >= 0 && j < WORLD_GRID_J)
                buc[i][j].vec_ins.push_back(vec_ins_struct{M, {x_cent, y, z_cent, psi}});
        }
    }
    return M;
}
