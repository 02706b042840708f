# Build helpers shared by every folder.
#
# Programs and their kind numbers: the kind is the one constant through which
# shared sources express a program's differences (shell/program_kind.h).
set(SV_PROGRAMS Skyvale Hullwright Terramold Wingcaster Dovedoz)
set(SV_KIND_Skyvale 0)
set(SV_KIND_Hullwright 1)
set(SV_KIND_Terramold 2)
set(SV_KIND_Wingcaster 3)
set(SV_KIND_Dovedoz 4)
# One build for every editor (EDITORS_SHARE below): it has no APP_KIND and no settings
# record, so the compiler refuses any difference between the editors.
set(SV_KIND_editors 5)
# Builds for every program but Terramold (TERRAMOLD_APART below), and for the editors
# but Terramold: they tell Terramold from the rest and nothing more.
set(SV_KIND_not_terramold 6)
set(SV_KIND_editors_not_terramold 7)

# The standard headers most library sources reach (shared_records.h alone brings the
# streams and strings), parsed once instead of once per source: they were a third of a
# library source's compile. A precompiled header serves only compiles of its own options
# and definitions (else -Winvalid-pch fails the build), so the libraries share one per
# kind: plain, with SDL's definitions, or, for a library with options of its own, its
# own. A library of one or two sources gains nothing from a header of its own, but
# reuses a shared one for free. ccache caches such compiles only when told the
# header's macros and its fresh date cannot mislead it.
set(SV_LIB_PCH <cmath> <cstdint> <cstdio> <cstring> <string> <vector> <algorithm> <fstream>)
set(SV_PCH_LAUNCHER "")
if(CCACHE_PROGRAM)
  set(SV_PCH_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
endif()
function(sv_library_pch lib)
  if(SV_PGO STREQUAL "")
    set_property(GLOBAL APPEND PROPERTY SV_PCH_LIBS ${lib})
  endif()
endfunction()
# Whether a library's compiles see SDL's definitions (through its public links).
function(sv_links_sdl out lib)
  set(todo ${lib})
  set(seen "")
  set(${out} OFF PARENT_SCOPE)
  while(todo)
    list(POP_FRONT todo t)
    if(t STREQUAL "PkgConfig::SDL2")
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(links ${t} INTERFACE_LINK_LIBRARIES)
    if(t STREQUAL lib)
      get_target_property(links ${t} LINK_LIBRARIES)
    endif()
    if(links)
      list(APPEND todo ${links})
    endif()
  endwhile()
endfunction()
# Run once every folder has set its libraries' options.
function(sv_library_pch_all)
  get_property(libs GLOBAL PROPERTY SV_PCH_LIBS)
  get_directory_property(common_opts DIRECTORY ${CMAKE_SOURCE_DIR} COMPILE_OPTIONS)
  foreach(lib ${libs})
    get_target_property(opts ${lib} COMPILE_OPTIONS)
    get_target_property(srcs ${lib} SOURCES)
    list(LENGTH srcs n)
    sv_links_sdl(sdl ${lib})
    if(NOT "${opts}" STREQUAL "${common_opts}")
      if(n LESS 3)
        continue()
      endif()
      target_precompile_headers(${lib} PRIVATE ${SV_LIB_PCH})
    else()
      set(kind plain)
      if(sdl)
        set(kind sdl)
      endif()
      set(pch sv_lib_pch_${kind})
      if(NOT TARGET ${pch})
        file(WRITE ${CMAKE_BINARY_DIR}/${pch}.cpp "")
        add_library(${pch} OBJECT ${CMAKE_BINARY_DIR}/${pch}.cpp)
        target_precompile_headers(${pch} PRIVATE ${SV_LIB_PCH})
        if(sdl)
          target_link_libraries(${pch} PRIVATE PkgConfig::SDL2)
        endif()
        if(SV_PCH_LAUNCHER)
          set_target_properties(${pch} PROPERTIES CXX_COMPILER_LAUNCHER "${SV_PCH_LAUNCHER}")
        endif()
      endif()
      target_precompile_headers(${lib} REUSE_FROM ${pch})
    endif()
    if(SV_PCH_LAUNCHER)
      set_target_properties(${lib} PROPERTIES CXX_COMPILER_LAUNCHER "${SV_PCH_LAUNCHER}")
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL sv_library_pch_all)

