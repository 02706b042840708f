// Stand-ins until the storm field and the radar image land: no tile has weather and the
// radar texture stays as it is. Weak; delete each in the change that adds its real
// definition.
#include "render/weather_standin.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void gen_wx_for_sec(int, int) {}
SV_STANDIN void radar_tex_update() {}
