# Routines that have replaced their stand-ins, seen by tests through linker wrappers
# (tests/panel/gauges/call_wraps.h).
# The pass tests link landed_calls.cpp: each call of the pass reported once, as its
# stand-in did.
set(pan_landed_src ${CMAKE_CURRENT_LIST_DIR}/landed_calls.cpp ${CMAKE_CURRENT_LIST_DIR}/landed_radio_calls.cpp)
set(pan_landed_syms _Z10update_rheffi _Z12update_econsi _Z12update_flapsv _Z12update_trimsii _Z13update_rocketiif
    _Z20plot_solid_0_10_vertfffiiii _Z14update_eng_asii _Z15update_mini_engi
    _Z10update_HSIv _Z10update_VORi _Z14update_RMI_ADFv _Z10update_GPSi
    _Z18update_NAV_COM_ADFiiiiii _Z17update_audiopanelv _Z14update_markersv _Z12update_XPNDRi _Z10update_FMSv
    _Z19update_EFIS_elementv)
function(pan_landed_wraps target)
  foreach(sym ${pan_landed_syms})
    target_link_options(${target} PRIVATE -Wl,--wrap=${sym})
  endforeach()
endfunction()
# The autopilot panel, annunciators and the fuel, temperature, cabin and water gauges.
list(APPEND pan_landed_src ${CMAKE_CURRENT_LIST_DIR}/landed_ap_calls.cpp)
list(APPEND pan_landed_syms _Z11update_ottov _Z11update_fuelPi _Z13update_thermov _Z18update_cabin_pressv
     _Z17update_water_quanv _Z18update_annunciatori)
# Tests of one instrument link sub_calls.cpp: its every call of the knobs, tapes and
# counters reported.
set(pan_sub_src ${CMAKE_CURRENT_LIST_DIR}/sub_calls.cpp)
set(pan_sub_syms _Z10update_rheffi _Z20plot_solid_0_10_vertfffiiii _Z20plot_solid_tape_horzfffiii
    _Z20plot_solid_tape_vertfffii)
function(pan_sub_wraps target)
  foreach(sym ${pan_sub_syms})
    target_link_options(${target} PRIVATE -Wl,--wrap=${sym})
  endforeach()
endfunction()
# The clocks, timers and the small flight and systems gauges.
list(APPEND pan_landed_src ${CMAKE_CURRENT_LIST_DIR}/landed_clock_calls.cpp)
list(APPEND pan_landed_syms _Z12update_clockv _Z16update_HM_chronov _Z12update_timerv _Z13update_Gmeterv _Z17update_stormscopev _Z13update_radaltv _Z16update_totenergyv _Z14update_suctionv _Z12update_stallv _Z20update_baro_pressdigv _Z10update_AOAv _Z19update_dme_dig_dispv)
# The ECAM's displays and page buttons.
list(APPEND pan_landed_src ${CMAKE_CURRENT_LIST_DIR}/landed_ecam_calls.cpp)
list(APPEND pan_landed_syms _Z19update_ECAM_displayv _Z16update_ECAM_modev)
# The moving maps and their layer buttons.
list(APPEND pan_landed_src ${CMAKE_CURRENT_LIST_DIR}/landed_map_calls.cpp)
list(APPEND pan_landed_syms _Z15update_EFIS_mapv _Z16update_EFIS_modev)
# The orbiter's entry displays.
list(APPEND pan_landed_src ${CMAKE_CURRENT_LIST_DIR}/landed_orbiter_calls.cpp)
list(APPEND pan_landed_syms _Z15update_orb_vertv _Z15update_orb_horzv _Z15update_orb_primv)
