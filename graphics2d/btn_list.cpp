// Sections: shared helpers; file chooser; choice box; big name list; text field.
#include "graphics2d/btn_list.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_private.h"
#include "graphics2d/btn_record.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "shell/opensave.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "shell/winproc.h"
#include "shell/world_helpers.h"
#include "world/world_lists.h"

// ---- shared helpers ----

// The blinking caret of the text and search fields: 0.1 to 0.9 alpha.
static void caret(int color, float x, float y1, float y2)
{
    OGL_line(color, sinf(10.0f * mnw.REAL_time) * 0.4f + 0.5f, x, y1, x, y2);
}

// ---- file chooser ----

int BTN_select_file(float x, float y, char* C_file, char* C_path, int file_type, int open_save, const char* label0)
{
    checklen(C_file);
    checklen(C_path);
    char left[500], right[500], help[500];
    label0to12h(label0, left, right, help);
    BTN_rec_add(x - 28, y - 8, x - 6, y + 12, label0);

    BTN_util_draw_label(x - 28, y, 0, left);
    BTN_util_element(x - 17, y + 3, 221, 146, 13, 13, 0);
    BTN_frame1(9, x + 142, y + 3, 300, 0);

    int acted = 0;
    if (btn_mouse_in(x - 28, y - 8, x - 6, y + 12)) {
        btn_show_help(help);
        if (mnw.mouse_clicked) {
            dialog_opensave(open_save, file_type, C_file, C_path);
            acted = 1;
        }
    }
    OGL_string(40, x, y, C_file, 9999, 100);
    BTN_util_draw_label(x + 300, y, 1, right);
    return acted;
}

// ---- choice box ----

constexpr int LIST_ITEMS = 100, ITEM_CHARS = MNW_NAME - 1;
constexpr size_t LIST_CHARS = 500;

// The items of a choice list, each cut to what a pop-up item name holds. A '|', more
// than 100 items or more than 500 characters is the caller's misuse.
static int split_list(const char* C_list, const char* label0, char items[LIST_ITEMS][MNW_NAME])
{
    const char* list = C_list ? C_list : "";
    const size_t n = strnlen(list, LIST_CHARS + 1);
    char shown[LIST_CHARS + 1];
    memcpy(shown, list, n < LIST_CHARS ? n : LIST_CHARS);
    shown[n < LIST_CHARS ? n : LIST_CHARS] = 0;
    if (n > LIST_CHARS) MACIBM_alert(0, "BTN_text_list overflow!", shown, "", label0, ALERT_FATAL);

    int count = 1, len = 0;
    items[0][0] = 0;
    for (size_t i = 0; i < n; i++) {
        const char c = list[i];
        if (c == '|') MACIBM_alert(0, "Found | char in text string!", shown, "", label0, ALERT_FATAL);
        if (c == '-') {
            if (count == LIST_ITEMS) MACIBM_alert(0, "BTN_text_list overflow!", shown, "", label0, ALERT_FATAL);
            items[count++][0] = 0;
            len = 0;
            continue;
        }
        if (len < ITEM_CHARS) {
            items[count - 1][len++] = c;
            items[count - 1][len] = 0;
        }
    }
    return count;
}

