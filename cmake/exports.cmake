# Turns exports.txt into the linker's version script, so that nothing else can clash with a host's symbols.
set(export_list ${CMAKE_CURRENT_LIST_DIR}/exports.txt)
set(version_script ${PROJECT_BINARY_DIR}/exports.map)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${export_list})

set(symbols "")
file(STRINGS ${export_list} rows REGEX "^C")
foreach(row IN LISTS rows)
    string(REGEX REPLACE "^[C+]+ +" "" name "${row}")
    if(row MATCHES "^C\\+\\+")
        string(LENGTH ${name} length)
        set(name "_Z${length}${name}*")
    endif()
    string(APPEND symbols "    ${name};\n")
endforeach()
file(CONFIGURE OUTPUT ${version_script} CONTENT "{\nglobal:\n${symbols}local:\n    *;\n};\n")

target_link_options(VELORAKSDK PRIVATE LINKER:--version-script=${version_script})
set_property(TARGET VELORAKSDK APPEND PROPERTY LINK_DEPENDS ${version_script})
