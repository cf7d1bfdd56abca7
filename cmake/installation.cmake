# Installs the modules in lib/ with their headers in include/, and a package
# that another project reads with find_package(exercices) before linking
# exercices::suite_lettres and the rest. Each program installs itself in bin/
# (cmake/programmes.cmake).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS suite_lettres liste_double casiers
  EXPORT exercicesCibles
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES lists/suite_lettres.hpp DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/lists)
install(FILES table/liste_double.hpp table/casiers.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/table)

set(DOSSIER_PAQUET ${CMAKE_INSTALL_LIBDIR}/cmake/exercices)
install(EXPORT exercicesCibles NAMESPACE exercices:: DESTINATION ${DOSSIER_PAQUET})
configure_package_config_file(cmake/exercicesConfig.cmake.in
  ${PROJECT_BINARY_DIR}/exercicesConfig.cmake INSTALL_DESTINATION ${DOSSIER_PAQUET})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/exercicesConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/exercicesConfig.cmake
  ${PROJECT_BINARY_DIR}/exercicesConfigVersion.cmake DESTINATION ${DOSSIER_PAQUET})
