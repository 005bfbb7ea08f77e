# The library, what it stands on, the headers that a host compiles against, and the CMake package "Plotra".
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(header_folder ${CMAKE_INSTALL_INCLUDEDIR}/Plotra)
set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/Plotra)

set_target_properties(plotra QvCore plotra_platform PROPERTIES INSTALL_RPATH $ORIGIN)
set_target_properties(quor_object PROPERTIES EXPORT_NAME hosting)
target_compile_features(plotra_interfaces INTERFACE cxx_std_20)

install(TARGETS plotra quor_object QvCore plotra_interfaces plotra_platform EXPORT Plotra INCLUDES DESTINATION ${header_folder})
install(DIRECTORY include/plotra libs/qvcore platform DESTINATION ${header_folder} FILES_MATCHING PATTERN *.h)
install(EXPORT Plotra FILE PlotraConfig.cmake NAMESPACE Plotra:: DESTINATION ${package_folder})

write_basic_package_version_file(PlotraConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/PlotraConfigVersion.cmake DESTINATION ${package_folder})
