// Sections: the filter; the lister; the dialog's folder choice box; the dialog.
#include "shell/opensave.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/frame.h"
#include "shell/in_line.h"
#include "shell/pacing.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "shell/window.h"
#include "shell/winproc.h"
#include "shell/world_helpers.h"

std::string g_file[OPENSAVE_MAX];
std::string g_path[OPENSAVE_MAX];
int g_file_type[OPENSAVE_MAX];

static void (*frame_hook)();
void OPENSAVE_set_frame_hook(void (*hook)()) { frame_hook = hook; }

static bool is_sep(char c) { return c == '/' || c == '\\' || c == ':'; }

// ---- the filter ----

// The instrument bitmaps: folders and pictures, without an instrument's layer images
// ("-1." to "-4." before the extension) and without the panel backgrounds' folder,
// whatever the letter case of its name.
static int instrument_bitmap(int n_ret, int t)
{
    std::string panels = std::string(bmp_path) + "cockpit:-PANELS-:";
    std::string p = g_path[n_ret];
    for (std::string* s : {&panels, &p})
        for (char& c : *s) c = is_sep(c) ? '/' : (char)toupper((unsigned char)c);
    if (p.compare(0, panels.size(), panels) == 0) return 0;
    if (t == 1) return 1;
    if (t != 16) return 0;
    const std::string& name = g_file[n_ret];
    if (name.size() >= 6) {
        const char* tail = name.c_str() + name.size() - 6;
        if (tail[0] == '-' && tail[1] >= '1' && tail[1] <= '4' && tail[2] == '.') return 0;
    }
    return 1;
}

int opensave_takeit(int n_ret, int file_type)
{
    if (n_ret < 0 || n_ret >= OPENSAVE_MAX) return 0;
    const std::string& name = g_file[n_ret];
    char ext[5] = {0};
    const size_t n = name.size(), k = n < 4 ? n : 4;
    for (size_t i = 0; i < k; i++) {
        ext[i] = name[n - k + i];
        xchr_to_upper(&ext[i]);
    }
    static const struct { const char* ext; int type; } kinds[] = {
        {".AFL", 2},  {".WPN", 3},  {".ACF", 4},  {".OBJ", 5},  {".SIT", 6},  {".SMO", 7},
        {".TXT", 8},  {".FMS", 9},  {".GAM", 10}, {".TRA", 11}, {".CAR", 12}, {".SPA", 13},
        {".REG", 14}, {".WAV", 15}, {".BMP", 16}, {".PNG", 16}, {".ENV", 17}, {".FDR", 20}};
    // A folder stays a folder whatever its name ends in: opening it as a file would fail.
    if (g_file_type[n_ret] != 1)
        for (const auto& kd : kinds)
            if (strcmp(ext, kd.ext) == 0) g_file_type[n_ret] = kd.type;

    if (file_type == 18) {
        // The border masks beside each terrain texture: "<name>_C1.bmp" .. "_C4.bmp".
        const std::string& p = g_path[n_ret];
        if (p.size() >= 6) {
            char tail[4] = {p[p.size() - 6], p[p.size() - 5], p[p.size() - 4], 0};
            xchr_to_upper(&tail[0]);
            if (tail[0] == 'C' && tail[1] >= '1' && tail[1] <= '4' && tail[2] == '.') return 0;
        }
    }
    if (name.empty() || name[0] == '.') return 0;
    const int t = g_file_type[n_ret];
    if (file_type == 19) return instrument_bitmap(n_ret, t);
    if (t == 1) return 1;
    if (t == file_type) return 1;
    if (file_type == 0) return 1;
    if (file_type == 18 && t == 16) return 1;
    return 0;
}

// ---- the lister ----

static int listed_before;   // entries of the previous listing, cleared when it shrinks