# sv_folder_library(<name>
#     [PROGRAMS <prog>...]      programs that link this folder (default: all)
#     [PER_PROGRAM <file>...]   sources compiled once per program, with that program's kind
#     [EDITORS_USE <file>...]   of those, the only ones the editors compile (default: all);
#                               the rest draw the simulator's world and build for Skyvale alone
#     [EDITORS_SHARE <file>...] of those, the ones that tell only the simulator from the
#                               editors (APP_IS_SIM): built for Skyvale and once for all the
#                               editors (<name>_editors), not once per editor
#     [TERRAMOLD_APART <file>...] of those, the ones that tell only Terramold from the
#                               rest (APP_IS_TERRAMOLD): built for Terramold and once for
#                               the others (<name>_not_terramold); one also in EDITORS_SHARE
#                               builds for Skyvale, Terramold and once for the other editors
#     [EXCLUDE <file>...]       sources that are not part of the library (mains, callbacks)
#     [LIBS <lib>...])          outside libraries
#
# Every other *.cpp of the calling folder builds once into <name>. When the folder
# serves one program only, that build also carries the program's kind.
function(sv_folder_library name)
  cmake_parse_arguments(A "" "" "PROGRAMS;PER_PROGRAM;EDITORS_USE;EDITORS_SHARE;TERRAMOLD_APART;EXCLUDE;LIBS" ${ARGN})
  if(NOT A_PROGRAMS)
    set(A_PROGRAMS ${SV_PROGRAMS})
  endif()
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(common "")
  foreach(f ${all})
    get_filename_component(base ${f} NAME)
    if(base STREQUAL "main.cpp" OR base IN_LIST A_PER_PROGRAM OR base IN_LIST A_EXCLUDE)
      continue()
    endif()
    list(APPEND common ${f})
  endforeach()
  foreach(f ${A_EDITORS_USE})
    if(NOT f IN_LIST A_PER_PROGRAM)
      message(FATAL_ERROR "${name}: ${f} is in EDITORS_USE but not in PER_PROGRAM")
    endif()
  endforeach()
  foreach(f ${A_EDITORS_SHARE})
    if(NOT f IN_LIST A_PER_PROGRAM)
      message(FATAL_ERROR "${name}: ${f} is in EDITORS_SHARE but not in PER_PROGRAM")
    endif()
  endforeach()
  set(editors_own ${A_PER_PROGRAM})
  if(A_EDITORS_USE)
    set(editors_own ${A_EDITORS_USE})
  endif()
  set(apart "")      # every program but Terramold shares one build
  set(apart_ed "")   # the editors but Terramold share one build
  foreach(f ${A_TERRAMOLD_APART})
    if(NOT f IN_LIST editors_own OR NOT "Terramold" IN_LIST A_PROGRAMS)
      message(FATAL_ERROR "${name}: ${f} is in TERRAMOLD_APART but Terramold does not build it")
    endif()
    if(f IN_LIST A_EDITORS_SHARE)
      list(APPEND apart_ed ${f})
    else()
      list(APPEND apart ${f})
    endif()
  endforeach()
  set(shared "")
  foreach(f ${A_EDITORS_SHARE})
    if(f IN_LIST editors_own AND NOT f IN_LIST apart_ed)
      list(APPEND shared ${f})
    endif()
  endforeach()
  set(editors_lib "")
  if(shared AND NOT A_PROGRAMS STREQUAL "Skyvale")
    set(editors_lib ${name}_editors)
    sv_kind_library(${editors_lib} editors "${shared}" "${A_LIBS}")
  endif()
  if(apart)
    sv_kind_library(${name}_not_terramold not_terramold "${apart}" "${A_LIBS}")
  endif()
  if(apart_ed)
    sv_kind_library(${name}_editors_not_terramold editors_not_terramold "${apart_ed}" "${A_LIBS}")
  endif()
  list(LENGTH A_PROGRAMS nprog)
  if(common)
    add_library(${name} STATIC ${common})
    sv_library_pch(${name})
    target_link_libraries(${name} PUBLIC ${A_LIBS})
    if(nprog EQUAL 1)
      target_compile_definitions(${name} PRIVATE SV_PROGRAM=${SV_KIND_${A_PROGRAMS}})
    endif()
  endif()
  foreach(p ${A_PROGRAMS})
    set(own ${A_PER_PROGRAM})
    set(kind_libs "")
    if(NOT p STREQUAL "Skyvale")
      set(own ${editors_own})
      if(shared)
        list(REMOVE_ITEM own ${shared})
      endif()
      if(editors_lib)
        list(APPEND kind_libs ${editors_lib})
      endif()
      if(apart_ed AND NOT p STREQUAL "Terramold")
        list(REMOVE_ITEM own ${apart_ed})
        list(APPEND kind_libs ${name}_editors_not_terramold)
      endif()
    endif()
    if(apart AND NOT p STREQUAL "Terramold")
      list(REMOVE_ITEM own ${apart})
      list(APPEND kind_libs ${name}_not_terramold)
    endif()
    if(kind_libs)
      set_property(GLOBAL APPEND PROPERTY SV_LIBS_${p} ${kind_libs})
    endif()
    if(own)
      add_library(${name}_${p} STATIC ${own})
      sv_library_pch(${name}_${p})
      target_compile_definitions(${name}_${p} PRIVATE SV_PROGRAM=${SV_KIND_${p}})
      target_link_libraries(${name}_${p} PUBLIC ${A_LIBS})
      set_property(GLOBAL APPEND PROPERTY SV_LIBS_${p} ${name}_${p})
    endif()
    if(common)
      set_property(GLOBAL APPEND PROPERTY SV_LIBS_${p} ${name})
    endif()
  endforeach()
