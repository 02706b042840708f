# The legacy panel's switches, levers, flaps and trims and the clear tape, seen by the
# loop and pass tests through linker wrappers (tests/panel/gauges/call_wraps.h): each call
# reported once, as its stand-in did.
set(old_landed_src ${CMAKE_CURRENT_LIST_DIR}/landed_calls.cpp)
set(old_landed_syms _Z19OLD_update_dashboolii _Z14OLD_update_rhev _Z16OLD_update_econsii _Z16OLD_update_flapsv
    _Z16OLD_update_trimsii _Z19OLD_plot_clear_tapeiifffffffifiii)
# the radio heads, audio panel and autopilot panel
list(APPEND old_landed_syms _Z20OLD_update_navcomadfiiiii _Z25OLD_update_rad_audiopanelv _Z15OLD_update_ottov)
# the ECAM display and its page buttons
list(APPEND old_landed_syms _Z23OLD_update_ECAM_displayv _Z20OLD_update_ECAM_modev)
# the airspeed, altitude and attitude instruments
list(APPEND old_landed_syms _Z19OLD_update_airspeedv _Z19OLD_update_altitudev _Z19OLD_update_arthorizv)
# the heading and radio instruments
list(APPEND old_landed_syms _Z17OLD_update_DG_HSIv _Z22OLD_update_heading_bugv _Z17OLD_update_VOR_GSi
     _Z18OLD_update_RMI_ADFv)
# the moving maps, the EFIS option panel and the EFIS elements
list(APPEND old_landed_syms _Z19OLD_update_EFIS_mapv _Z20OLD_update_EFIS_modev _Z23OLD_update_EFIS_elementv)
# the GPS, DME and transponder heads
list(APPEND old_landed_syms _Z14OLD_update_GPSi _Z14OLD_update_DMEv _Z16OLD_update_xpndri)
# the annunciator lamps and buttons
list(APPEND old_landed_syms _Z22OLD_update_annunciatori)
# the single-value gauges
list(APPEND old_landed_syms _Z14OLD_update_AOAv _Z17OLD_update_rocketiif _Z22OLD_update_cabin_pressv
     _Z21OLD_update_water_quanv _Z25OLD_update_but_knots_machi)
# the orbiter displays
list(APPEND old_landed_syms _Z19OLD_update_orb_primv _Z19OLD_update_orb_horzv _Z19OLD_update_orb_vertv)
function(old_landed_wraps target)
  foreach(sym ${old_landed_syms})
    target_link_options(${target} PRIVATE -Wl,--wrap=${sym})
  endforeach()
endfunction()
# the small gauges
list(APPEND old_landed_syms _Z19OLD_update_mini_engi _Z15OLD_update_fuelPi _Z16OLD_update_timerv
     _Z17OLD_update_radaltv _Z17OLD_update_thermov _Z20OLD_update_totenergyv
     _Z21OLD_update_stormscopev)
# the planet globe
list(APPEND old_landed_syms _Z17OLD_update_planetv)
# the FMS units
list(APPEND old_landed_syms _Z14OLD_update_FMSv)
# the highway in the sky and its head-up symbology
list(APPEND old_landed_syms _Z15OLD_update_HITSi _Z17OLD_plot_nrml_hudffffi _Z17OLD_plot_cool_hudi)
