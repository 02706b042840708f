# The instruments that have replaced their stand-ins: tests that count the panel pass's
# calls link landed_calls.cpp and send the pass's calls of these through its wrappers.
set(pan_landed_src ${CMAKE_CURRENT_LIST_DIR}/landed_calls.cpp ${CMAKE_CURRENT_LIST_DIR}/landed_radio_calls.cpp)
set(pan_landed_syms _Z10update_rheffi _Z12update_econsi _Z12update_flapsv _Z12update_trimsii _Z13update_rocketiif
    _Z20plot_solid_0_10_vertfffiiii
    _Z18update_NAV_COM_ADFiiiiii _Z17update_audiopanelv _Z14update_markersv _Z12update_XPNDRi)
function(pan_landed_wraps target)
  foreach(sym ${pan_landed_syms})
    target_link_options(${target} PRIVATE -Wl,--wrap=${sym})
  endforeach()
endfunction()
