#include "panel/legacy/control_legends.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "flightmodel/engine_controls.h"
#include "panel/legacy/sheet_parts.h"

old_lever_struct OLD_lever_geometry(int type, int ins_dely, float size)
{
    float dely = (float)ins_dely;
    old_lever_struct g{dely * size * 0.5f - 5.0f, 10.0f, 0.0f};
    if (type == 47 || type == 49 || type == 51 || type == 53) {   // verniers: a short travel low in the slot
        dely *= 0.5f;
        g.sdim = g.sdim * 0.5f - 2.5f;
        g.yos = -dely * size * 0.5f;
        g.w = 16.0f;
    }
    if (!(g.sdim > 0.0f)) g.sdim = 0.0f;
    return g;
}

void OLD_lever_travel(int type, const old_lever_struct& g, float* top, float* bot)
{
    *top = g.sdim + g.yos, *bot = -g.sdim + g.yos;
    if (type == 55 || type == 60 || type == 61) *top = g.sdim, *bot = -g.sdim;
    if (type == 56 || type == 57) *top = g.sdim - 8.0f, *bot = 28.0f - g.sdim;
    if (type == 58 || type == 59 || type == 458) *top = g.sdim - 2.0f, *bot = 12.0f - g.sdim;
}

namespace {

struct box_struct {
    float x1 = 1e9f, y1 = 1e9f, x2 = -1e9f, y2 = -1e9f;
    void add(float a1, float b1, float a2, float b2)
    {
        x1 = std::fmin(x1, a1), y1 = std::fmin(y1, b1), x2 = std::fmax(x2, a2), y2 = std::fmax(y2, b2);
    }
    // every picture the type's handle shows, centred at (x, y)
    void pictures(int type, float x, float y)
    {
        int lo, hi;
        if (!OLD_handle_states(type, &lo, &hi)) return;
        for (int st = lo; st <= hi; st++) {
            old_handle_struct h;
            if (OLD_handle(type, st, &h)) add(x - h.ds, y + h.shift - h.dt, x + h.ds, y + h.shift + h.dt);
        }
    }
};

bool in(int t, int lo, int hi) { return t >= lo && t <= hi; }

bool switch_type(int t)
{
    return in(t, 1, 4) || in(t, 7, 23) || in(t, 29, 35) || in(t, 387, 389) || t == 411 || t == 413 || t == 414 ||
           t == 417 || t == 436 || t == 446 || t == 447 || t == 450 || t == 455 || t == 456 || t == 457 ||
           t == 459 || in(t, 466, 473);
}

bool selector_type(int t)
{
    return t == 5 || t == 6 || in(t, 24, 28) || t == 37 || t == 38 || t == 369 || t == 370 || in(t, 393, 396) ||
           t == 398 || t == 403 || in(t, 415, 416) || in(t, 422, 433) || t == 438 || t == 439;
}

const char* switch_name(int t)
{
    switch (t) {
    case 1: return "LAND";     case 2: return "HUD";      case 3: return "PITOT";   case 4: return "DE-ICE";
    case 7: return "YAW D";    case 8: return "SYNC";     case 9: return "FADEC";   case 10: return "HOOK";
    case 11: return "JETT";    case 12: return "DUMP";    case 13: return "CHUTE";  case 14: return "JATO";
    case 15: return "PRE-R";   case 16: return "LEVEL";   case 17: return "RUD 0";  case 18: return "AIL 0";
    case 19: return "PARK BRK"; case 20: case 21: return "GEAR"; case 22: case 23: return "GEAR";
    case 29: return "BATT";    case 30: return "AVION";   case 31: return "GEN";    case 32: return "INV";
    case 33: return "PUMP";    case 34: case 35: return "ENG"; case 387: return "NAV"; case 388: return "BCN";
    case 389: return "STAB";   case 411: return "IDLE";   case 413: return "VOLT";  case 414: return "OSPD";
    case 417: return "TEST";   case 436: return "STROBE"; case 446: return "CLUTCH"; case 447: return "IGN";
    case 450: return "PUFF";   case 455: return "A/P TST"; case 456: return "TAXI"; case 457: return "CLUTCH";
    case 459: return "SCOOP";  case 466: return "A-IGN";  case 467: return "SEP";   case 468: return "INLET";
    case 469: return "PROP";   case 470: return "BLEED";  case 471: return "BOOT";  case 472: return "WSHLD";
    case 473: return "TANKS";
    default: return "";
    }
}

bool per_engine(int t) { return t == 9 || in(t, 31, 35) || t == 411 || t == 413 || t == 447; }

void selector_names(int t, const char** title, const char** marks)
{
    *marks = "";
    switch (t) {
    case 5: *title = "AUTOBRK", *marks = "RTO 0-4"; return;
    case 6: *title = "FEATHER", *marks = "0 1 2"; return;
    case 24: case 26: *title = t == 24 ? "HSI" : "RMI", *marks = "N1 N2"; return;
    case 25: case 27: *title = t == 25 ? "HSI" : "RMI", *marks = "N1 N2 GPS"; return;
    case 28: *title = "RANGE", *marks = "0-6"; return;
    case 37: case 403: *title = "F/D", *marks = "0 1 2"; return;
    case 38: *title = "FUEL", *marks = "OFF ALL"; return;
    case 393: *title = "FUEL", *marks = "0 1 2"; return;
    case 394: *title = "FUEL", *marks = "0 1 ALL 2"; return;
    case 395: case 398: *title = t == 395 ? "FUEL" : "XFR", *marks = "0 1 2 3"; return;
    case 396: *title = "FUEL", *marks = "0-3 ALL"; return;
    case 369: case 370: *title = t == 369 ? "EFIS 1" : "EFIS 2", *marks = "VOR ADF"; return;
    case 415: *title = "MAP"; return;
    case 416: *title = "BLEED"; return;
    case 438: *title = "FIRE", *marks = "0-3"; return;
    case 439: *title = "RATE", *marks = "1 2 5 10"; return;
    default: *title = "ARM"; return;
    }
}

void set_title(old_legend_struct* l, const char* s, float x, float y)
{
    snprintf(l->title, sizeof l->title, "%s", s);
    l->title_x = x, l->title_y = y;
}
void add_mark(old_legend_struct* l, float x, float y, const char* s)
{
    if (l->num_marks >= 8) return;
    auto& m = l->marks[l->num_marks++];
    m.x = x, m.y = y;
    snprintf(m.text, sizeof m.text, "%s", s);
}
void add_tick(old_legend_struct* l, float x1, float y1, float x2, float y2)
{
    if (l->num_ticks >= 8) return;
    float* t = l->ticks[l->num_ticks++];
    t[0] = x1, t[1] = y1, t[2] = x2, t[3] = y2;
}

// Room for a title line of the small type above or below a plate.
constexpr float LINE = 9;

}  // namespace

