// set_struct: each program's own settings record, chosen by the program kind.
#pragma once
#include <type_traits>
#include "shell/program_kind.h"
#include "shell/sim_set_struct.h"
#include "apps/hullwright/hw_set_struct.h"
#include "apps/terramold/tm_set_struct.h"
#include "apps/wingcaster/wc_set_struct.h"
#include "apps/dovedoz/dz_set_struct.h"

#ifdef SV_SHARED_BUILD
struct shared_set_struct;           // never defined: the programs' records differ
using set_struct = shared_set_struct;
#else
using set_struct =
    std::conditional_t<APP_KIND == PROG_HULLWRIGHT, hw_set_struct,
    std::conditional_t<APP_KIND == PROG_TERRAMOLD,  tm_set_struct,
    std::conditional_t<APP_KIND == PROG_WINGCASTER, wc_set_struct,
    std::conditional_t<APP_KIND == PROG_DOVEDOZ,    dz_set_struct, sim_set_struct>>>>;
#endif

// Code that touches one program's fields of `set` takes the record as a template
// parameter and tests its type with if constexpr, so other programs never see it.
template <class S> inline constexpr bool is_sim_set = std::is_same_v<S, sim_set_struct>;
template <class S> inline constexpr bool is_tm_set = std::is_same_v<S, tm_set_struct>;
