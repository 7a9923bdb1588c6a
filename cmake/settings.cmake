# Values that must equal the devices' own. The defaults are placeholders.
set(VELORAK_SCRAMBLE_SIGNS "1,-1,1,-1,1,-1,1,-1,1"
    CACHE STRING "Descrambling of login names: by position modulo 9, whether the position is added or subtracted")
set(VELORAK_SCRAMBLE_OFFSETS "1,2,3,4,5,6,7,8,9"
    CACHE STRING "Descrambling of login names: by position modulo 9, the constant that is added")

set(VELORAK_AUTHCODE_KEY "0x5A" CACHE STRING "Authentication code of an address change: the key's first value")
set(VELORAK_AUTHCODE_FACTOR "1" CACHE STRING "Authentication code: four bits become a character, times this")
set(VELORAK_AUTHCODE_OFFSET "65" CACHE STRING "Authentication code: and plus this")
set(VELORAK_AUTHCODE_EMPTY "PLACEHOLDER0" CACHE STRING "Authentication code: the 12 characters for no password")

configure_file(base/build_settings.h.in generated/base/build_settings.h @ONLY)
target_include_directories(velorak_objects PUBLIC ${PROJECT_BINARY_DIR}/generated)
