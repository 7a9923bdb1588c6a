# Values that must equal the devices' own. The defaults are placeholders.
set(VELORAK_SCRAMBLE_SIGNS "1,-1,1,-1,1,-1,1,-1,1"
    CACHE STRING "Descrambling of login names: by position modulo 9, whether the position is added or subtracted")
set(VELORAK_SCRAMBLE_OFFSETS "1,2,3,4,5,6,7,8,9"
    CACHE STRING "Descrambling of login names: by position modulo 9, the constant that is added")

configure_file(base/build_settings.h.in generated/base/build_settings.h @ONLY)
target_include_directories(velorak_objects PUBLIC ${PROJECT_BINARY_DIR}/generated)
