# The legacy panel's own instruments heard at the part, font and line routines.
set(old_drawn_src ${CMAKE_CURRENT_LIST_DIR}/drawn_calls.cpp)
set(old_drawn_syms _Z19OLD_plot_INS_needlefffi _Z19OLD_plot_INS_handleffi _Z14OLD_OGL_numberifffiiii
    _Z14OLD_OGL_stringiffPKcfi _Z8OGL_lineifffff _Z25OLD_plot_solid_tape_groupfffi)
function(old_drawn_wraps target)
  foreach(sym ${old_drawn_syms})
    target_link_options(${target} PRIVATE -Wl,--wrap=${sym})
  endforeach()
endfunction()
