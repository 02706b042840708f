// Autogen spec files: the header through the shell's reader, the body parsed from
// memory so that the objects it names can be loaded while it is read.
#include "render/autogen_specs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/in_line.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "world/objects.h"

ag_struct ag[AG_TEXES][AG_CATS];

static int load_autogen_object(char* path)
{
    return build_obs(0, 0, 0, 0, path, OBJ_TYPE_FILE, OBJ_BUILD_AUTOGEN);
}
static int (*object_loader)(char*) = load_autogen_object;
void AG_set_object_loader(int (*load)(char* path)) { object_loader = load ? load : load_autogen_object; }

static void clear_tex(int t)
{
    for (ag_struct& a : ag[t]) {
        a.obj.clear();
        a.alt.clear();
    }
}

void init_tex_specs()
{
    for (int t = 0; t < AG_TEXES; t++) clear_tex(t);
}

namespace {

struct reader {
    const char* p;
    const char* end;
    const char* spec_path;

    static bool sep(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }
    // the next word, empty at the end of the text
    std::string word()
    {
        while (p < end && sep(*p)) p++;
        const char* s = p;
        while (p < end && !sep(*p)) p++;
        return std::string(s, p);
    }
    bool number(float* v)
    {
        const std::string w = word();
        if (w.empty()) return false;
        char* stop = nullptr;
        *v = strtof(w.c_str(), &stop);
        return *stop == 0;
    }
    void skip_line()
    {
        while (p < end && *p != '\n') p++;
        if (p < end) p++;
    }
    // the rest of the line, leading blanks and tabs and trailing white space dropped
    std::string rest_of_line()
    {
        while (p < end && (*p == ' ' || *p == '\t')) p++;
        const char* s = p;
        while (p < end && *p != '\n') p++;
        const char* e = p;
        while (e > s && (e[-1] == '\r' || e[-1] == ' ' || e[-1] == '\t')) e--;
        if (p < end) p++;
        return std::string(s, e);
    }
};

const char* const kWhy = "Ratio must be 0 to 1!";
const char* const kEdge =
    "If you do not do this, then objects will be off the edge of the polygon they are supposed to be within, thus confusing you when they are at the wrong elevation!";

int refuse(int t, const char* l1, const char* l2, const char* l3, const char* l4)
{
    clear_tex(t);
    MACIBM_alert(0, l1, l2, l3, l4, ALERT_MESSAGE);
    return 0;
}

bool in01(float v) { return v >= 0.0f && v <= 1.0f; }   // NaN fails

// the first loop point of the run of linked points that ends at I - 1, as a closing
// point at I finds it
int loop_start(const std::vector<ag_obj_struct>& r, int I)
{
    int k = I - 1;
    while (k >= 0 && r[k].nex_road == k + 1) k--;
    return k + 1;
}

}  // namespace

