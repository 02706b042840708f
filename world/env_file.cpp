// Scenery tiles: codes, scanners, decoder and writer (see env_file.h).
#include "world/env_file.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "shell/file_io.h"
#include "shell/in_line.h"
#include "shell/mapped_file.h"
#include "shell/shared_records.h"

// How many groups of linear points follow the objects. A version not listed has none, so the
// decoder goes straight on to the texture names.
int ENV_groups_of_version(int version)
{
    return version == 650 ? 6 : version == 631 ? 5 : version == 61 ? 4 : 0;
}

// ---- codes --------------------------------------------------------------------------------

int32_t lat_lon_to_code(float lat, float lon, float lat_corner, float lon_corner)
{
    // The position inside the tile becomes two steps of 1/9999 degree, packed as latitude * 10000
    // + longitude. A point 0.25 north and 0.75 east of the corner gives 2500 and 7499, so
    // 25007499. The largest code is 99999999, which leaves the sign free to mark the end of a
    // chain.
    const float dlat = lat - lat_corner;
    const float dlon = lon - lon_corner;
    const float fa = dlat * 9999.0f;
    const float fb = dlon * 9999.0f;
    // held before rounding so a far-off or NaN point cannot overflow the int
    const int a = std::isnan(fa) ? 0 : intlim(intround(fltlim(fa, -1.0f, 10000.0f)), 0, 9999);
    const int b = std::isnan(fb) ? 0 : intlim(intround(fltlim(fb, -1.0f, 10000.0f)), 0, 9999);
    return a * 10000 + b;
}

void code_to_lat_lon(int32_t code, float* lat, float* lon, float lat_corner, float lon_corner)
{
    if (code < 0) code += 10000;
    // Splits the code again: 25007499 gives 2500 and 7499, each divided by 9999. Rounding moves a
    // point by up to half a step. There is no upper check, so a code above 99999999 lands beyond
    // the tile.
    const int32_t q = code / 10000;
    const int32_t r = code - q * 10000;
    *lat = lat_corner + (float)(q / 9999.0);
    *lon = lon_corner + (float)(r / 9999.0);
}

// Takes the state apart by decimal digits. 213401005 gives d8 = 2, d7 = 1, d6 = 3, orientation 4
// and land use 1005. From land use 1000 on the three digits choose a piece of a texture; below
// that they form the body number. state_to_code is the inverse, so both must change together.
void code_to_state(uint16_t* landuse, float st[4][2], int* tex_polys, int* i_in, int* j_in, int8_t* body_id,
                   int32_t code)
{
    if (code < 0) code = 0;   // no writer makes one: read it as plain land use 0
    const int d8 = code / 100000000;
    code -= d8 * 100000000;
    const int d7 = code / 10000000;
    code -= d7 * 10000000;
    const int d6 = code / 1000000;
    code -= d6 * 1000000;
    *body_id = (int8_t)(uint8_t)(100 * d8 + 10 * d7 + d6);

    int orient = 0;
    // The remainder here is below 1,000,000. From 500000 up more than 65535 is left after the
    // subtraction, and the land use is held at 65535 to fit its 16 bits.
    if (code >= 400000) orient = 4, code -= 400000;
    else if (code >= 300000) orient = 3, code -= 300000;
    else if (code >= 200000) orient = 2, code -= 200000;
    else if (code >= 100000) orient = 1, code -= 100000;
    *landuse = (uint16_t)(code > 65535 ? 65535 : code);

    const int n = d6, a = d8, b = d7;
    // The texture is divided into n + 1 pieces per side, with a and b choosing one. With n = 3, a
    // = 2, b = 1 and orientation 4 the piece starts at 0.5, 0.25 and is 0.25 wide.
    const float u = 1.0f / (float)(n + 1);
    float s0 = 0, t0 = 0;
    float c[4][2];
    // The four cases are the same square turned by quarters: the first corner is low s and low t
    // for 4, high s and low t for 3, high both for 2, low s and high t for 1. state_to_code
    // recognises the case from these corners, so their order matters.
    switch (orient) {
    case 4:
        s0 = a * u, t0 = b * u;
        c[0][0] = s0, c[0][1] = t0, c[1][0] = s0, c[1][1] = t0 + u;
        c[2][0] = s0 + u, c[2][1] = t0 + u, c[3][0] = s0 + u, c[3][1] = t0;
        break;
    case 3:
        s0 = (n - b) * u, t0 = a * u;
        c[0][0] = s0 + u, c[0][1] = t0, c[1][0] = s0, c[1][1] = t0;
        c[2][0] = s0, c[2][1] = t0 + u, c[3][0] = s0 + u, c[3][1] = t0 + u;
        break;
    case 2:
        s0 = (n - a) * u, t0 = (n - b) * u;
        c[0][0] = s0 + u, c[0][1] = t0 + u, c[1][0] = s0 + u, c[1][1] = t0;
        c[2][0] = s0, c[2][1] = t0, c[3][0] = s0, c[3][1] = t0 + u;
        break;
    case 1:
        s0 = b * u, t0 = (n - a) * u;
        c[0][0] = s0, c[0][1] = t0 + u, c[1][0] = s0 + u, c[1][1] = t0 + u;
        c[2][0] = s0 + u, c[2][1] = t0, c[3][0] = s0, c[3][1] = t0;
        break;
    }
    // With no orientation st keeps what the caller put there, which is why ENV_decode_tile calls
    // ENV_untextured before it reads a node.
    if (orient) memcpy(st, c, sizeof c);

    // The digits have two meanings, and the land use decides which one holds; the fields of the
    // other are zeroed.
    if (*landuse < 1000) {
        *tex_polys = *i_in = *j_in = 0;
    } else {
        *tex_polys = n, *i_in = a, *j_in = b;
        *body_id = 0;
    }
}

