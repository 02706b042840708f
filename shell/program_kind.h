// The program a shared source is being compiled for. Shared sources that differ
// between the five programs are compiled once per program (see cmake/Sv.cmake)
// and test APP_KIND with `if constexpr` or a switch; nothing else may tell them apart.
#pragma once

enum {
    PROG_SKYVALE    = 0,
    PROG_HULLWRIGHT = 1,
    PROG_TERRAMOLD  = 2,
    PROG_WINGCASTER = 3,
    PROG_DOVEDOZ    = 4
};

#ifndef SV_PROGRAM
#error "this source differs between programs: list it as PER_PROGRAM in its folder's CMakeLists.txt"
#endif

// One build serves every editor (EDITORS_SHARE in cmake/Sv.cmake): it may tell the
// simulator from the editors and nothing more, so it has no APP_KIND, no APP_NAME and
// no settings record to tell them apart with.
#if SV_PROGRAM == 5
#define SV_EDITORS_SHARED 1
inline constexpr bool APP_IS_SIM = false;
#else
inline constexpr int APP_KIND = SV_PROGRAM;
inline constexpr bool APP_IS_SIM = (APP_KIND == PROG_SKYVALE);

// The program's name as it appears in file names and texts ("Skyvale.txt", "Skyvale.out").
inline constexpr const char* APP_NAME =
    APP_KIND == PROG_SKYVALE    ? "Skyvale"    :
    APP_KIND == PROG_HULLWRIGHT ? "Hullwright" :
    APP_KIND == PROG_TERRAMOLD  ? "Terramold"  :
    APP_KIND == PROG_WINGCASTER ? "Wingcaster" : "Dovedoz";
#endif
