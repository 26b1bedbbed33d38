# vemar_add_module(NAME CORE_TARGET ENTRY_SOURCE)
# Builds the plug-in NAME.so from the object library CORE_TARGET (every
# source of the module but its entry points) and ENTRY_SOURCE (Init_Class
# and Delete_Class). All of it is compiled with hidden visibility, so that
# only the two entry points are exported.
#
# NAME_objs: ENTRY_SOURCE's object library, whose users get CORE_TARGET's
# objects too: the whole module, which the module's tests link. CORE_TARGET
# alone is for linking two modules into one program: their entry points
# have the same C names.
function(vemar_add_module name core entry_source)
  set(objects ${name}_objs)
  add_library(${objects} OBJECT ${entry_source})
  target_link_libraries(${objects} PUBLIC ${core} $<TARGET_OBJECTS:${core}>)
  set_target_properties(${core} ${objects} PROPERTIES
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
