// The local lists behind the region's airport and navaid menus: local index to index in
// vec_apt or vec_nav. The region loader refills them with the menus on every region load.
#pragma once
#include "world/region.h"

enum { LCL_MAX_ITEMS = REGION_NAVS, APT_LCL_MAX = REGION_APTS };
