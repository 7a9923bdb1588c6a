# Runs SOAPCPP2 on SCHEMA and leaves the discovery modules in FOLDER. A script, run by discovery.cmake.
#
# envC holds every serializer, not only the header's. The runtime checks a multi-reference by type number, and
# modules that were generated apart would number their types apart: a sender could pass one off as another.
cmake_minimum_required(VERSION 3.25)

set(stock ${FOLDER}/stock)
file(MAKE_DIRECTORY ${stock})
# SOAP 1.2, dispatch by action too, null members left out, and no WSDL, samples or wrapper files.
execute_process(COMMAND ${SOAPCPP2} -2 -a -z2 -n -pdiscovery -w -x -L -d${stock} ${SCHEMA}
                OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE failed)
if(failed OR report MATCHES "WARNING|ERROR")
    message(FATAL_ERROR "${report}")
endif()

file(READ ${GSOAP_HEADER} runtime)
string(REGEX MATCHALL "soap_[A-Za-z0-9_]+" runtime_names "${runtime}")
list(REMOVE_DUPLICATES runtime_names)

# Stops the build when another version of the generator writes something else.
function(amend pattern replacement)
    if(NOT code MATCHES "${pattern}")
        message(FATAL_ERROR "The generated code lacks ${pattern}")
    endif()
    string(REGEX REPLACE "${pattern}" "${replacement}" code "${code}")
    set(code "${code}" PARENT_SCOPE)
endfunction()

# Gives our prefix to every name but the runtime's own.
function(save name)
    string(REGEX REPLACE "([^A-Za-z0-9_])soap_" "\\1soap2kvr_" code "${code}")
    foreach(own IN LISTS runtime_names)
        string(REGEX REPLACE "^soap_" "soap2kvr_" renamed ${own})
        string(FIND "${code}" ${renamed} position)
        if(position GREATER_EQUAL 0)
            string(REGEX REPLACE "${renamed}([^A-Za-z0-9_])" "${own}\\1" code "${code}")
        endif()
    endforeach()
    file(WRITE ${FOLDER}/${name} "${code}")
endfunction()

foreach(header discoveryStub.h discoveryH.h)
    file(READ ${stock}/${header} code)
    save(${header})
endforeach()

file(READ ${stock}/discoveryC.cpp code)
# An xsi:type on one of our records must name that record's type.
amend("( soap_in_tns__[^\n]*\n{\n[^(]*[(]soap_element_begin_in[(]soap, tag, 0, )NULL" "\\1type")
# A schema gives a member one name, and devices send AppSequence under any prefix.
amend("(soap_in_PointerTotns__AppSequenceType[(]soap, )(\"wsd-AppSequence\")(, &a->[^)]*[)])"
      "\\1\\2\\3 || (soap->error == SOAP_TAG_MISMATCH && \\1\":AppSequence\"\\3)")
save(envC.cpp)

file(READ ${stock}/discoveryClient.cpp code)
# Another message than the one awaited is not a success.
amend("(soap->level == 2[)]\n\t*soap->error = )SOAP_OK" "\\1SOAP_NO_METHOD")
save(discoveryClientLib.cpp)

file(READ ${stock}/discoveryServer.cpp code)
# The stock serve loop answers with faults; ours is in DiscoveryO_dispatch.cpp.
amend("extern[^\n]* discovery_serve[(].*(#ifndef WITH_NOSERVEREQUEST)" "\\1")
# An unknown action is refused, whatever the body holds.
amend("(\t}\n\t[(]void[)]soap_peek_element)" "\t\treturn soap->error = SOAP_NO_METHOD;\n\\1")
save(discoveryServerLib.cpp)