int AG_read_spec(const char* body, size_t len, int t, const char* spec_path)
{
    if (t < 0 || t >= AG_TEXES) {
        MACIBM_alert(0, "Too large a tex_index!", spec_path, "", "", ALERT_MESSAGE);
        return 0;
    }
    clear_tex(t);
    reader rd{body, body + len, spec_path};
    bool after_obj = false;   // a "ran" may follow its "obj" or another "ran" only
    for (;;) {
        const std::string w = rd.word();
        if (w.empty()) break;
        char kw[4] = "";
        if (w.size() == 3)
            for (int c = 0; c < 3; c++) kw[c] = (char)((w[c] >= 'A' && w[c] <= 'Z') ? w[c] + 32 : w[c]);
        if (!strcmp(kw, "end")) break;
        if (!strcmp(kw, "com")) {
            rd.rest_of_line();
            after_obj = false;
            continue;
        }
        const int cat = !strcmp(kw, "obj") ? AG_OBJ : !strcmp(kw, "tre") ? AG_TRE : !strcmp(kw, "for") ? AG_FOR
                      : !strcmp(kw, "lit") ? AG_LIT : !strcmp(kw, "car") ? AG_CAR
                      : (!strcmp(kw, "roa") || !strcmp(kw, "ret")) ? AG_ROA : !strcmp(kw, "ran") ? -2 : -1;
        if (cat == -1) continue;   // not a keyword: skipped on its own

        if (cat == -2) {
            const std::string name = rd.rest_of_line();
            if (!after_obj || ag[t][AG_OBJ].obj.empty())
                return refuse(t, "A \"ran\" line must follow its \"obj\" line in custom texture spec file!", spec_path,
                              "", "");
            char path[500];
            if (snprintf(path, sizeof path, "%scustom objects:%s.obj", aut_path, name.c_str()) >= (int)sizeof path)
                return refuse(t, "Auto-Gen object not found!", path, "", "");
            const int M = object_loader(path);
            if (M < 0) return refuse(t, "Auto-Gen object not found!", path, "", "");
            ag_obj_struct& e = ag[t][AG_OBJ].obj.back();
            ag[t][AG_OBJ].alt.push_back(M);
            e.index2 = M;
            e.alt_n++;
            continue;
        }

        ag_obj_struct e{};
        const int nums = cat == AG_LIT ? 8 : cat == AG_ROA ? 4 : 5;
        float v[8] = {};
        for (int n = 0; n < nums; n++)
            if (!rd.number(&v[n]))
                return refuse(t, "File-scanning error!", spec_path, "", "");
        e.rat_x = v[0];
        e.rat_z = v[1];
        e.ran_xz = v[2];
        e.chance = v[3];
        if (!in01(e.rat_x) || !in01(e.rat_z))
            return refuse(t, "Out of range x/z ratio in custom texture spec file!", kWhy, kEdge, spec_path);
        if (!in01(e.ran_xz))
            return refuse(t, "Out of range ran disp  in custom texture spec file!", kWhy, kEdge, spec_path);
        if (!in01(e.chance))
            return refuse(t, "Out of range ran chanc in custom texture spec file!", kWhy, kEdge, spec_path);
        if (!in01(e.rat_x + e.ran_xz) || !in01(e.rat_z + e.ran_xz) || !in01(e.rat_x - e.ran_xz) ||
            !in01(e.rat_z - e.ran_xz))
            return refuse(t, "After the random offset is added, out of range x/z ratio in custom texture spec file!",
                          kWhy, kEdge, spec_path);

        std::vector<ag_obj_struct>& list = ag[t][cat].obj;
        after_obj = cat == AG_OBJ;
        switch (cat) {
        case AG_OBJ: {
            e.psi = v[4];
            const std::string name = rd.rest_of_line();
            char path[500];
            if (snprintf(path, sizeof path, "%scustom objects:%s.obj", aut_path, name.c_str()) >= (int)sizeof path)
                return refuse(t, "Auto-Gen object not found!", path, "", "");
            const int M = object_loader(path);
            if (M < 0) return refuse(t, "Auto-Gen object not found!", path, "", "");
            e.index1 = e.index2 = M;
            e.alt_at = (int32_t)ag[t][AG_OBJ].alt.size();
            e.alt_n = 1;
            ag[t][AG_OBJ].alt.push_back(M);
            list.push_back(e);
            continue;
        }
        case AG_TRE:
        case AG_FOR: e.tre_type = inttrunc(v[4]); break;
        case AG_LIT:
            e.y = v[4];
            e.r = v[5] * 0.1f;
            e.g = v[6] * 0.1f;
            e.b = v[7] * 0.1f;
            break;
        case AG_CAR: e.psi = v[4]; break;
        case AG_ROA: {
            const int I = (int)list.size();
            e.nex_road = I + 1;
            e.act_road = I;
            e.act_ratio = 0.8f * randrat[I % 10000] + 0.1f;
            if (kw[1] == 'e') e.nex_road = loop_start(list, I);   // "ret" closes its loop
            break;
        }
        }
        rd.skip_line();
        list.push_back(e);
    }
    // A run of road points left open at the end closes back to its own start, so every
    // point's successor is a point of the list.
    std::vector<ag_obj_struct>& r = ag[t][AG_ROA].obj;
    if (!r.empty() && r.back().nex_road == (int)r.size())
        r.back().nex_road = loop_start(r, (int)r.size() - 1);
    return 1;
}

void grab_tex_specs(const char* spec_path, int t)
{
    if (t < 0 || t >= AG_TEXES) {
        MACIBM_alert(0, "Too large a tex_index!", spec_path, "", "", ALERT_MESSAGE);
        return;
    }
    clear_tex(t);
    char path[500];
    snprintf(path, sizeof path, "%s", spec_path);
    // No spec, or one refused for its version (the user's file, not ours to end the
    // program over, as with every other refusal of a spec): no autogen.
    if (!inf_open(path, 0, 1, 2)) return;
    sv_ifstream& in = inf[inf_use];
    const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    AG_read_spec(body.data(), body.size(), t, spec_path);
}
