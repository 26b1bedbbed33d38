# The view object and the drawing services: cameras and projections, lights,
# drawing-state brackets, depth slices, feedback tokens, panorama bands.
target_sources(vemar_host_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/view_matrix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lights.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawing_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/depth_range.cpp
  ${CMAKE_CURRENT_LIST_DIR}/feedback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panorama_band.cpp
  ${CMAKE_CURRENT_LIST_DIR}/services_gl.cpp)
