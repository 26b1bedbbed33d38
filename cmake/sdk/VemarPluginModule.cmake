# How a plug-in module is built, for our own modules and for the installed
# SDK's authors alike.
#
# vemar_plugin_module_options(TARGET VERSION_SCRIPT)
#   Makes TARGET (a MODULE library) a plug-in: NAME.so without "lib",
#   hidden visibility, run-time type information on (the host reads it to
#   tell tools from star objects and to know the class), every symbol
#   resolved at link time (-z defs: a missing symbol fails the link, not
#   the load) and only Init_Class and Delete_Class exported, versioned with
#   the contract version (VERSION_SCRIPT).
#
# vemar_add_plugin_module(NAME SOURCES src... [LIBRARIES lib...])
#   A plug-in NAME.so from the sources, linked with the contract and the
#   kit (Vemar::kit, Vemar::plugin) and the given libraries. Defined when
#   this file is read by the installed package (VemarPluginConfig.cmake).
function(vemar_plugin_module_options target version_script)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${target} PRIVATE -frtti)
  target_link_options(${target} PRIVATE -Wl,-z,defs -Wl,--version-script=${version_script})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${version_script})
endfunction()

if(TARGET Vemar::plugin)
  function(vemar_add_plugin_module name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
    add_library(${name} MODULE ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE Vemar::kit Vemar::plugin ${arg_LIBRARIES})
    vemar_plugin_module_options(${name} ${VEMAR_PLUGIN_VERSION_SCRIPT})
  endfunction()
endif()
