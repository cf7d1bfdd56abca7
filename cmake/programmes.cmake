# A program is declared once, in its own folder:
#
#   ajouter_programme(nom LOGIQUE sources... MAIN source [LIENS cibles...]
#                     EXEMPLES entrées...
#                     GENERATEUR fonction EN_TETES nom.hpp exemples.hpp)
#   ajouter_programme(nom OUTIL LOGIQUE ... MAIN ... [LIENS ...])
#
# makes the library nom_logique (the program's functions and its run, which
# the tests link), the executable nom in bin/, and its installation; and
# records the name and the sample inputs. The demo, the process tests, the
# installed-package check and the fuzz harness list read that record, so
# none of them keeps a list of its own. A sample is a printf format, written
# as a bracket argument so that CMake leaves its escapes alone: [[352\n]].
# GENERATEUR and EN_TETES are its comparer entry: the generator of its
# trials (declared in comparer/generateurs.hpp) and the headers of its run
# and then of its worked examples, from which comparer's table of models
# and the process tests' table of examples are made.
# Every program is declared before anything reads the record (the root
# CMakeLists.txt adds its folder before comparer/, the first reader), and verifier_le_registre(),
# at the end of the root CMakeLists.txt, refuses one that lacks a piece.
# An OUTIL works on its arguments rather than on an exercise's input: it is
# built and installed the same way, and recorded apart (no samples, no
# harness, no row in the exercises' process tables).
include(GNUInstallDirs)

# A fully static program starts faster than one that loads the shared C and
# C++ runtimes; the builds that users run (release, bench) are static.
option(PROGRAMMES_STATIQUES "Link the programs fully statically" OFF)

function(ajouter_programme nom)
  cmake_parse_arguments(P "OUTIL" "MAIN;GENERATEUR" "LOGIQUE;LIENS;EXEMPLES;EN_TETES" ${ARGN})
  if(NOT P_LOGIQUE OR NOT P_MAIN OR (NOT P_OUTIL AND NOT P_EXEMPLES))
    message(FATAL_ERROR "ajouter_programme(${nom}): LOGIQUE, MAIN and EXEMPLES are needed")
  endif()
  file(RELATIVE_PATH dossier ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  get_property(lu GLOBAL PROPERTY EXERCICES_REGISTRE_LU)
  if(lu AND NOT P_OUTIL)
    message(FATAL_ERROR "ajouter_programme(${nom}) comes after ${lu}/ read the program "
      "record: in CMakeLists.txt, put add_subdirectory(${dossier}) before "
      "add_subdirectory(${lu})")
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
    set_property(GLOBAL PROPERTY EXERCICES_DOSSIER_${nom} ${dossier})
    set_property(GLOBAL PROPERTY EXERCICES_GENERATEUR_${nom} "${P_GENERATEUR}")
    list(TRANSFORM P_EN_TETES PREPEND ${dossier}/)
    set_property(GLOBAL PROPERTY EXERCICES_EN_TETES_${nom} "${P_EN_TETES}")
  endif()
endfunction()

# The names recorded so far, in the order of declaration. Reading them
# closes the record to programs: one declared later would be missed here.
function(programmes_enregistres variable)
  get_property(lu GLOBAL PROPERTY EXERCICES_REGISTRE_LU)
  if(NOT lu)
    file(RELATIVE_PATH ici ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL PROPERTY EXERCICES_REGISTRE_LU ${ici})
  endif()
  get_property(noms GLOBAL PROPERTY EXERCICES_PROGRAMMES)
  set(${variable} ${noms} PARENT_SCOPE)
endfunction()

# The folders of the programs, each once, in the order of declaration.
function(dossiers_des_programmes variable)
  programmes_enregistres(noms)
  set(dossiers "")
  foreach(nom IN LISTS noms)
    get_property(dossier GLOBAL PROPERTY EXERCICES_DOSSIER_${nom})
    list(APPEND dossiers ${dossier})
  endforeach()
  list(REMOVE_DUPLICATES dossiers)
  set(${variable} ${dossiers} PARENT_SCOPE)
endfunction()

# Writes a C++ header of every recorded program's name, first sample and
# table of worked examples (PROGRAMMES_ENREGISTRES), for the code that runs
# them all, and links cible to their libraries.
function(ecrire_les_programmes_enregistres cible fichier)
  programmes_enregistres(programmes)
  set(entrees "")
  set(inclusions "")
  foreach(programme IN LISTS programmes)
    exemples_du_programme(${programme} exemples)
    list(GET exemples 0 exemple)
    string(REPLACE "\"" "\\\"" exemple "${exemple}")
    string(APPEND entrees
      "    {\"${programme}\", \"${exemple}\", ${programme}::exemples},\n")
    entree_comparer(${programme} generateur en_tetes)
    list(GET en_tetes -1 en_tete_exemples)
    string(APPEND inclusions "#include \"${en_tete_exemples}\"\n")
    target_link_libraries(${cible} PRIVATE ${programme}_logique)
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/programmes_enregistres.hpp.in ${fichier} @ONLY)
  get_filename_component(dossier ${fichier} DIRECTORY)
  target_include_directories(${cible} PRIVATE ${dossier})
endfunction()

# A program's comparer entry: its generator and its headers.
function(entree_comparer nom generateur en_tetes)
  get_property(g GLOBAL PROPERTY EXERCICES_GENERATEUR_${nom})
  get_property(e GLOBAL PROPERTY EXERCICES_EN_TETES_${nom})
  set(${generateur} "${g}" PARENT_SCOPE)
  set(${en_tetes} "${e}" PARENT_SCOPE)
endfunction()

# Every piece that a program needs, or an error that names the missing one
# and the file to add it to: its tests, its fuzz harness, its comparer entry
# (and its generator's declaration), its README section.
function(verifier_le_registre)
  programmes_enregistres(programmes)
  file(READ ${PROJECT_SOURCE_DIR}/fuzz/CMakeLists.txt harnais)
  file(READ ${PROJECT_SOURCE_DIR}/comparer/generateurs.hpp generateurs)
  file(READ ${PROJECT_SOURCE_DIR}/README.md lisezmoi)
  foreach(nom IN LISTS programmes)
    get_property(dossier GLOBAL PROPERTY EXERCICES_DOSSIER_${nom})
    entree_comparer(${nom} generateur en_tetes)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/tests/${dossier}/CMakeLists.txt)
      message(FATAL_ERROR "${nom} has no tests: add tests/${dossier}/CMakeLists.txt")
    endif()
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/fuzz/${nom}_fuzz.cpp
       OR NOT harnais MATCHES "\najouter_harnais\\(${nom} ")
      message(FATAL_ERROR "${nom} has no fuzz harness: add fuzz/${nom}_fuzz.cpp, "
        "fuzz/corpus/${nom}/ and ajouter_harnais(${nom} ...) in fuzz/CMakeLists.txt")
    endif()
    if(NOT generateur OR NOT en_tetes)
      message(FATAL_ERROR "${nom} has no comparer entry: give its ajouter_programme in "
        "${dossier}/CMakeLists.txt GENERATEUR and EN_TETES")
    endif()
    if(NOT generateurs MATCHES "std::string ${generateur}\\(Hasard& h, std::size_t t\\);")
      message(FATAL_ERROR "${nom}: its generator ${generateur} is not declared: add "
        "std::string ${generateur}(Hasard& h, std::size_t t); to comparer/generateurs.hpp")
    endif()
    if(NOT lisezmoi MATCHES "\n## ${nom}\n")
      message(FATAL_ERROR "${nom} has no README section: add a heading \"## ${nom}\" "
        "to README.md")
    endif()
  endforeach()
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
