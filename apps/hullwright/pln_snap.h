// Edge snapping of the panel editor: the lines of the standing instruments, and the
// correction that brings the nearest line of a dragged instrument onto one of them.
// Positions are screen units.
#pragma once
#include <cmath>
#include <vector>

inline int pnl_trunc(float v)
// toward zero, held to what an int holds (a slot read from a file may lie anywhere); NaN 0
{
    if (std::isnan(v)) return 0;
    return (int)std::fmax(-1e8f, std::fmin(1e8f, v));
}

struct pnl_lockresult {
    float min, max;   // the matched instrument's extent on the other axis
    float val;        // the moving instrument's centre on the other axis
    float pos;        // the matched line
    int type;         // its kind: 1 low edge, 2 centre, 3 high edge
    pnl_lockresult(float iMin, float iMax, float iVal, float iPos, int iType)
        : min(iMin), max(iMax), val(iVal), pos(iPos), type(iType) {}
};

void LOCK_clear();
void LOCK_add(float l, float b, float r, float t);
// records a standing instrument's six lines; a line already recorded at the same
// position keeps the first instrument's extent

int LOCK_match(int t1, int t2);
// edges align with edges of either side, a centre only with a centre

void LOCK_align(float l, float b, float r, float t, float* dx, float* dy, std::vector<pnl_lockresult>* xResult,
                std::vector<pnl_lockresult>* yResult, float* bestH, float* bestV);
// the moving rectangle's lines against those recorded within [p - 5, p + 5); a strictly
// nearer line replaces the correction and the matches, an equally near one adds a match

void LOCK_draw(const std::vector<pnl_lockresult>& xAligns, const std::vector<pnl_lockresult>& yAligns);
// one guide line a match, from the moving centre to the far side of what it aligned with
