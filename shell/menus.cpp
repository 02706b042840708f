#include "shell/menus.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics2d/font.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/language.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"

static float bar_x = 10;   // left edge of the next menu-bar title

static const float OFF_AREA = -9999;

static void fatal(const char* line1, const char* line4)
{
    MACIBM_alert(0, line1, "", "", line4, ALERT_FATAL);
}

static size_t bounded_len(const char* s, size_t cap)
{
    const void* z = memchr(s, 0, cap);
    return z ? (size_t)((const char*)z - s) : cap;
}

void MACIBM_create_menu(int m, int i, const char* title)
{
    if (i == 0) i = -1;
    if (bounded_len(title, MNW_NAME) >= MNW_NAME) fatal("Menu name too long in MACIBM_create_menu!", title);
    if (m < 0 || m >= MNW_MENUS) fatal("Menu index out of range in MACIBM_create_menu!", title);
    if (i > 0 && i / MNW_ITEMS >= MNW_MENUS) fatal("Parent code out of range in MACIBM_create_menu!", title);

    snprintf(mnw.menu_name[m], MNW_NAME, "%s", title);
    if (i < 0) {
        mnw.menu_prnt[m] = -1;
        if (m == 0) bar_x = 10;
        float w = 0;
        if (mnw.lang == 5) {
            w = (float)((int)(strlen(title) / 2) * 16);
        } else {
            w = OGL_str_dx(title);
        }
        mnw.menux1[m] = bar_x;
        mnw.menux2[m] = bar_x + w + 20;
        mnw.menuy1[m] = mnw.y_off + 750;
        mnw.menuy2[m] = mnw.y_off + 768;
        bar_x = mnw.menux2[m];
    } else {
        const int pm = i / MNW_ITEMS, pi = i % MNW_ITEMS;
        mnw.menu_prnt[m] = pm;
        mnw.menux1[m] = mnw.itemx1[pm][pi];
        mnw.menuy1[m] = mnw.itemy1[pm][pi];
        mnw.menux2[m] = mnw.itemx2[pm][pi];
        mnw.menuy2[m] = mnw.itemy2[pm][pi];
    }
}

// Whether the item last set in each slot is in Korean glyph codes: its spacing lays the menu out.
static bool last_korean[MNW_MENUS];

// Lays every item of slot m out again from the menu's own box: rows downward from
// the title (or over the parent item's row), a new column every 60 items, then moved
// back onto the interface area.
static void layout_menu(int m, float h, float c)
{
    float W = 0;
    for (int i = 0; i < MNW_ITEMS; i++)
        if (mnw.item_name[m][i][0]) {
            const float w = strlen(mnw.item_name[m][i]) * c + 25;
            if (w > W) W = w;
        }

    const bool on_bar = mnw.menu_prnt[m] == -1;
    for (int i = 0; i < MNW_ITEMS; i++) {
        const char* n = mnw.item_name[m][i];
        if (!n[0]) continue;
        const float step = n[0] == '-' ? 2 : n[0] == '=' ? 0 : h;
        float x1, y1, y2;
        if (i == 0) {
            x1 = mnw.menux1[m];
            y2 = on_bar ? mnw.menuy1[m] : mnw.menuy2[m];
            y1 = on_bar ? mnw.menuy1[m] - h : mnw.menuy1[m];
        } else if (i % 60 == 0) {
            x1 = mnw.itemx1[m][i - 1] + W;
            y1 = mnw.itemy1[m][0];
            y2 = mnw.itemy2[m][0];
        } else {
            x1 = mnw.itemx1[m][i - 1];
            y2 = mnw.itemy1[m][i - 1];
            y1 = y2 - step;
        }
        mnw.itemx1[m][i] = x1;
        mnw.itemx2[m][i] = x1 + W;
        mnw.itemy1[m][i] = y1;
        mnw.itemy2[m][i] = y2;
    }

    float dx = 0, dy = 0;
    for (int i = 0; i < MNW_ITEMS; i++)
        if (mnw.item_name[m][i][0]) {
            if (mnw.itemx2[m][i] + 5 - 1024 > dx) dx = mnw.itemx2[m][i] + 5 - 1024;
            if (5 - mnw.itemy1[m][i] > dy) dy = 5 - mnw.itemy1[m][i];
        }
    if (dx > 0 || dy > 0)
        for (int i = 0; i < MNW_ITEMS; i++) {
            mnw.itemx1[m][i] -= dx;
            mnw.itemx2[m][i] -= dx;
            mnw.itemy1[m][i] += dy;
            mnw.itemy2[m][i] += dy;
        }
}

void MACIBM_set_menu_item(int m, int i, int code, const char* text, int is_name)
{
    if (m < 0 || m >= MNW_MENUS) fatal("Menu index out of range in append_menu!", text);
    if (i < 0 || i >= MNW_ITEMS) fatal("Item index out of range in append_menu!", text);
    if (bounded_len(text, MNW_NAME) >= MNW_NAME) fatal("Menu name too long in append_menu!", text);

    // A bounded copy: the compiler cannot see the check above, and a text that is not
    // terminated within the name is never read past it.
    const size_t n = bounded_len(text, MNW_NAME - 1);
    memcpy(mnw.item_name[m][i], text, n);
    mnw.item_name[m][i][n] = 0;
    mnw.item_code[m][i] = code;
    mnw.is_korean[m][i] = mnw.lang == 5 && is_name == 0;
    last_korean[m] = mnw.is_korean[m][i] != 0;
}

void MACIBM_layout_menu(int m)
{
    if (m < 0 || m >= MNW_MENUS) fatal("Menu index out of range in append_menu!", "");
    layout_menu(m, last_korean[m] ? 14.0f : 12.0f, last_korean[m] ? 14.0f : 7.0f);
}

