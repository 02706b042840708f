# The run's copy of what the cases' application folders share (tests/CMakeLists.txt).
file(REMOVE_RECURSE ${TO})
file(MAKE_DIRECTORY ${TO})
foreach(part Resources Aircraft Airfoils "Custom Scenery" Weapons README.md)
  if(EXISTS ${FROM}/${part})
    file(COPY ${FROM}/${part} DESTINATION ${TO})
  endif()
endforeach()
