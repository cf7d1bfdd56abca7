# A program is declared once, in its own folder:
#
#   ajouter_programme(nom LOGIQUE sources... MAIN source [LIENS cibles...]
#                     EXEMPLES entrées...)
#   ajouter_programme(nom OUTIL LOGIQUE ... MAIN ... [LIENS ...])
#
# makes the library nom_logique (the program's functions and its run, which
# the tests link), the executable nom in bin/, and its installation; and
# records the name and the sample inputs. The demo, the process tests, the
# installed-package check and the fuzz harness list read that record, so
# none of them keeps a list of its own. A sample is a printf format, written
# as a bracket argument so that CMake leaves its escapes alone: [[352\n]].
# An OUTIL works on its arguments rather than on an exercise's input: it is
# built and installed the same way, and recorded apart (no samples, no
# harness, no row in the exercises' process tables).
include(GNUInstallDirs)

# A fully static program starts faster than one that loads the shared C and
# C++ runtimes; the builds that users run (release, bench) are static.
option(PROGRAMMES_STATIQUES "Link the programs fully statically" OFF)

function(ajouter_programme nom)
  cmake_parse_arguments(P "OUTIL" "MAIN" "LOGIQUE;LIENS;EXEMPLES" ${ARGN})
  if(NOT P_LOGIQUE OR NOT P_MAIN OR (NOT P_OUTIL AND NOT P_EXEMPLES))
    message(FATAL_ERROR "ajouter_programme(${nom}): LOGIQUE, MAIN and EXEMPLES are needed")
  endif()
  add_library(${nom}_logique STATIC ${P_LOGIQUE})
  target_link_libraries(${nom}_logique PUBLIC commun ${P_LIENS})
  add_executable(${nom} ${P_MAIN})
  target_link_libraries(${nom} PRIVATE ${nom}_logique)
  set_target_properties(${nom} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  if(PROGRAMMES_STATIQUES)
    target_link_options(${nom} PRIVATE -static)
  endif()
  install(TARGETS ${nom} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(P_OUTIL)
    set_property(GLOBAL APPEND PROPERTY EXERCICES_OUTILS ${nom})
  else()
    set_property(GLOBAL APPEND PROPERTY EXERCICES_PROGRAMMES ${nom})
    set_property(GLOBAL PROPERTY EXERCICES_EXEMPLES_${nom} "${P_EXEMPLES}")
  endif()
endfunction()

# The names recorded so far, in the order of declaration.
function(programmes_enregistres variable)
  get_property(noms GLOBAL PROPERTY EXERCICES_PROGRAMMES)
  set(${variable} ${noms} PARENT_SCOPE)
endfunction()

function(outils_enregistres variable)
  get_property(noms GLOBAL PROPERTY EXERCICES_OUTILS)
  set(${variable} ${noms} PARENT_SCOPE)
endfunction()

# The sample inputs of one program.
function(exemples_du_programme nom variable)
  get_property(exemples GLOBAL PROPERTY EXERCICES_EXEMPLES_${nom})
  set(${variable} "${exemples}" PARENT_SCOPE)
endfunction()
