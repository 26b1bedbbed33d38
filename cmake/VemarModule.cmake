# vemar_add_module(NAME OBJECTS_TARGET)
# Builds the plug-in NAME.so from an object library whose sources are compiled
# with hidden visibility, so that only Init_Class and Delete_Class are
# exported. The object library is also what the module's tests link.
function(vemar_add_module name objects)
  set_target_properties(${objects} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  add_library(${name} MODULE $<TARGET_OBJECTS:${objects}>)
  target_link_libraries(${name} PRIVATE ${objects})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${VEMAR_PLUGIN_BUILD_DIR})
  # A missing symbol fails the link, not the load.
  target_link_options(${name} PRIVATE -Wl,-z,defs)
  install(TARGETS ${name} LIBRARY DESTINATION ${VEMAR_PLUGIN_INSTALL_DIR})
endfunction()