bool OLD_legend(int type, int nth, const old_legend_aircraft& a, old_legend_struct* l)
{
    *l = old_legend_struct{};
    box_struct b;
    char name[12];
    if (switch_type(type)) {
        b.pictures(type, type == 457 ? 1.0f : 0.0f, type == 457 ? 3.0f : 0.0f);
        const float hx = type == 19 ? 24 : type == 20 ? 15 : type == 21 ? 20 : 12;
        const float hy = type == 19 ? 8 : type == 20 ? 30 : type == 21 ? 70 : 12;
        b.add(-hx, -hy, hx, hy);
        if (per_engine(type)) snprintf(name, sizeof name, "%s %d", switch_name(type), nth + 1);
        else snprintf(name, sizeof name, "%s", switch_name(type));
        b.y1 -= LINE;
        set_title(l, name, 0, b.y1 + LINE * 0.5f);
    } else if (selector_type(type)) {
        const bool efis = type == 369 || type == 370;
        b.pictures(type, efis ? 4.0f : 0.0f, efis ? -1.0f : 0.0f);
        if (efis) b.add(-8, -13, 16, 11);
        else b.add(-12, -12, 12, 12);
        b.add(-19, b.y1, 19, b.y2);
        const char *title, *marks;
        selector_names(type, &title, &marks);
        b.y2 += LINE;
        set_title(l, title, 0, b.y2 - LINE * 0.5f);
        if (*marks) {
            b.y1 -= LINE;
            add_mark(l, 0, b.y1 + LINE * 0.5f, marks);
        }
    } else if (in(type, 39, 46) || type == 375) {
        static const char* const names[] = {"PANEL", "HUD", "BARO", "CRS 1", "CRS 2", "ADF 1", "ADF 2", "DH"};
        b.add(-15, -15, 15, 15);
        b.add(-19, b.y1, 19, b.y2);
        b.y2 += LINE;
        set_title(l, type == 375 ? "CRS" : names[type - 39], 0, b.y2 - LINE * 0.5f);
    } else if (in(type, 47, 61) || type == 458) {
        float top, bot;
        OLD_lever_travel(type, OLD_lever_geometry(type, type == 55 ? 49 : 76, 1.0f), &top, &bot);
        b.pictures(type, 0, top);
        b.pictures(type, 0, bot);
        if (type == 58 || type == 59 || type == 458) {   // the position indicator beside the lever
            b.pictures(type, type == 458 ? 11.0f : 19.0f, top);
            b.pictures(type, type == 458 ? 11.0f : 19.0f, bot);
        }
        float gate, rev;
        thro_gates(a.beta_prop, a.rev_thrust, &gate, &rev);
        if (type <= 48 && gate > 0.0f) {   // the forward-idle gate: beta and reverse below it
            const float y = bot + gate * (top - bot);
            add_tick(l, b.x1, y, b.x2, y);
        }
        static const char* const names[] = {"", "", "P", "P", "M", "M", "H", "H", "COWL", "SPD", "SPD",
                                            "SWEEP", "VECT", "COLL", "DISP"};
        if (type <= 55) snprintf(name, sizeof name, "%s%d", names[type - 47], nth + 1);
        else snprintf(name, sizeof name, "%s", type == 458 ? "INCID" : names[type - 47]);
        b.y2 += LINE;
        set_title(l, name, 0, b.y2 - LINE * 0.5f);
    } else if (in(type, 62, 64)) {
        b.pictures(type, 0, OLD_FLAP_TRAVEL);
        b.pictures(type, 0, -OLD_FLAP_TRAVEL);
        b.add(-12, -OLD_FLAP_TRAVEL, 12, OLD_FLAP_TRAVEL);
        const int last = a.flap_detents < 0 ? 0 : a.flap_detents > 7 ? 7 : a.flap_detents;
        const float span = a.flap_dn[last] - a.flap_dn[0];
        const float xr = b.x2;
        for (int e = 0; e <= last; e++) {   // a mark at each detent, where the handle rests
            const float r = span == 0.0f ? 0.5f : (a.flap_dn[e] - a.flap_dn[0]) / span;
            const float y = OLD_FLAP_TRAVEL - 2.0f * OLD_FLAP_TRAVEL * r;
            add_tick(l, xr, y, xr + 4, y);
            snprintf(name, sizeof name, "%d", (int)std::lround(a.flap_dn[e]));
            add_mark(l, xr + 10, y, name);
        }
        b.x2 = xr + 16;
        b.y2 += LINE;
        set_title(l, "FLAPS", (b.x1 + b.x2) * 0.5f, b.y2 - LINE * 0.5f);
    } else if (type == 65) {
        b.pictures(type, 0, 30);
        b.pictures(type, 0, -26);
    } else if (type == 66 || type == 72) {
        b.pictures(type, -2, 0);
        b.y2 += LINE;
        set_title(l, type == 66 ? "ELEV" : "ROTOR", b.x1 + 8, b.y2 - LINE * 0.5f);
        b.x2 = std::fmax(b.x2, b.x1 + 16);
    } else if (type == 68 || type == 70) {
        b.pictures(type, 0, 2);
        b.y2 += LINE;
        set_title(l, type == 68 ? "RUD TRIM" : "AIL TRIM", 0, b.y2 - LINE * 0.5f);
    } else if (type == 67 || type == 73) {
        const float x = type == 67 ? 7 : 6, hi = type == 67 ? OLD_TRIM_PITCH_SPAN : 20, lo = -hi;
        b.pictures(type, x, hi);
        b.pictures(type, x, lo);
        b.x1 -= 5;
        for (float y : {lo, 0.0f, hi}) add_tick(l, b.x1 + 1, y, b.x1 + 5, y);
    } else if (type == 69 || type == 71) {
        b.pictures(type, -OLD_TRIM_SIDE_SPAN, -6);
        b.pictures(type, OLD_TRIM_SIDE_SPAN, -6);
        b.y1 -= 5;
        for (float x : {-OLD_TRIM_SIDE_SPAN, 0.0f, OLD_TRIM_SIDE_SPAN}) add_tick(l, x, b.y1 + 1, x, b.y1 + 5);
    } else if (in(type, 206, 210)) {   // the ECAM page buttons, each page named below its cap
        static const char* const pages[] = {"ENG", "FUEL", "F/CTL", "HYD", "FAIL"};
        b.pictures(type, 0, 0);
        b.y1 -= LINE;
        set_title(l, pages[type - 206], 0, b.y1 + LINE * 0.5f);
    } else {
        return false;
    }
    if (b.x1 > b.x2) return false;
    l->x1 = b.x1, l->y1 = b.y1, l->x2 = b.x2, l->y2 = b.y2;
    return true;
}
