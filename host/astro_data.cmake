# Astronomy, data services, the planets object, the clock, settings, images
# and the module loader.
target_sources(vemar_host_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/astro_time.cpp
  ${CMAKE_CURRENT_LIST_DIR}/astro_frames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/astro_horizontal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/astro_bodies.cpp
  ${CMAKE_CURRENT_LIST_DIR}/astro_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/services_astro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/astro_observer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/planets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/services_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/module_loader.cpp)
