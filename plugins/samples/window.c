/* A window that can be dragged, takes the keyboard focus when clicked and shows the keys
 * typed into it:
 *   samples/window/geometry  int array: left, top, right, bottom (y up)
 *   samples/window/typed     bytes: the characters typed while it had the focus
 *   samples/window/presses   int: presses it took */
#include "SVHK.h"
#include <stdio.h>
#include <string.h>

static SVHKWindowID window;
static char typed[128];
static int typed_len;
static int presses;
static int grab_x, grab_y;   /* where the press was, relative to the left and top */
static float white[3] = {1.0f, 1.0f, 1.0f};

static void draw(SVHKWindowID w, void* refcon)
{
    int l, t, r, b;
    SVHKGetWindowGeometry(w, &l, &t, &r, &b);
    SVHKDrawTranslucentDarkBox(l, t, r, b);
    SVHKDrawString(white, l + 8, t - 20, typed_len ? typed : "type here", NULL, 0);
}

static void key(SVHKWindowID w, char c, int flags, unsigned char code, void* refcon, int losing)
{
    if (losing || !(flags & SVHKKey_Down) || c < 32 || c > 126)
        return;
    if (typed_len < (int)sizeof typed - 1) {
        typed[typed_len++] = c;
        typed[typed_len] = 0;
    }
}

static int mouse(SVHKWindowID w, int x, int y, int status, void* refcon)
{
    int l, t, r, b;
    SVHKGetWindowGeometry(w, &l, &t, &r, &b);
    if (status == SVHKMouse_Down) {
        ++presses;
        grab_x = x - l;
        grab_y = t - y;
        SVHKTakeKeyboardFocus(w);
        SVHKBringWindowToFront(w);
    } else {
        const int nl = x - grab_x, nt = y + grab_y;
        SVHKSetWindowGeometry(w, nl, nt, nl + (r - l), nt - (t - b));
    }
    return 1;
}

static int read_geometry(void* refcon, int* values, int offset, int max)
{
    int g[4] = {0, 0, 0, 0}, n = 0;
    if (!values)
        return 4;
    SVHKGetWindowGeometry(window, &g[0], &g[1], &g[2], &g[3]);
    for (int i = offset; i >= 0 && i < 4 && n < max; ++i)
        values[n++] = g[i];
    return n;
}

static int read_typed(void* refcon, void* bytes, int offset, int max)
{
    if (!bytes)
        return typed_len;
    if (offset < 0 || offset >= typed_len || max <= 0)
        return 0;
    int n = typed_len - offset < max ? typed_len - offset : max;
    memcpy(bytes, typed + offset, (size_t)n);
    return n;
}

static int read_presses(void* refcon) { return presses; }

int SVPluginStart(char* name, char* signature, char* description)
{
    window = SVHKCreateWindow(600, 300, 900, 150, 1, draw, key, mouse, NULL);
    SVHKRegisterDataAccessor("samples/window/geometry", SVHKType_IntArray, 0, NULL, NULL, NULL, NULL, NULL, NULL,
                             read_geometry, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
    SVHKRegisterDataAccessor("samples/window/typed", SVHKType_Data, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                             NULL, NULL, NULL, read_typed, NULL, NULL, NULL);
    SVHKRegisterDataAccessor("samples/window/presses", SVHKType_Int, 0, read_presses, NULL, NULL, NULL, NULL, NULL,
                             NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
    snprintf(name, SVHK_TEXT_MAX, "%s", "Window");
    snprintf(signature, SVHK_TEXT_MAX, "%s", "quellmont.samples.window");
    snprintf(description, SVHK_TEXT_MAX, "%s", "A window to drag and type into.");
    return 1;
}

void SVPluginStop(void) { SVHKDestroyWindow(window); }
int  SVPluginEnable(void) { return 1; }
void SVPluginDisable(void) {}
void SVPluginReceiveMessage(int from, int message, intptr_t param) {}