int opensave_getitems(int file_type)
{
    const size_t wn = strnlen(wrk_path, sizeof wrk_path);
    if (wn == 0 || !is_sep(wrk_path[wn - 1]))
        MACIBM_alert(0, "Working path does not appear to be a directory!",
                     "This is not consistent with my labelling practices!",
                     "I need to end all paths with the directory indicator!",
                     "See the instrument-check in Hullwright for example.", ALERT_FATAL);
    char dir[500];
    C_to_C(wrk_path, dir);
    set_dir_chars(dir);

    namespace fs = std::filesystem;
    std::error_code ec;
    std::string where = dir;
    if (!fs::is_directory(where, ec)) where = FILE_find_path(dir, 0);
    int kept = 0;
    fs::directory_iterator it(where, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::directory_iterator() && kept < OPENSAVE_MAX; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code dec;
        const bool folder = it->is_directory(dec);
        std::string& path = g_path[kept];
        path.assign(dir).append(name);
        if (folder) path.push_back('/');
        // An entry whose full path would not fit the programs' 500-byte paths cannot be opened.
        if (path.size() > 499) continue;
        g_file[kept].swap(name);
        g_file_type[kept] = folder ? 1 : 0;
        if (opensave_takeit(kept, file_type)) kept++;
    }

    // Byte-wise by name, folders and files mixed; names in one folder are unique.
    static int order[OPENSAVE_MAX];
    static std::string name_tmp[OPENSAVE_MAX], path_tmp[OPENSAVE_MAX];
    static int type_tmp[OPENSAVE_MAX];
    for (int i = 0; i < kept; i++) order[i] = i;
    std::sort(order, order + kept, [](int a, int b) { return g_file[a] < g_file[b]; });
    for (int i = 0; i < kept; i++) {
        name_tmp[i].swap(g_file[i]);
        path_tmp[i].swap(g_path[i]);
        type_tmp[i] = g_file_type[i];
    }
    for (int i = 0; i < kept; i++) {
        g_file[i].swap(name_tmp[order[i]]);
        g_path[i].swap(path_tmp[order[i]]);
        g_file_type[i] = type_tmp[order[i]];
    }
    // The entry after the last kept one may hold a name the filter refused.
    for (int i = kept; i < std::max(listed_before, kept + 1) && i < OPENSAVE_MAX; i++) {
        g_file[i].clear();
        g_path[i].clear();
        g_file_type[i] = 0;
    }
    listed_before = kept;
    return kept;
}

// ---- the walk over a folder tree ----

static std::string walk_root;   // canonical folder of the walk in progress
static int walk_type;
static void (*walk_each)(const std::string& name, const std::string& path);

static bool inside_walk_root(const std::string& path)
{
    std::error_code ec;
    const std::string c = std::filesystem::weakly_canonical(path, ec).string();
    return !ec && (c == walk_root || c.compare(0, walk_root.size() + 1, walk_root + "/") == 0);
}

static void walk_level(const char* folder)
{
    C_to_C(folder, wrk_path);
    const int n = opensave_getitems(walk_type);
    // The callback and the recursion list other folders: this one's listing is kept.
    std::vector<std::string> names(g_file, g_file + n), paths(g_path, g_path + n);
    std::vector<int> types(g_file_type, g_file_type + n);
    for (int i = 0; i < n && !g_done; i++) {
        std::error_code ec;
        std::string plain = paths[i];
        if (!plain.empty() && plain.back() == '/') plain.pop_back();
        if (std::filesystem::is_symlink(plain, ec) || !inside_walk_root(plain)) continue;   // a link may lead anywhere, or round
        if (types[i] == 1) walk_level(paths[i].c_str());
        else walk_each(names[i], paths[i]);
    }
}

void opensave_walk(const char* under_app, int file_type, void (*each)(const std::string& name, const std::string& path))
{
    char top[500], conv[500];
    C_plus_C(app_path, under_app, top);
    C_to_C(top, conv);
    set_dir_chars(conv);
    std::error_code ec;
    const std::string found = FILE_find_path(conv, 0);
    if (std::filesystem::is_symlink(found, ec)) return;
    walk_root = std::filesystem::weakly_canonical(found, ec).string();
    if (ec || !std::filesystem::is_directory(walk_root, ec)) return;
    walk_type = file_type;
    walk_each = each;
    walk_level(conv);
}

// ---- the dialog's folder choice box ----

enum { CHOICE_ITEMS = 100 };

static int level;   // the choice box's item: kept between dialogs

struct folder_choice_struct {
    char list[500];
    char path[CHOICE_ITEMS][500];
    int  n;
};

// Appends an item unless the list or the item count is full: the choice box takes at
// most 100 items and 500 characters. '-' and '|' would break the list; they show as blanks.
static bool add_item(folder_choice_struct& fc, const char* text, size_t len, const char* path)
{
    const size_t at = strlen(fc.list);
    if (fc.n >= CHOICE_ITEMS || at + len + 1 >= sizeof fc.list) return false;
    char* d = fc.list + at;
    if (fc.n > 0) *d++ = '-';
    for (size_t i = 0; i < len; i++) d[i] = text[i] == '-' || text[i] == '|' ? ' ' : text[i];
    d[len] = 0;
    C_to_C(path, fc.path[fc.n++]);
    return true;
}

static void build_folder_choice(folder_choice_struct& fc, int count)
{
    fc.list[0] = 0;
    fc.n = 0;
    add_item(fc, "Aerodeck folder", strlen("Aerodeck folder"), app_path);

    const size_t an = strlen(app_path), wn = strlen(wrk_path);
    if (wn > an && strncmp(wrk_path, app_path, an) == 0) {
        int depth = 0;
        size_t start = an;
        for (size_t i = an; i < wn; i++) {
            if (!is_sep(wrk_path[i])) continue;
            char cut[500];
            memcpy(cut, wrk_path, i + 1);
            cut[i + 1] = 0;
            char comp[500];
            memcpy(comp, wrk_path + start, i - start);
            comp[i - start] = 0;
            depth++;
            OGL_string(42, 20.0f + 10.0f * depth, 415.0f - 10.0f * depth, comp, 9999, 100);
            add_item(fc, comp, i - start, cut);
            start = i + 1;
        }
    }
    for (int i = 0; i < count; i++)
        if (g_file_type[i] == 1 && !add_item(fc, g_file[i].c_str(), g_file[i].size(), g_path[i].c_str())) break;

    level = intlim(level, 0, fc.n - 1);
    for (int i = 0; i < fc.n; i++)
        if (strcmp(fc.path[i], wrk_path) == 0) level = i;
}