int BTN_textlist(float x, float y, int* sel, const char* C_list, const char* label0)
{
    char left[500], right[500], help[500];
    label0to12h(label0, left, right, help);
    static char items[LIST_ITEMS][MNW_NAME];
    const int n = split_list(C_list, label0, items);
    const int last = n - 1;
    *sel = intlim(*sel, 0, last);

    float widest = 0;
    for (int i = 0; i < n; i++) widest = fmaxf(widest, OGL_str_dx(items[i]));
    const float W = truncf(widest);
    BTN_frame1(10, x + 10, y + 5, W + 28, 45);
    BTN_util_draw_label(x - W / 2 - 5, y, 0, left);
    BTN_util_draw_label(x + W / 2 + 25, y, 2, right);

    const float zx1 = x + 10 - (W / 2 + 15), zx2 = x + 10 + (W / 2 + 15);
    BTN_rec_add(zx1, y - 2, zx2, y + 8, label0);
    const int code = (int)(1024.0f * y + x);
    const bool in_zone = btn_mouse_in(zx1, y - 2, zx2, y + 8);
    if (in_zone && mnw.mouse_clicked && active_popup_code != code) active_popup_code = code;

    int acted = 0;
    if (select_popup_code == code) {
        *sel = intlim(popup_menu_select, 0, last);
        select_popup_code = 0;
        acted = 1;
    }

    if (active_popup_code == code) {
        const int m = MNW_MENUS - 1;
        mnw.menu_up = m;
        mnw.menu_prnt[m] = -1;
        mnw.menux1[m] = x - W / 2 - 3;
        mnw.menux2[m] = mnw.menux1[m] + W + 8;
        mnw.menuy1[m] = y - (float)(last - *sel) * 12 - 4;
        mnw.menuy2[m] = mnw.menuy1[m] + (float)n * 12 + 2;
        memset(mnw.item_name[m], 0, sizeof mnw.item_name[m]);
        for (int v = 0; v < n; v++) {
            memcpy(mnw.item_name[m][v], items[v], MNW_NAME);
            mnw.is_korean[m][v] = 0;
            mnw.itemx1[m][v] = mnw.menux1[m];
            mnw.itemx2[m][v] = mnw.menux2[m];
            mnw.itemy1[m][v] = y - (float)(v - *sel) * 12;
            mnw.itemy2[m][v] = mnw.itemy1[m][v] + 12;
        }
        // One item a frame into view; this moves the bound index itself.
        if (mnw.itemy1[m][last] < 0) (*sel)++;
        else if (mnw.itemy2[m][0] > (float)mnw.y_res_now) (*sel)--;
        *sel = intlim(*sel, 0, last);
        return acted;
    }

    const char* cur = items[*sel];
    OGL_string(34, x - OGL_str_dx(cur) / 2, y, cur, 9999, 100);
    if (in_zone) btn_show_help(help);
    return acted;
}

// ---- big name list ----

static bool has_search_fields(int win_type)
{
    if (win_type != 993 && win_type != 994) return false;
    return APP_KIND != PROG_HULLWRIGHT && APP_KIND != PROG_WINGCASTER;
}

// Entries of the world lists a row may show: the caller's range can outrun the list.
static int world_count(int win_type)
{
    if (win_type == 993) return (int)vec_nav.size();
    if (win_type == 994) return (int)vec_apt.size();
    return OPENSAVE_MAX;
}

static const char* entry_name(int win_type, int i)
{
    return win_type == 993 ? vec_nav[i].nav_name.c_str() : vec_apt[i].apt_name.c_str();
}

static void run_search(int win_type, int* index, int ind2, const char* text)
{
    *index = 0;
    if (mnw.entry_field == 1) {
        get_index_from_id(text, mnw.search_type, index, 0, 0);
        return;
    }
    const int end = ind2 < world_count(win_type) - 1 ? ind2 : world_count(win_type) - 1;
    while (*index < end && lo_case_strcmp(entry_name(win_type, *index), text) < 0) (*index)++;
}

static void search_fields(int win_type, float x, float y, int* index, int ind2, char* text, int* acted)
{
    BTN_frame1(9, x + 116, y - 128, 232, 0);
    BTN_frame1(9, x + 260, y - 128, 40, 0);
    BTN_rec_add(x, y - 138, x + 232, y - 118, "name search");
    BTN_rec_add(x + 240, y - 138, x + 280, y - 118, "id search");
    if (mnw.mouse_clicked) {
        int field = -1;
        if (btn_mouse_in(x, y - 138, x + 232, y - 118)) field = 0;
        if (btn_mouse_in(x + 240, y - 138, x + 280, y - 118)) field = 1;
        if (field >= 0) {
            mnw.entry_field = field;
            text[0] = 0;
            *acted = 1;
        }
    }
    if (mnw.entry_field != 0 && mnw.entry_field != 1) return;

    checklen(text);
    if (mnw.entry_field == 1) {
        if (strlen(text) > 4) text[4] = 0;
        for (char* c = text; *c; c++) xchr_to_upper(c);
    }
    // The world editor searches on Return only: its lists are long.
    const int go = APP_KIND == PROG_TERRAMOLD ? return_hit : mnw.key_hit;
    if (go) run_search(win_type, index, ind2, text);

    const float d = mnw.entry_field == 0 ? -2.0f : 238.0f;
    OGL_string(40, x + d + 8, y - 132, text, 9999, 100);
    const float c = x + d + 8 + OGL_str_dx(text);
    caret(40, c, y - 126, y - 132);
}

