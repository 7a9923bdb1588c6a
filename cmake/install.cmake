include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set_target_properties(VELORAKSDK PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
install(TARGETS VELORAKSDK EXPORT VELORAKSDK INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/ TYPE INCLUDE)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/VELORAKSDK)
install(EXPORT VELORAKSDK NAMESPACE VELORAKSDK:: FILE VELORAKSDKConfig.cmake DESTINATION ${package_dir})
write_basic_package_version_file(VELORAKSDKConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VELORAKSDKConfigVersion.cmake DESTINATION ${package_dir})

# Relative to the file itself, so that it is also right after "cmake --install --prefix".
file(RELATIVE_PATH include_from_pkgconfig ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/VELORAKSDK.pc.in VELORAKSDK.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/VELORAKSDK.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
