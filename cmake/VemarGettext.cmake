# vemar_add_catalogues(DOMAIN PODIR)
# Compiles PODIR/<lang>.po for every language in PODIR/LINGUAS with
# `msgfmt --check` into <data>/locale/<lang>/LC_MESSAGES/DOMAIN.mo in the
# build tree, and installs them under the installed data directory.
function(vemar_add_catalogues domain podir)
  file(STRINGS ${podir}/LINGUAS linguas REGEX "^[^#]")
  string(REPLACE " " ";" linguas "${linguas}")
  set(outputs)
  foreach(lang IN LISTS linguas)
    if(lang STREQUAL "")
      continue()
    endif()
    set(mo ${VEMAR_DATA_BUILD_DIR}/locale/${lang}/LC_MESSAGES/${domain}.mo)
    add_custom_command(OUTPUT ${mo}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VEMAR_DATA_BUILD_DIR}/locale/${lang}/LC_MESSAGES
      COMMAND ${MSGFMT} --check -o ${mo} ${podir}/${lang}.po
      DEPENDS ${podir}/${lang}.po
      COMMENT "Compiling ${domain} catalogue for ${lang}")
    list(APPEND outputs ${mo})
    install(FILES ${mo} DESTINATION ${VEMAR_DATA_INSTALL_DIR}/locale/${lang}/LC_MESSAGES)
  endforeach()
  add_custom_target(${domain}_catalogues ALL DEPENDS ${outputs})
endfunction()
