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

// A shared build serves several programs and may tell apart only what its kind names,
// so the compiler refuses any other difference: it has no APP_KIND, no APP_NAME and no
// settings record. Kind 5 serves every editor and tells the simulator from them
// (EDITORS_SHARE in cmake/Sv.cmake); kind 6 serves every program but Terramold and
// tells Terramold from them (TERRAMOLD_APART); kind 7 serves the editors but Terramold
// (a source in both lists).
#if SV_PROGRAM >= 5
#define SV_SHARED_BUILD 1
#if SV_PROGRAM != 6
inline constexpr bool APP_IS_SIM = false;
#endif
#if SV_PROGRAM != 5
inline constexpr bool APP_IS_TERRAMOLD = false;
#endif
#else
inline constexpr int APP_KIND = SV_PROGRAM;
inline constexpr bool APP_IS_SIM = (APP_KIND == PROG_SKYVALE);
inline constexpr bool APP_IS_TERRAMOLD = (APP_KIND == PROG_TERRAMOLD);

// The program's name as it appears in file names and texts ("Skyvale.txt", "Skyvale.out").
inline constexpr const char* APP_NAME =
    APP_KIND == PROG_SKYVALE    ? "Skyvale"    :
    APP_KIND == PROG_HULLWRIGHT ? "Hullwright" :
    APP_KIND == PROG_TERRAMOLD  ? "Terramold"  :
    APP_KIND == PROG_WINGCASTER ? "Wingcaster" : "Dovedoz";
#endif
