# The program vemar-host: its window, views, picking and snapshots live in
# vemar_program_lib (shared with the application tests); main.cpp alone
# makes the executable.
add_library(vemar_program_lib STATIC
  ${CMAKE_CURRENT_LIST_DIR}/options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_modules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/snapshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/moon_info.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sky_colour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sky_dome.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sky_glyphs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sky_grid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sky_solar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sky_sun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_status.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_time_dialog.cpp)
target_link_libraries(vemar_program_lib PUBLIC vemar_host_lib)
# Where an installed program finds its modules and data, relative to its
# install prefix.
target_compile_definitions(vemar_program_lib PRIVATE
  VEMAR_INSTALL_BINDIR="${CMAKE_INSTALL_BINDIR}"
  VEMAR_INSTALL_PLUGIN_DIR="${VEMAR_PLUGIN_INSTALL_DIR}"
  VEMAR_INSTALL_DATA_DIR="${VEMAR_DATA_INSTALL_DIR}/")

add_executable(vemar-host ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(vemar-host PRIVATE vemar_program_lib)
# The modules are built and the pictures drawn whenever the host is, so the
# build tree's host always finds them.
foreach(dep ravoni landscapes vemar_pictures)
  if(TARGET ${dep})
    add_dependencies(vemar-host ${dep})
  endif()
endforeach()
install(TARGETS vemar-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
