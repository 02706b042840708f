#include "graphics2d/btn_record.h"

#include <cstring>

#include "shell/shared_records.h"

enum { REC_MAX = 512 };

// Test tooling: filled between BTN_rec_start and BTN_rec_stop, read by the tests.
static btn_rec_struct rec[REC_MAX];
static int rec_n;
static int rec_on;

void BTN_rec_start()
{
    rec_n = 0;
    rec_on = 1;
}

void BTN_rec_stop() { rec_on = 0; }

int BTN_rec_count() { return rec_n; }

int BTN_rec_get(int i, btn_rec_struct* out)
{
    if (i < 0 || i >= rec_n || !out) return 0;
    *out = rec[i];
    return 1;
}

void BTN_rec_add(float x1, float y1, float x2, float y2, const char* label)
{
    if (!rec_on || rec_n >= REC_MAX) return;
    btn_rec_struct& r = rec[rec_n++];
    r.x1 = x1 + mnw.win_x;
    r.y1 = y1 + mnw.win_y;
    r.x2 = x2 + mnw.win_x;
    r.y2 = y2 + mnw.win_y;
    memset(r.label, 0, sizeof r.label);
    if (label) strncpy(r.label, label, sizeof r.label - 1);
}

// The left and right parts as the label syntax reads them, without its checks.
static void parts(const char* s, char* left, char* right)
{
    left[0] = right[0] = 0;
    const char* bar = strchr(s, '|');
    const char* brace = strchr(s, '{');
    const char* end_left = bar && (!brace || bar < brace) ? bar : brace;
    size_t nl = end_left ? (size_t)(end_left - s) : strlen(s);
    if (nl > 0 && s[nl - 1] == ' ') nl--;
    memcpy(left, s, nl);
    left[nl] = 0;
    if (bar && (!brace || bar < brace)) {
        size_t nr = brace ? (size_t)(brace - bar - 1) : strlen(bar + 1);
        if (nr > 0 && bar[nr] == ' ') nr--;
        memcpy(right, bar + 1, nr);
        right[nr] = 0;
    }
}

int BTN_rec_find(const char* label, btn_rec_struct* out)
{
    if (!label) return 0;
    for (int i = rec_n - 1; i >= 0; i--) {
        char left[500], right[500];
        parts(rec[i].label, left, right);
        if (strcmp(rec[i].label, label) == 0 || (left[0] && strcmp(left, label) == 0) ||
            (right[0] && strcmp(right, label) == 0)) {
            if (out) *out = rec[i];
            return 1;
        }
    }
    return 0;
}

int BTN_rec_find_nth(const char* label, int n, btn_rec_struct* out)
{
    if (!label || n < 0) return 0;
    for (int i = 0; i < rec_n; i++) {
        char left[500], right[500];
        parts(rec[i].label, left, right);
        if (strcmp(rec[i].label, label) != 0 && !(left[0] && strcmp(left, label) == 0) &&
            !(right[0] && strcmp(right, label) == 0))
            continue;
        if (n-- > 0) continue;
        if (out) *out = rec[i];
        return 1;
    }
    return 0;
}