endfunction()

# sv_kind_library(<lib> <kind> <files> <libs>): one build of <files> shared by the
# programs of a kind.
function(sv_kind_library lib kind files libs)
  add_library(${lib} STATIC ${files})
  sv_library_pch(${lib})
  target_compile_definitions(${lib} PRIVATE SV_PROGRAM=${SV_KIND_${kind}})
  target_link_libraries(${lib} PUBLIC ${libs})
endfunction()

# sv_callbacks_library(<prog> <file>...): the program's APPLICATION_ callbacks
# and entry point, kept apart so that tests can supply their own.
function(sv_callbacks_library prog)
  add_library(${prog}_callbacks STATIC ${ARGN})
  target_compile_definitions(${prog}_callbacks PRIVATE SV_PROGRAM=${SV_KIND_${prog}})
endfunction()

# sv_link_program(<target> <prog> [NO_CALLBACKS]): links every library of the program.
# The libraries call each other both ways (the shell calls the program's callbacks),
# so they are linked as one group.
function(sv_link_program target prog)
  cmake_parse_arguments(A "NO_CALLBACKS" "" "" ${ARGN})
  get_property(libs GLOBAL PROPERTY SV_LIBS_${prog})
  if(NOT A_NO_CALLBACKS)
    list(APPEND libs ${prog}_callbacks)
  endif()
  list(REMOVE_DUPLICATES libs)
  string(JOIN "," group ${libs})
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${group}>"
    PkgConfig::SDL2 OpenGL::GL PNG::PNG ZLIB::ZLIB Threads::Threads ${CMAKE_DL_LIBS})
  target_compile_definitions(${target} PRIVATE SV_PROGRAM=${SV_KIND_${prog}})
endfunction()

# sv_program(<prog> <main.cpp>): a program in the application folder.
function(sv_program prog main)
  add_executable(${prog} ${main})
  sv_link_program(${prog} ${prog})
  set_target_properties(${prog} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SV_APP_DIR})
  add_dependencies(${prog} sv_app_data)
endfunction()