int BTN_big_name_list(int win_type, float x, float y, int* center_index, int ind1, int ind2, char* str_input,
                      const int* picked)
{
    x = (float)intround(x);
    y = (float)intround(y);
    BTN_frame2(16, x, y + io_y_bot, io_dx, io_dy, "");
    if (ind2 < ind1) return 0;
    BTN_rec_add(x, y + io_y_bot, x + io_dx, y + io_y_top, "name list");

    if (ind2 > ind1) BTN_vert_slider(x + io_dx + 16, y + io_y_bot, y + io_y_top, ind1, ind2, center_index);

    int acted = 0;
    if (mnw.mouse_clicked && btn_mouse_in(x, y + io_y_bot, x + io_dx, y + io_y_top)) {
        *center_index = (int)((float)*center_index - (mnw.my - y - 5) / 10.0f);
        acted = 1;
    }
    if (has_search_fields(win_type)) search_fields(win_type, x, y, center_index, ind2, str_input, &acted);

    const bool files = win_type == 995 || win_type == 998 || win_type == 999;
    const int known = win_type == 993 || win_type == 994 || files;
    const int count = world_count(win_type);
    for (int c = -10; c <= 10; c++) {
        const int i = *center_index + c;
        if (i < ind1 || i > ind2) continue;
        if (!known) MACIBM_alert(0, "Bad big_name_list type!", "", "", "", ALERT_FATAL);
        if (i < 0 || i >= count) continue;
        const float ry = y - 10.0f * (float)c;
        if (files) {
            OGL_string(40, x + 20, ry - 3, g_file[i].c_str(), 9999, 100);
            static const int kinds[9] = {1, 4, 2, 17, 3, 6, 7, 9, 5};
            for (int k = 0; k < 9; k++)
                if (g_file_type[i] == kinds[k]) BTN_util_element(x + 10, ry, 40.0f + 14.0f * k, 63, 6, 6, 45);
        } else {
            OGL_string(40, x + 20, ry - 3, entry_name(win_type, i), 9999, 100);
            OGL_string(40, x + 242, ry - 3, win_type == 993 ? vec_nav[i].nav_id : vec_apt[i].apt_id, 9999, 100);
        }
    }
    // The frame marks the picked row: the centre one, or the caller's pick while in view.
    const int mark = picked ? *picked - *center_index : 0;
    if (mark >= -10 && mark <= 10) OGL_framerect(40, 1, x + 18, y - 5 - 10.0f * (float)mark, io_dx - 22, 10);
    *center_index = intlim(*center_index, ind1, ind2);
    return acted;
}

// ---- text field ----

int BTN_enterstring(float x, float y, std::string* input, int dim, int this_field, const char* label0)
{
    const bool grey = APP_IS_SIM && mnw.top_win == 0;
    const float w = 6.0f * (float)dim;
    if (input->size() > 499) input->resize(499);
    const int col = grey ? 42 : 40;
    BTN_rec_add(x, y, x + w, y + 8, label0);
    if (grey) {
        OGL_grayrect(x - 2, y - 3, x + w + 2, y + 8, 0.5f);
    } else {
        BTN_frame1(9, x + 3.0f * (float)dim - 2, y + 3, w + 10, 0);
        BTN_util_draw_label(x + w + 6, y, 2, label0);
    }
    OGL_string(col, x, y, input->c_str(), 9999, 100);

    if (mnw.mouse_clicked && mnw.entry_field != this_field && btn_mouse_in(x, y, x + w, y + 8)) {
        mnw.entry_field = this_field;
        snprintf(g_cs_input, sizeof g_cs_input, "%s", input->c_str());
        return 1;
    }
    if (grey || mnw.entry_field == this_field) {
        caret(col, x + 1 + OGL_str_dx(input->c_str()), y + 6, y - 1);
        const int keep = intlim(dim - 1, 0, 499);
        if ((int)strlen(g_cs_input) > keep) g_cs_input[keep] = 0;
        *input = g_cs_input;
    }
    return 0;
}

int BTN_enterstring(float x, float y, char* chr_input, int dim, int this_field, const char* label0)
{
    const int keep = intlim(dim - 1, 0, 499);
    std::string s(chr_input, strnlen(chr_input, (size_t)keep));
    const int r = BTN_enterstring(x, y, &s, dim, this_field, label0);
    // Back into the caller's buffer, which holds dim bytes.
    const size_t n = s.size() < (size_t)keep ? s.size() : (size_t)keep;
    memcpy(chr_input, s.data(), n);
    chr_input[n] = 0;
    return r;
}
