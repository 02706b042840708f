// The plan file: a text header of kind 9, version 3, the two indices, then one line a
// leg of kind, identifier, altitude, latitude and longitude. Reading goes by words and
// numbers, so any spacing reads back the same.
#include "panel/radios/fms_plan.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "panel/radios/fms_unit.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/opensave.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"

namespace {

constexpr int LEGS = 100, ID_DIM = 150, ALT_DIM = 6;

struct plan_struct {
    int32_t type[LEGS];
    char id[LEGS][ID_DIM];
    char alt[LEGS][ALT_DIM];
    float lat[LEGS], lon[LEGS];
};

bool leg_kind_ok(int t) { return t == 0 || t == 1 || t == 2 || t == 3 || t == 11 || t == 13; }

void cant_deal() { MACIBM_alert(0, "I could not deal with this flight plan file!", "", "", "", ALERT_MESSAGE); }

// The written forms, kept in memory: "----" and "0" for empty texts, "_" for blanks.
void written_forms(int i)
{
    char* id = nav.fms_idstr[i];
    id[ID_DIM - 1] = 0;
    if (id[0] == 0) snprintf(id, ID_DIM, "%s", "----");
    for (char* c = id; *c; c++)
        if (*c == ' ') *c = '_';
    char* alt = nav.fms_altstr[i];
    alt[ALT_DIM - 1] = 0;
    if (alt[0] == 0) snprintf(alt, ALT_DIM, "%s", "0");
}

bool read_plan(plan_struct* p)
{
    std::istream& in = inf[inf_use];
    int next = 0, disp = 0;
    if (!(in >> next >> disp)) return false;
    for (int i = 0; i < LEGS; i++) {
        if (!(in >> p->type[i]) || !leg_kind_ok(p->type[i])) return false;
        if (!wrd_scan(p->id[i], ID_DIM, 0) || !wrd_scan(p->alt[i], ALT_DIM, 0)) return false;
        if (!(in >> p->lat[i] >> p->lon[i])) return false;
        if (!std::isfinite(p->lat[i]) || !std::isfinite(p->lon[i])) return false;
    }
    return true;
}

}  // namespace

int FMS_plan_load(char* C_path)
{
    if (!inf_open(C_path, 9, 3, 0)) {
        inf[inf_use].close();
        return 0;
    }
    auto p = std::make_unique<plan_struct>();
    const bool ok = read_plan(p.get());
    inf[inf_use].close();
    if (!ok) return 0;
    nav.fms_next_index = 0;
    nav.fms_disp_index = 0;
    for (int i = 0; i < LEGS; i++) {
        nav.fms_type[i] = p->type[i];
        memcpy(nav.fms_idstr[i], p->id[i], ID_DIM);
        memcpy(nav.fms_altstr[i], p->alt[i], ALT_DIM);
        nav.fms_lat[i] = p->lat[i];
        nav.fms_lon[i] = p->lon[i];
        FMS_lookup(nav.fms_idstr[i], nav.fms_type[i], &nav.fms_index[i], nav.fms_lat[i], nav.fms_lon[i]);
    }
    return 1;
}

int FMS_plan_save(char* C_path)
{
    for (int i = 0; i < LEGS; i++) written_forms(i);
    if (!ouf_open(C_path, 9, 3)) return 0;
    char line[256];
    snprintf(line, sizeof line, "%6d\n%6d\n", (int)nav.fms_next_index, (int)nav.fms_disp_index);
    ouf << line;
    for (int i = 0; i < LEGS; i++) {
        snprintf(line, sizeof line, "%6d  %s  %s  %12.6f  %12.6f\n", (int)nav.fms_type[i], nav.fms_idstr[i],
                 nav.fms_altstr[i], (double)nav.fms_lat[i], (double)nav.fms_lon[i]);
        ouf << line;
    }
    ouf.quiet = true;   // the caller's one message says it
    ouf.close();
    ouf.quiet = false;
    return ouf.fail() ? 0 : 1;
}

void save_load_fms_plan(int open_save)
{
    if (open_save != 998 && open_save != 999) {
        cant_deal();
        return;
    }
    char C_file[500], C_path[500];
    snprintf(C_file, sizeof C_file, "%s", "Unitled.FMS");
    snprintf(C_path, sizeof C_path, "%s", "Unitled.FMS");
    if (!dialog_opensave(open_save, 9, C_file, C_path)) return;
    // the dialog refuses other names on a save; a typed path is never followed
    if (open_save == 999 && (strchr(C_file, ':') || strchr(C_file, '/'))) {
        cant_deal();
        return;
    }
    const int ok = open_save == 998 ? FMS_plan_load(C_path) : FMS_plan_save(C_path);
    if (!ok) cant_deal();
}