// ---- the dialog ----

static void start_folder(int file_type)
{
    const char* base = nullptr;
    const char* sub = "";
    switch (file_type) {
    case 4: base = acf_path; break;
    case 5: if (has_cus_scene()) { base = env.custom_scene_path; sub = "custom objects:"; } break;
    case 6: base = sit_path; break;
    case 7: base = mov_path; break;
    case 8: base = log_path; break;
    case 9: base = fms_path; break;
    case 10: base = gam_path; break;
    case 11: base = tra_path; break;
    case 12: base = car_path; break;
    case 13: base = spa_path; break;
    case 14: base = reg_path; break;
    case 18: if (has_cus_scene()) { base = env.custom_scene_path; sub = "custom terrain textures:"; } break;
    default: break;
    }
    if (base && strlen(base) + strlen(sub) < sizeof wrk_path) C_to_C((std::string(base) + sub).c_str(), wrk_path);
    set_dir_chars(wrk_path);
}

// A typed save name must be a plain name that fits the working folder's path.
static bool save_name_ok(const char* typed, const char* name)
{
    if (!typed[0] || strstr(name, "..")) return false;
    for (const char* c = name; *c; c++)
        if (*c == '/' || *c == '\\' || *c == ':' || (unsigned char)*c < 32 || *c == 127) return false;
    return strlen(wrk_path) + strlen(name) < 500;
}

static void leave(int to, const char* why) { MACIBM_startwind(to, why); }

int dialog_opensave(int open_save, int file_type, char* file, char* path)
{
    const bool save = open_save == 999;
    const int close_to = mnw.top_win;
    start_folder(file_type);
    int count = opensave_getitems(file_type);
    int sel = count / 2;

    MACIBM_startwind(open_save, "from opensave");
    snprintf(g_cs_input, sizeof g_cs_input, "%.*s", (int)strnlen(file, 499), file);

    static folder_choice_struct fc;
    while (mnw.top_win == open_save && !g_done) {
        OGL_plot_background();
        BTN_fillwin(1, 19);
        count = opensave_getitems(file_type);
        const int row_click = BTN_big_name_list(open_save, 20, 180, &sel, 0, count - 1, g_cs_input);

        BTN_frame2(15, 20, 300, 280, 120, "");
        BTN_frame1(9, 160, 52, 280, 0);
        if (save) {
            if (strlen(g_cs_input) > 30) g_cs_input[30] = 0;
            OGL_string(40, 25, 49, g_cs_input, 510, 100);
            const float w = OGL_str_dx(g_cs_input);
            OGL_line(40, 0.7f + 0.3f * sinf(25.0f * mnw.REAL_time), 26 + w, 48, 26 + w, 55);
        } else if (sel >= 0 && sel < count) {
            OGL_string(40, 25, 49, g_file[sel].c_str(), 510, 100);
        }

        build_folder_choice(fc, count);
        const int picked = BTN_textlist(mnw.win_dx / 2, 438, &level, fc.list, "");
        const bool entry = sel >= 0 && sel < count;

        if (picked) {
            C_to_C(fc.path[intlim(level, 0, fc.n - 1)], wrk_path);
        } else if (save && return_hit) {
            char name[500];
            C_to_C(g_cs_input, name);
            set_ext(name, file_type);
            if (save_name_ok(g_cs_input, name)) {
                C_to_C(name, file);
                snprintf(path, 500, "%s%s", wrk_path, name);
                leave(close_to, "from opensave win_save return_hit");
                return 1;
            }
            MACIBM_alert(open_save, "This name cannot be used for a file:", name,
                         "A name may not hold / \\ : or .. or control characters,",
                         "and the folder's path and the name must fit in 499 characters.", ALERT_MESSAGE);
        } else if ((row_click || return_hit) && entry && g_file_type[sel] == 1) {
            C_to_C(g_path[sel].c_str(), wrk_path);
            count = opensave_getitems(file_type);
            sel = count / 2;
        } else if ((row_click || return_hit) && entry && !save) {
            C_to_C(g_file[sel].c_str(), file);
            C_to_C(g_path[sel].c_str(), path);
            leave(close_to, "from opensave win_open return_hit");
            return 1;
        }

        if (BTN_action(45, 28, 0, 1, mnw.text[606])) {
            leave(close_to, "from opensave Cancel");
            return 0;
        }
        if (frame_hook) frame_hook();
        MACIBM_event_proc();
        PACE_frame();
    }
    return 0;
}
