# Discovery's SOAP code: gSOAP's runtime, and the modules that its generator makes from our schema.
pkg_check_modules(GSOAP REQUIRED gsoap++)
find_program(SOAPCPP2 soapcpp2 REQUIRED)
find_file(GSOAP_HEADER stdsoap2.h HINTS ${GSOAP_INCLUDEDIR} REQUIRED)
# The runtime calls the header's serializers by fixed names. A shared copy could not see our hidden ones, and
# would take those of a host that uses gSOAP itself.
find_library(GSOAP_ARCHIVE libgsoap++.a HINTS ${GSOAP_LIBDIR} REQUIRED)

set(soap_schema ${PROJECT_SOURCE_DIR}/discovery/discovery.gsoap)
set(soap_script ${CMAKE_CURRENT_LIST_DIR}/discovery_generate.cmake)
set(soap_folder ${PROJECT_BINARY_DIR}/soap)
set(soap_files discoveryStub.h discoveryH.h envC.cpp discoveryClientLib.cpp discoveryServerLib.cpp)
list(TRANSFORM soap_files PREPEND ${soap_folder}/)

add_custom_command(
    OUTPUT ${soap_files}
    COMMAND ${CMAKE_COMMAND} -DSOAPCPP2=${SOAPCPP2} -DGSOAP_HEADER=${GSOAP_HEADER} -DSCHEMA=${soap_schema}
            -DFOLDER=${soap_folder} -P ${soap_script}
    DEPENDS ${soap_schema} ${soap_script} ${SOAPCPP2} ${GSOAP_HEADER}
    COMMENT "Generating the discovery serializers"
    VERBATIM)
set_source_files_properties(${soap_files} PROPERTIES COMPILE_OPTIONS -w)

target_sources(velorak_objects PRIVATE ${soap_files})
target_include_directories(velorak_objects SYSTEM PUBLIC ${soap_folder} ${GSOAP_INCLUDE_DIRS})
target_compile_options(velorak_objects PUBLIC ${GSOAP_CFLAGS_OTHER})
target_link_libraries(velorak_objects PUBLIC ${GSOAP_ARCHIVE})