// Sets the whole texture square in the corner order of orientation 4, so such a node is also
// written with 4. The land use is not touched.
void ENV_untextured(env_node_struct* n)
{
    n->i_in = n->j_in = n->tex_polys = n->body_id = 0;
    const float st[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    memcpy(n->st, st, sizeof st);
}

int32_t state_to_code(const env_node_struct& n)
{
    // Finds the orientation from which neighbouring corner lies along s. A piece is at least 0.1
    // wide, as there are at most ten per side, so 0.05 separates a real step from rounding. When
    // no test matches it is 1.
    int orient = 1;
    if (n.st[3][0] - n.st[0][0] > 0.05f) orient = 4;
    else if (n.st[0][0] - n.st[1][0] > 0.05f) orient = 3;
    else if (n.st[0][0] - n.st[3][0] > 0.05f) orient = 2;
    // one decimal digit each: larger values would spill into the next field
    const int i_in = intlim(n.i_in, 0, 9), j_in = intlim(n.j_in, 0, 9), polys = intlim(n.tex_polys, 0, 9);
    // Body number and piece digits share the same places, so the body is written only when all
    // three piece values are 0. A body of 255 becomes the digits 2, 5, 5.
    const int body = (i_in > 0 || j_in > 0 || polys > 0) ? 0 : (uint8_t)n.body_id;
    return j_in * 10000000 + i_in * 100000000 + polys * 1000000 + body * 1000000 + orient * 100000 + n.landuse;
}

// ---- scanning -------------------------------------------------------------------------------

static float flt_scan(env_scan_struct* s)
{
    // Goes through the integer scanner so floats get the same byte handling as integers; memcpy
    // then carries the bits over unchanged.
    const int32_t v = BIN_MAP_int_scan(s->buf, &s->c, s->c_max);
    float f;
    memcpy(&f, &v, 4);
    return f;
}

static int left(const env_scan_struct* s) { return s->c_max - s->c; }

// A record that does not fit ends its section and every later one.
static int run_out(env_scan_struct* s)
{
    s->c = s->c_max;
    return 0;
}

int ENV_check_header(env_scan_struct* s)
{
    // Stays 0 unless a known version is found. The position too moves on success alone, to the
    // byte after the five of the header.
    s->version = 0;
    if (!s->buf || s->c_max < 5) return 0;
    const char letter = (char)s->buf[0];
    if (letter != 'i' && letter != 'a') return 0;
    // This is a global and not part of the scan, and it is set before the version, the first
    // binary number, is read.
    rev_inf_bin = letter == 'a';
    int c = 1;
    const int version = BIN_MAP_int_scan(s->buf, &c, s->c_max);
    for (int v : env_versions)
        if (version == v) {
            s->version = v;
            s->c = c;
            return 1;
        }
    return 0;
}

int ENV_nodes_fit(const env_scan_struct& s, int planet)
{
    const int p = planet == 1;
    // Nodes lie on both edges of the tile, hence the + 1 in each direction.
    const long need = (long)(file_imax[p] + 1) * (file_jmax[p] + 1) * ENV_NODE_BYTES;
    return (long)s.c_max - s.c >= need;
}

// Takes a position code, two height bytes and a state code. It makes no size check of its own, so
// ENV_nodes_fit has to pass first.
void ENV_read_node(env_scan_struct* s, float lat_corner, float lon_corner, env_node_struct* n)
{
    const int32_t pos = BIN_MAP_int_scan(s->buf, &s->c, s->c_max);
    code_to_lat_lon(pos, &n->lat, &n->lon, lat_corner, lon_corner);
    const int hi = (unsigned char)BIN_MAP_chr_scan(s->buf, &s->c, s->c_max);
    const int lo = (unsigned char)BIN_MAP_chr_scan(s->buf, &s->c, s->c_max);
    // The height is 16 bits with the high byte first, offset by 10000 so that depths fit. Bytes 39
    // and 16 make 10000, which is height 0.
    n->ele = (float)(hi * 256 + lo - 10000);
    int polys = 0, i_in = 0, j_in = 0;
    code_to_state(&n->landuse, n->st, &polys, &i_in, &j_in, &n->body_id, BIN_MAP_int_scan(s->buf, &s->c, s->c_max));
    n->tex_polys = (int8_t)polys, n->i_in = (int8_t)i_in, n->j_in = (int8_t)j_in;
}

// A name field: kept only when it ends inside its 150 bytes.
static void read_name(env_scan_struct* s, char name[ENV_NAME_LEN], int* name_ok)
{
    // Looks at the full field, so the caller must have checked that ENV_NAME_LEN bytes are left;
    // both callers do.
    const void* z = memchr(s->buf + s->c, 0, ENV_NAME_LEN);
    *name_ok = z != nullptr;
    if (z) memcpy(name, s->buf + s->c, ENV_NAME_LEN);
    else name[0] = 0;
    // Moves on even when the name was rejected, so the next record still starts at the right byte.
    s->c += ENV_NAME_LEN;
}

int ENV_next_object(env_scan_struct* s, env_obj_struct* o)
{
    // Cleared on each call, because the caller reuses one struct and an object without a name
    // would keep the last one's.
    o->name[0] = 0;
    o->name_ok = 1;
    if (left(s) < 4) return run_out(s);
    o->type = BIN_MAP_int_scan(s->buf, &s->c, s->c_max);
    // The mark has been consumed, so the next section is read from here. A return of 0 stands both
    // for this and for data that ran out.
    if (o->type == xint_end_group) return 0;
    if (left(s) < 12) return run_out(s);
    o->lat = flt_scan(s);
    o->lon = flt_scan(s);
    o->val = flt_scan(s);
    if (o->type == 8) {
        if (left(s) < ENV_NAME_LEN) return run_out(s);
        read_name(s, o->name, &o->name_ok);
    }
    return 1;
}

int ENV_next_point(env_scan_struct* s, int group, float lat_corner, float lon_corner, env_pt_struct* p)
{
    // This group stores full floats and a mark byte instead of packed codes. Its end record has
    // the same nine bytes, so lat and lon are overwritten even when the call returns 0.
    if (group == ENV_GROUP_TAXI) {
        if (left(s) < 9) return run_out(s);
        p->lat = flt_scan(s);
        p->lon = flt_scan(s);
        const char ch = BIN_MAP_chr_scan(s->buf, &s->c, s->c_max);
        if (ch == xchr_end_group) return 0;
        p->chain_end = ch == xchr_end_chain;
        return 1;
    }
    if (left(s) < 4) return run_out(s);
    // Held in 64 bits because the most negative 32-bit value has no positive counterpart; it is
    // then capped at INT32_MAX. A negative code marks the last point of a chain.
    int64_t code = BIN_MAP_int_scan(s->buf, &s->c, s->c_max);
    if (code == xint_end_group) return 0;
    p->chain_end = code < 0;
    if (code < 0) code = -code;
    code_to_lat_lon((int32_t)(code > INT32_MAX ? INT32_MAX : code), &p->lat, &p->lon, lat_corner, lon_corner);
    return 1;
}

int ENV_next_texture(env_scan_struct* s, char name[ENV_NAME_LEN], int* name_ok)
{
    // The list of names has no end mark: it stops when less than a whole field is left.
    if (left(s) < ENV_NAME_LEN) return run_out(s);
    read_name(s, name, name_ok);
    return 1;
}

// Accepts a relative name that does not climb out of its folder. Empty names and a leading
// separator are refused, and so is ".." standing as a whole part: "a/../b" fails, while "a..b/c"
// passes because the dots belong to a longer part.
int ENV_plain_rel_name(const char* name)
{
    if (!name || !name[0] || name[0] == ':' || name[0] == '/' || name[0] == '\\') return 0;
    const size_t n = strlen(name);
    for (size_t k = 0; k + 1 < n; k++)
        if (name[k] == '.' && name[k + 1] == '.') {
            const bool starts = k == 0 || name[k - 1] == ':' || name[k - 1] == '/' || name[k - 1] == '\\';
            const bool ends = k + 2 == n || name[k + 2] == ':' || name[k + 2] == '/' || name[k + 2] == '\\';
            if (starts && ends) return 0;
        }
    return 1;
}

// ---- whole tiles ------------------------------------------------------------------------------

void ENV_flat_tile(env_tile_struct* t, int planet, int lat, int lon)
{
    const int p = planet == 1;
    t->planet = p, t->lat = lat, t->lon = lon;
    t->nodes.assign((size_t)(file_imax[p] + 1) * (file_jmax[p] + 1), env_node_struct{});
    for (int j = 0; j <= file_jmax[p]; j++)
        for (int i = 0; i <= file_imax[p]; i++) {
            // Rows run along the longitude, one row for each latitude step. The decoder fills the
            // list front to back, so this is also the order of the nodes in the file.
            env_node_struct& n = t->nodes[(size_t)j * (file_imax[p] + 1) + i];
            n.lat = (float)lat + (float)j / file_jmax[p];
            n.lon = (float)lon + (float)i / file_imax[p];
            n.ele = 0;
            n.landuse = 15;
            ENV_untextured(&n);
        }
    t->obs.clear();
    for (auto& g : t->lin) g.clear();
    t->tex.clear();
}

int ENV_decode_tile(const unsigned char* buf, int n, env_tile_struct* t, int planet, int lat, int lon)
{
    // Builds a complete flat tile first, so a file that is refused still leaves the caller
    // something usable along with the 0.
    ENV_flat_tile(t, planet, lat, lon);
    env_scan_struct s{buf, 0, n, 0};
    if (!ENV_check_header(&s) || !ENV_nodes_fit(s, planet)) return 0;
    for (env_node_struct& node : t->nodes) {
        ENV_untextured(&node);
        ENV_read_node(&s, (float)lat, (float)lon, &node);
    }
    env_obj_struct o;
    while (ENV_next_object(&s, &o)) t->obs.push_back(o);
    // Groups the version does not have stay empty, as the flat tile left them.
    const int groups = ENV_groups_of_version(s.version);
    for (int g = 0; g < groups; g++) {
        env_pt_struct p;
        while (ENV_next_point(&s, g, (float)lat, (float)lon, &p)) t->lin[g].push_back(p);
    }
    // A rejected name is stored as an empty string rather than dropped, because land use 1000 + k
    // refers to entry k of this list.
    char name[ENV_NAME_LEN];
    int ok = 0;
    while ((int)t->tex.size() < ENV_MAX_TEX && ENV_next_texture(&s, name, &ok)) t->tex.push_back(ok ? name : "");
    return 1;
}

// ---- writer ---------------------------------------------------------------------------------

static void put_int(std::vector<unsigned char>* out, int32_t v)
{
    const uint32_t u = (uint32_t)v;
    // Low byte first, to go with the 'i' that starts the tile.
    for (int k = 0; k < 4; k++) out->push_back((unsigned char)(u >> (8 * k)));
}

static void put_flt(std::vector<unsigned char>* out, float f)
{
    int32_t v;
    memcpy(&v, &f, 4);
    put_int(out, v);
}

static void put_name(std::vector<unsigned char>* out, const char* name)
{
    const size_t n = strnlen(name, ENV_NAME_LEN - 1);   // the last byte always ends it
    out->insert(out->end(), name, name + n);
    out->insert(out->end(), ENV_NAME_LEN - n, 0);
}

static bool unused_name(const std::string& s) { return s.empty() || s == "Untitled"; }

static bool in_tile(float lat, float lon, const env_tile_struct& t)
{
    // Both edges count as inside. NaN fails the comparisons and so counts as outside.
    return lat >= t.lat && lat <= t.lat + 1 && lon >= t.lon && lon <= t.lon + 1;
}

// Makes a complete version 650 image whatever the tile holds: what cannot be written as it stands
// is adjusted or left out and logged, and the number of such messages is returned. The tile itself
// changes too: its node list is brought to full size and unusable texture names are replaced.
int ENV_encode_tile(env_tile_struct* t, std::vector<unsigned char>* out)
{
    const int p = t->planet == 1;
    const int ni = file_imax[p] + 1, nj = file_jmax[p] + 1;
    int msgs = 0;
    out->clear();
    out->push_back('i');
    put_int(out, 650);

    if ((int)t->nodes.size() != ni * nj) {
        xer << "Scenery tile " << t->lat << " " << t->lon << ": " << t->nodes.size() << " nodes, not " << ni * nj
            << "; the missing ones are written flat\n";
        msgs++;
        env_tile_struct flat;
        ENV_flat_tile(&flat, p, t->lat, t->lon);
        for (size_t k = t->nodes.size(); k < flat.nodes.size(); k++) t->nodes.push_back(flat.nodes[k]);
        // Cuts off surplus nodes; the loop above has already filled in missing ones.
        t->nodes.resize(flat.nodes.size());
    }
    for (const env_node_struct& n : t->nodes) {
        put_int(out, lat_lon_to_code(n.lat, n.lon, (float)t->lat, (float)t->lon));
        // Keeps heights from -10000 to 55025, and NaN is written as height 0. The cast below drops
        // the fraction after the offset is added, so heights round down: 12.7 becomes 12 and -0.5
        // becomes -1.
        const float e = std::isnan(n.ele) ? 10000.0f : fltlim(n.ele + 10000.0f, 0.0f, 65025.0f);
        const int ev = (int)e;
        out->push_back((unsigned char)(ev >> 8));
        out->push_back((unsigned char)(ev & 255));
        put_int(out, state_to_code(n));
    }

    for (const env_obj_struct& o : t->obs) {
        // Types 2 to 6 and 8 are written. The reader takes the type as the first number of a
        // record, so a skipped object must leave no bytes behind.
        if (o.type < 2 || o.type > 8 || o.type == 7) {
            xer << "Scenery tile " << t->lat << " " << t->lon << ": Bad object type! " << o.type << " not written\n";
            msgs++;
            continue;
        }
        float lat = o.lat, lon = o.lon;
        if (!in_tile(lat, lon, *t)) {
            // Readers refuse an object off the tile: it keeps its place on the nearest edge.
            lat = std::isnan(lat) ? (float)t->lat : fltlim(lat, (float)t->lat, (float)t->lat + 1);
            lon = std::isnan(lon) ? (float)t->lon : fltlim(lon, (float)t->lon, (float)t->lon + 1);
            xer << "Object latitude and longitude out of the scenery file area! " << o.lat << " " << o.lon
                << " written at " << lat << " " << lon << "\n";
            msgs++;
        }
        put_int(out, o.type);
        put_flt(out, lat);
        put_flt(out, lon);
        put_flt(out, o.val);
        if (o.type == 8) put_name(out, o.name);
    }
    put_int(out, xint_end_group);

    // ENV_GROUPS must equal the count ENV_groups_of_version gives for 650, or a reader would take
    // the remaining groups for texture names.
    for (int g = 0; g < ENV_GROUPS; g++) {
        for (const env_pt_struct& pt : t->lin[g]) {
            // Just logs and counts. The clamping happens below, by fltlim for the taxi group and
            // inside lat_lon_to_code for the others.
            if (!in_tile(pt.lat, pt.lon, *t)) {
                xer << "Lat lon out of range for linear segment! " << pt.lat << " " << pt.lon << " (group " << g
                    << ") clamped onto the tile\n";
                msgs++;
            }
            if (g == ENV_GROUP_TAXI) {
                put_flt(out, fltlim(pt.lat, (float)t->lat, (float)t->lat + 1));
                put_flt(out, fltlim(pt.lon, (float)t->lon, (float)t->lon + 1));
                out->push_back(pt.chain_end ? xchr_end_chain : xchr_con_chain);
                continue;
            }
            int32_t code = lat_lon_to_code(pt.lat, pt.lon, (float)t->lat, (float)t->lon);
            // 99 would end the group and -0 cannot mark a chain end: one unit east
            if ((code == xint_end_group && !pt.chain_end) || (code == 0 && pt.chain_end)) {
                xer << "Linear point code " << code << " (group " << g << ") moved one unit east\n";
                msgs++;
                code += 1;
            }
            put_int(out, pt.chain_end ? -code : code);
        }
        if (g == ENV_GROUP_TAXI) {
            // The two floats fill the end record to nine bytes, since ENV_next_point takes a whole
            // point before it looks at the mark.
            put_flt(out, xflt_end_group);
            put_flt(out, xflt_end_group);
            out->push_back(xchr_end_group);
        } else {
            put_int(out, xint_end_group);
        }
    }

    if ((int)t->tex.size() > ENV_MAX_TEX) {
        xer << "Scenery tile " << t->lat << " " << t->lon << ": " << t->tex.size() << " texture names, only "
            << ENV_MAX_TEX << " written\n";
        msgs++;
        t->tex.resize(ENV_MAX_TEX);
    }
    // Marks the entries that some node refers to; an index past the list is ignored.
    std::vector<char> used(t->tex.size(), 0);
    for (const env_node_struct& n : t->nodes)
        if (n.landuse >= 1000 && n.landuse - 1000 < (int)used.size()) used[n.landuse - 1000] = 1;
    int last = -1;
    for (int k = 0; k < (int)t->tex.size(); k++) {
        // Replaced in place rather than removed, so the later entries keep the numbers the nodes
        // refer to.
        if (!used[k] || !ENV_plain_rel_name(t->tex[k].c_str())) t->tex[k] = "Untitled";
        if (!unused_name(t->tex[k])) last = k;
    }
    // Trailing placeholders are dropped. Of three names with only the second in use, "Untitled"
    // and the second are written.
    for (int k = 0; k <= last; k++) put_name(out, t->tex[k].c_str());
    return msgs;
}

int ENV_save_tile(const char* path, env_tile_struct* t)
{
    std::vector<unsigned char> bytes;
    ENV_encode_tile(t, &bytes);
    char p[500];
    C_to_C(path, p);
    if (!ouf_open(p, ENV_FILE_TYPE, 650)) return 0;
    // Leaves out the letter and the four version bytes at the front of the image, as ouf_open was
    // given the file type and version already.
    ouf.write(reinterpret_cast<const char*>(bytes.data()) + 5, (std::streamsize)bytes.size() - 5);
    ouf.close();
    // Asked after close, so an error while closing is reported too.
    return !ouf.fail();
}
