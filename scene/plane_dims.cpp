// The dimensions of an aircraft part's drawable grid and its place in the paint image,
// shared by the geometry build, the paint and the part drawing. Kept apart from the
// build so code that only asks these does not link the build with it.
#include "scene/scene_geo.h"

#include <cmath>
#include "aircraft/acf_parts.h"
#include "scene/plane_geo_private.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

float fltmax3(float a, float b, float c) { return fltmax2(fltmax2(a, b), c); }

float pythag(float a, float b, float c) { return sqrtf(a * a + b * b + c * c); }

// ---- part dimensions ----

int GEO_els(int p, int part) { return intlim(veh[p].els[part], 0, VEH_ELS); }

int GEO_stations(int p, int part)
{
    if (part < 0) return 0;
    if (part < VEH_FOIL_PARTS) return 2 * GEO_els(p, part);
    if (part == 44) return 20;
    if (part <= 60) return 12;
    if (part <= 66) return 8;
    return 0;
}

int GEO_radials(int part)
{
    if (part < 0) return 0;
    if (part < VEH_FOIL_PARTS) return 14;
    if (part <= 60) return 18;
    if (part <= 66) return 10;
    return 0;
}

geo_rect GEO_paint_rect(int part)
{
    if (part <= 7) return {16, 0, 261, 389};
    if (part <= 9) return {774, 1024, 0, 393};
    if (part <= 11) return {522, 772, 0, 259};
    if (part <= 13) return {522, 646, 261, 393};
    if (part <= 15) return {648, 772, 261, 393};
    if (part <= 17) return {774, 1024, 522, 772};
    if (part == 18) return {18, 268, 0, 259};
    if (part == 19) return {18, 268, 261, 520};
    if (part <= 23) { static const float s1[4] = {0, 127, 255, 383}; const float a = s1[part - 20]; return {a, a + (part == 20 ? 128 : 129), 129, 256}; }
    if (part <= 27) { const float a = 511.0f + 128.0f * (part - 24); return {a, a + 129, 129, 256}; }
    if (part <= 35) return {774, 1024, 458, 520};
    if (part <= 43) return {774, 1024, 395, 456};
    if (part == 44) return {0, 772, 774, 1024};
    if (part <= 46) return {522, 772, 395, 520};
    if (part <= 52) { static const float s1[6] = {255, 383, 511, 639, 767, 895}; const float a = s1[part - 47]; return {a, a + 129, 0, 127}; }
    if (part <= 60) return {774, 1024, 900, 1024};
    if (part <= 65) return {392, 520, 16, 0};
    return {0, 0, 0, 0};
}

float GEO_paint_rows(int part) { return intrange(part, 20, 27) || intrange(part, 47, 52) ? 256.0f : 1024.0f; }