void MACIBM_append_menu(int m, int i, int code, const char* text, int is_name)
{
    MACIBM_set_menu_item(m, i, code, text, is_name);
    MACIBM_layout_menu(m);
}

// Stores only what differs: the names, codes and marks of the 450,000 items are zero
// already at start-up, and a page that is only read is never copied.
template <class T> static void store_if_differs(T& field, T v)
{
    if (field != v) field = v;
}

static void clear_slot(int m)
{
    store_if_differs(mnw.menu_name[m][0], '\0');
    mnw.menu_prnt[m] = -1;
    mnw.menux1[m] = mnw.menuy1[m] = mnw.menux2[m] = mnw.menuy2[m] = OFF_AREA;
    for (int i = 0; i < MNW_ITEMS; i++) {
        store_if_differs(mnw.item_name[m][i][0], '\0');
        store_if_differs(mnw.item_code[m][i], 0);
        store_if_differs(mnw.is_korean[m][i], 0);
        mnw.itemx1[m][i] = mnw.itemy1[m][i] = mnw.itemx2[m][i] = mnw.itemy2[m][i] = OFF_AREA;
    }
}

static void clear_menus()
{
    for (int m = 0; m < MNW_MENUS; m++) clear_slot(m);
    mnw.menu_up = -1;
}

void MACIBM_destroy_menu(int m)
{
    if (m < 0 || m >= MNW_MENUS) return;
    if (mnw.menu_up == m) mnw.menu_up = -1;
    clear_slot(m);
    // The next bar title starts where the rightmost one left standing ends, so a menu
    // made again takes the place it had.
    bar_x = 10;
    for (int k = 0; k < MNW_MENUS; k++)
        if (mnw.menu_name[k][0] && mnw.menu_prnt[k] == -1 && mnw.menux2[k] > bar_x) bar_x = mnw.menux2[k];
}

// One title or item line: the code before the first blank, the text after the blanks.
static void split_line(const char* line, const char* path, int* code, char* text)
{
    const char* blank = strchr(line, ' ');
    if (!blank || blank == line)
        MACIBM_alert(0, "Bad line in the menus file! Each line is a code, a blank and the text:", line,
                     "Trash this copy and re-install Skyvale.", path, ALERT_FATAL);
    char num[500];
    snprintf(num, sizeof num, "%.*s", (int)(blank - line), line);
    *code = str_to_int(num);
    while (*blank == ' ') blank++;
    snprintf(text, 500, "%s", blank);
    if (mnw.lang == 5) char_string_to_int_string(text);
}

void MACIBM_read_menus(const char* file_name)
{
    clear_menus();

    char path[500];
    snprintf(path, sizeof path, "%s%s%s", men_path, MACIBM_lang_folder(mnw.lang), file_name);
    // inf_open converts path in place: the alert shows the path it tried
    if (!inf_open(path, 0, 1, 1))
        MACIBM_alert(0, "Cannot open file!", path, "Trash this copy and re-install Skyvale.", "", ALERT_FATAL);
    lin_scan(path);

    char line[500], text[500];
    for (int m = 0;; m++) {
        str_scan_to_EOL(line, sizeof line);
        if (!line[0]) break;   // an empty line where a title belongs ends the file
        int code = 0;
        split_line(line, path, &code, text);
        MACIBM_create_menu(m, code, text);
        for (int i = 0;; i++) {
            str_scan_to_EOL(line, sizeof line);
            if (!line[0]) break;
            split_line(line, path, &code, text);
            MACIBM_append_menu(m, i, code, text, 0);
        }
    }
    inf[inf_use].close();
}

namespace {
struct kept_item_struct {
    int i, code, korean;
    std::string name;
};
struct kept_menu_struct {
    int m, parent, parent_item;   // parent -1: a bar title
    std::string name;
    std::vector<kept_item_struct> items;
};
}

void MACIBM_reread_menus(const char* file_name)
{
    std::vector<kept_menu_struct> kept;
    for (int m = MENU_RUNTIME_FIRST; m < MNW_MENUS - 1; m++) {
        if (!mnw.menu_name[m][0]) continue;
        kept_menu_struct k{m, mnw.menu_prnt[m], -1, mnw.menu_name[m], {}};
        // A submenu's box is its parent item's: that is the item it hangs from.
        const int p = k.parent;
        for (int i = 0; p >= 0 && p < MNW_MENUS && i < MNW_ITEMS && k.parent_item < 0; i++)
            if (mnw.item_name[p][i][0] && mnw.itemx1[p][i] == mnw.menux1[m] && mnw.itemy1[p][i] == mnw.menuy1[m])
                k.parent_item = i;
        if (p >= 0 && k.parent_item < 0) continue;
        for (int i = 0; i < MNW_ITEMS; i++)
            if (mnw.item_name[m][i][0])
                k.items.push_back({i, mnw.item_code[m][i], mnw.is_korean[m][i], mnw.item_name[m][i]});
        kept.push_back(std::move(k));
    }

    MACIBM_read_menus(file_name);

    // In slot order, as they were made: a bar title lands after the file's, and a parent
    // is laid out before its submenus.
    for (const kept_menu_struct& k : kept) {
        if (k.parent >= 0 && !mnw.item_name[k.parent][k.parent_item][0]) continue;   // its item is gone
        MACIBM_create_menu(k.m, k.parent < 0 ? 0 : k.parent * MNW_ITEMS + k.parent_item, k.name.c_str());
        for (const kept_item_struct& it : k.items)
            MACIBM_set_menu_item(k.m, it.i, it.code, it.name.c_str(), !it.korean);
        MACIBM_layout_menu(k.m);
    }
}