# sv_profile_guided(<library>): under SV_PGO, the library is built to count its own
# branches and calls (generate), or optimised from the counts of a training flight and
# across its files at link time (use). The counts name each object by its path below
# the build folder, so a training build elsewhere serves this one. Only the ordering
# and inlining of the code change: the arithmetic stays the plain build's.
function(sv_profile_guided lib)
  set(where "-fprofile-dir=${SV_PGO_DIR}" "-fprofile-prefix-path=${CMAKE_BINARY_DIR}")
  if(SV_PGO STREQUAL "generate")
    target_compile_options(${lib} PRIVATE -fprofile-generate -fprofile-update=single ${where})
    target_link_options(${lib} INTERFACE -fprofile-generate)
  elseif(SV_PGO STREQUAL "use")
    # Code the flight did not run keeps the plain optimisation; the C library's
    # functions are called through their table entries, without the extra jump.
    target_compile_options(${lib} PRIVATE -fprofile-use -fprofile-partial-training -Wno-missing-profile
                           -Wno-error=coverage-mismatch ${where}
                           -flto=auto -fno-plt)
    target_link_options(${lib} INTERFACE -flto=auto)
  elseif(NOT SV_PGO STREQUAL "")
    message(FATAL_ERROR "SV_PGO is generate, use or empty, not '${SV_PGO}'")
  endif()
endfunction()

# Test code (tests, fuzz targets and their support) builds with the optimisations that
# keep it quick to compile; the code under test keeps the build's own. Most of a cold
# build went to the test sources. At -Og the compiler knows less of a value's range and
# takes the tests' own labels for possible truncations.
set(SV_TEST_OPT -Og $<$<CXX_COMPILER_ID:GNU>:-Wno-format-truncation>)
# In the sanitised build only the code under test is instrumented: the checks are for
# it, and instrumenting the test sources too doubled their compile time, over half of
# a cold build. They still link the sanitisers' runtime, which checks every call into it.
if(SV_SANITIZE)
  list(APPEND SV_TEST_OPT -fno-sanitize=all)
endif()

# sv_test_support(<out> <prog> <file>): the object library of a support source (a fixture,
# a recorder, a callback set) built for <prog>. Support sources serve many test programs
# and build once per program, not once per test program.
# Support sources that include nothing of one program's own (no shell/program_kind.h)
# build once for all the programs; listing one that does fails its compile.
set(SV_TEST_SUPPORT_ONCE tests/shell/app_fixture.cpp tests/shell/case_main.cpp tests/shell/input_callbacks.cpp
    tests/graphics2d/btn_test_input.cpp tests/graphics2d/alert_test_log.cpp tests/aircraft/acf_fixture.cpp
    tests/aircraft/airfoil_fixture.cpp tests/scene/gl_feedback.cpp tests/world/env_fixture.cpp)
function(sv_test_support out prog src)
  get_filename_component(abs ${src} ABSOLUTE)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${abs})
  string(MAKE_C_IDENTIFIER "${rel}" id)
  set(kind SV_PROGRAM=${SV_KIND_${prog}})
  if(rel IN_LIST SV_TEST_SUPPORT_ONCE)
    set(kind "")
    set(prog any)
  endif()
  set(t sv_support_${prog}_${id})
  if(NOT TARGET ${t})
    add_library(${t} OBJECT ${abs})
    set(libs_of ${prog})
    if(prog STREQUAL "any")
      set(libs_of Skyvale)   # for the outside libraries' headers only
    endif()
    get_property(libs GLOBAL PROPERTY SV_LIBS_${libs_of})
    target_link_libraries(${t} PRIVATE ${libs} PkgConfig::SDL2 OpenGL::GL PNG::PNG ZLIB::ZLIB)
    if(TARGET GTest::gtest)
      target_link_libraries(${t} PRIVATE GTest::gtest)
    endif()
    target_compile_options(${t} PRIVATE ${SV_TEST_OPT})
    if(COMMAND sv_test_pch_for)
      sv_test_pch_for(${t})
    endif()
    target_compile_definitions(${t} PRIVATE ${kind}
      SV_APP_DIR="${SV_APP_DIR}" SV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  endif()
  set(${out} ${t} PARENT_SCOPE)
endfunction()
