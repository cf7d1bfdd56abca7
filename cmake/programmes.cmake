# A program is declared once, in its own folder:
#
#   ajouter_programme(nom LOGIQUE sources... MAIN source [LIENS cibles...]
#                     EXEMPLES entrées...
#                     GENERATEUR fonction EN_TETES nom.hpp exemples.hpp generateur.hpp
#                     [LIGNES_D_UNE_SORTE])
#   ajouter_programme(nom OUTIL LOGIQUE ... MAIN ... [LIENS ...])
#
# makes the library nom_logique (the program's functions and its run, which
# the tests link), the executable nom in bin/, and its installation; and
# records the name and the sample inputs. The demo, the process tests, the
# installed-package check and the fuzz harness list read that record, so
# none of them keeps a list of its own. A sample is a printf format, written
# as a bracket argument so that CMake leaves its escapes alone: [[352\n]].
# GENERATEUR and EN_TETES are its comparer entry: the generator of its
# trials (in the program's folder, generateur.hpp and generateur.cpp) and
# the headers of its run, of its worked examples and of its generator, from
# which comparer's table of models and the process tests' table of
# examples are made. LIGNES_D_UNE_SORTE: every line of its output is of one
# kind, whatever its letters (they come from the input), so that comparer's
# shrinker may change them.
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
  cmake_parse_arguments(P "OUTIL;LIGNES_D_UNE_SORTE" "MAIN;GENERATEUR"
    "LOGIQUE;LIENS;EXEMPLES;EN_TETES" ${ARGN})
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
  set_property(GLOBAL APPEND PROPERTY EXERCICES_DOSSIERS_AJOUTES ${dossier})
  if(P_OUTIL)
    set_property(GLOBAL APPEND PROPERTY EXERCICES_OUTILS ${nom})
  else()
    set_property(GLOBAL APPEND PROPERTY EXERCICES_PROGRAMMES ${nom})
    set_property(GLOBAL PROPERTY EXERCICES_EXEMPLES_${nom} "${P_EXEMPLES}")
    set_property(GLOBAL PROPERTY EXERCICES_DOSSIER_${nom} ${dossier})
    set_property(GLOBAL PROPERTY EXERCICES_GENERATEUR_${nom} "${P_GENERATEUR}")
    set_property(GLOBAL PROPERTY EXERCICES_LIGNES_D_UNE_SORTE_${nom} ${P_LIGNES_D_UNE_SORTE})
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

# Writes a C++ header of every recorded program's name, first sample, run
# and table of worked examples (PROGRAMMES_ENREGISTRES), for the code that runs
# them all, and links cible to their libraries.
function(ecrire_les_programmes_enregistres cible fichier)
  programmes_enregistres(programmes)
  set(entrees "")
  set(inclusions "")
  foreach(programme IN LISTS programmes)
    exemples_du_programme(${programme} exemples)
    list(GET exemples 0 exemple)
    string(REPLACE "\"" "\\\"" exemple "${exemple}")
    string(APPEND entrees "    {\"${programme}\", \"${exemple}\", ${programme}::run, "
      "${programme}::exemples},\n")
    entree_comparer(${programme} generateur en_tetes)
    foreach(en_tete IN LISTS en_tetes)
      string(APPEND inclusions "#include \"${en_tete}\"\n")
    endforeach()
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

# Whether every line of the program's output is of one kind: "true" or
# "false", as C++ reads it.
function(lignes_d_une_sorte nom variable)
  get_property(u GLOBAL PROPERTY EXERCICES_LIGNES_D_UNE_SORTE_${nom})
  if(u)
    set(${variable} true PARENT_SCOPE)
  else()
    set(${variable} false PARENT_SCOPE)
  endif()
endfunction()

# A folder of the tree whose CMakeLists.txt declares a program but that no
# add_subdirectory reached: its program would be left out of everything.
function(verifier_les_dossiers_ajoutes)
  get_property(ajoutes GLOBAL PROPERTY EXERCICES_DOSSIERS_AJOUTES)
  get_property(premier_lecteur GLOBAL PROPERTY EXERCICES_REGISTRE_LU)
  file(GLOB listes RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(liste IN LISTS listes)
    get_filename_component(dossier ${liste} DIRECTORY)
    file(READ ${PROJECT_SOURCE_DIR}/${liste} texte)
    if(texte MATCHES "(^|\n)ajouter_programme\\(" AND NOT dossier IN_LIST ajoutes)
      message(FATAL_ERROR "${liste} declares a program that is not added before "
        "${premier_lecteur}/ reads the record: in "
        "CMakeLists.txt, put add_subdirectory(${dossier}) before "
        "add_subdirectory(${premier_lecteur})")
    endif()
  endforeach()
endfunction()

# The sources of a library and of the libraries of the project it links.
function(sources_de cible variable)
  set(sources "")
  get_target_property(type ${cible} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(propres ${cible} SOURCES)
    get_target_property(dossier ${cible} SOURCE_DIR)
    foreach(source IN LISTS propres)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dossier})
      list(APPEND sources ${source})
    endforeach()
  endif()
  get_target_property(liens ${cible} LINK_LIBRARIES)
  foreach(lien IN LISTS liens)
    if(TARGET ${lien})
      get_target_property(importe ${lien} IMPORTED)
      if(NOT importe)
        sources_de(${lien} autres)
        list(APPEND sources ${autres})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES sources)
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# A digest of the files that the programs' runs are made of and of their
# first samples (entrees): what the first samples were last checked on.
function(empreinte_des_premiers_exemples sources entrees variable)
  set(fichiers ${sources})
  foreach(source IN LISTS sources)
    get_filename_component(dossier ${source} DIRECTORY)
    file(GLOB en_tetes_du_dossier ${dossier}/*.hpp)
    list(APPEND fichiers ${en_tetes_du_dossier})
  endforeach()
  file(GLOB en_tetes_communs ${PROJECT_SOURCE_DIR}/common/*.hpp)
  list(APPEND fichiers ${en_tetes_communs} ${PROJECT_SOURCE_DIR}/cmake/premiers_exemples.cpp.in)
  list(REMOVE_DUPLICATES fichiers)
  set(texte "")
  foreach(fichier IN LISTS fichiers)
    file(SHA256 ${fichier} h)
    string(APPEND texte "${fichier} ${h}\n")
  endforeach()
  string(SHA256 empreinte "${texte}${entrees}")
  set(${variable} ${empreinte} PARENT_SCOPE)
endfunction()

# Writes in dossier a project of one executable, premiers_exemples.cpp, and
# one object library per folder of the sources: the objects of two
# exemples.cpp must not meet.
function(ecrire_le_projet_des_premiers_exemples dossier sources)
  set(bibliotheques "")
  set(dossiers_des_sources "")
  foreach(source IN LISTS sources)
    get_filename_component(d ${source} DIRECTORY)
    list(APPEND dossiers_des_sources ${d})
  endforeach()
  list(REMOVE_DUPLICATES dossiers_des_sources)
  set(n 0)
  foreach(d IN LISTS dossiers_des_sources)
    set(du_dossier "")
    foreach(source IN LISTS sources)
      get_filename_component(dossier_de_la_source ${source} DIRECTORY)
      if(dossier_de_la_source STREQUAL d)
        string(APPEND du_dossier " \"${source}\"")
      endif()
    endforeach()
    string(APPEND bibliotheques "add_library(o${n} OBJECT${du_dossier})\n"
      "target_link_libraries(premiers_exemples PRIVATE o${n})\n")
    math(EXPR n "${n} + 1")
  endforeach()
  file(CONFIGURE OUTPUT ${dossier}/CMakeLists.txt @ONLY CONTENT [=[
cmake_minimum_required(VERSION 3.25)
project(premiers_exemples LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
include_directories("@PROJECT_SOURCE_DIR@")
add_executable(premiers_exemples premiers_exemples.cpp)
@bibliotheques@]=])
endfunction()

# Every program's first sample must be input that it accepts (status 0 or
# 1): the demo shows it and the process tests start from it. The runs are
# compiled into one small program of their own and run here, at configure
# time, again only when a source, a header or a sample changed.
function(verifier_les_premiers_exemples)
  programmes_enregistres(programmes)
  set(sources "")
  set(inclusions "")
  set(entrees "")
  foreach(nom IN LISTS programmes)
    sources_de(${nom}_logique propres)
    list(APPEND sources ${propres})
    entree_comparer(${nom} generateur en_tetes)
    list(GET en_tetes 0 en_tete_run)
    string(APPEND inclusions "#include \"${en_tete_run}\"\n")
    exemples_du_programme(${nom} exemples)
    list(GET exemples 0 exemple)
    string(REPLACE "\"" "\\\"" exemple "${exemple}")
    string(APPEND entrees "    {\"${nom}\", ${nom}::NOM, \"${exemple}\", ${nom}::run},\n")
  endforeach()
  list(REMOVE_DUPLICATES sources)
  empreinte_des_premiers_exemples("${sources}" "${entrees}" empreinte)
  if(empreinte STREQUAL "$CACHE{EXERCICES_PREMIERS_EXEMPLES}")
    return()
  endif()

  set(dossier ${PROJECT_BINARY_DIR}/premiers_exemples)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/premiers_exemples.cpp.in
    ${dossier}/premiers_exemples.cpp @ONLY)
  ecrire_le_projet_des_premiers_exemples(${dossier} "${sources}")
  # A plain build of its own, whatever the preset's sanitizers or fuzzer,
  # made afresh: a build left from the last check would miss a header that
  # changed.
  file(REMOVE_RECURSE ${dossier}/build)
  try_compile(compilation ${dossier}/build ${dossier} premiers_exemples
    CMAKE_FLAGS -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER})
  if(NOT compilation)
    # The build says what does not compile, better than this step can.
    message(STATUS "The first samples could not be checked: the programs do not build yet")
    return()
  endif()
  execute_process(COMMAND ${dossier}/build/premiers_exemples TIMEOUT 60
    OUTPUT_VARIABLE lignes RESULT_VARIABLE execution)
  string(REGEX MATCHALL "[^\n]+" lignes "${lignes}")
  foreach(ligne IN LISTS lignes)
    if(ligne MATCHES "^([a-z0-9_]+) NOM (.*)$")
      set(nom ${CMAKE_MATCH_1})
      get_property(dossier_du_programme GLOBAL PROPERTY EXERCICES_DOSSIER_${nom})
      entree_comparer(${nom} generateur en_tetes)
      list(GET en_tetes 0 en_tete_run)
      message(FATAL_ERROR "${nom}: its NOM is \"${CMAKE_MATCH_2}\", not \"${nom}\", the "
        "name it is declared by: fix NOM in ${en_tete_run}")
    endif()
    string(REGEX MATCH "^([a-z0-9_]+)( ([0-9]+))?$" ligne "${ligne}")
    set(nom ${CMAKE_MATCH_1})
    set(statut "${CMAKE_MATCH_3}")
    get_property(dossier_du_programme GLOBAL PROPERTY EXERCICES_DOSSIER_${nom})
    if(statut STREQUAL "")
      message(FATAL_ERROR "${nom} does not end well on its first sample (${execution}): "
        "in ${dossier_du_programme}/CMakeLists.txt, the first of its EXEMPLES")
    elseif(NOT statut MATCHES "^[01]$")
      message(FATAL_ERROR "${nom}'s first sample is not input it accepts (it returns "
        "${statut}): in ${dossier_du_programme}/CMakeLists.txt, the first of its "
        "EXEMPLES must give status 0 or 1")
    endif()
  endforeach()
  if(NOT execution EQUAL 0)
    message(FATAL_ERROR "The first samples could not be checked: ${execution}")
  endif()
  set(EXERCICES_PREMIERS_EXEMPLES ${empreinte} CACHE INTERNAL
    "What the first samples were last checked on")
endfunction()

# The rows of tests/comparer/fautifs.tsv, each "programme|candidat|plus
# petite|marge": one candidate with one fault a program, for comparer to
# catch.
function(candidats_fautifs variable)
  set(fichier ${PROJECT_SOURCE_DIR}/tests/comparer/fautifs.tsv)
  set(rangs "")
  if(EXISTS ${fichier})
    file(STRINGS ${fichier} lignes REGEX "^[^#]")
    foreach(ligne IN LISTS lignes)
      if(NOT ligne MATCHES "^([a-z0-9]+)\t([a-z0-9_]+)\t([0-9]+)\t([0-9]+)(\t|$)")
        message(FATAL_ERROR "tests/comparer/fautifs.tsv: not a row: ${ligne}")
      endif()
      list(APPEND rangs
        "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}|${CMAKE_MATCH_3}|${CMAKE_MATCH_4}")
    endforeach()
  endif()
  set(${variable} ${rangs} PARENT_SCOPE)
endfunction()

# What tools/nouveau_programme made for the skeleton alone, marked
# SQUELETTE, and left as it was: each file named, for a person to replace.
# A warning, not an error: the skeleton itself must build and pass.
function(signaler_le_squelette nom dossier lisezmoi harnais)
  file(GLOB fichiers ${PROJECT_SOURCE_DIR}/${dossier}/* ${PROJECT_SOURCE_DIR}/tests/${dossier}/*
    ${PROJECT_SOURCE_DIR}/fuzz/${nom}_fuzz.cpp ${PROJECT_SOURCE_DIR}/fuzz/corpus/${nom}/*
    ${PROJECT_SOURCE_DIR}/tests/comparer/candidats/${nom}_*.cpp)
  set(restes "")
  foreach(fichier IN LISTS fichiers)
    file(STRINGS ${fichier} marques REGEX "SQUELETTE")
    if(marques OR fichier MATCHES "/SQUELETTE[^/]*$")
      file(RELATIVE_PATH chemin ${PROJECT_SOURCE_DIR} ${fichier})
      list(APPEND restes ${chemin})
    endif()
  endforeach()
  if(harnais MATCHES "# SQUELETTE[^\n]*\najouter_harnais\\(${nom} ")
    list(APPEND restes "fuzz/CMakeLists.txt (its harness line)")
  endif()
  if(lisezmoi MATCHES "\n## ${nom}\n([^#]|#[^#])*SQUELETTE")
    list(APPEND restes "README.md (its section)")
  endif()
  foreach(reste IN LISTS restes)
    message(WARNING "${nom}: ${reste} still holds the skeleton's placeholder "
      "(SQUELETTE): replace it with ${nom}'s own")
  endforeach()
endfunction()

# Every source of a program's folder is built by one of the folder's
# targets: one left out of LOGIQUE would be missing at the link.
function(verifier_les_sources_du_dossier dossier)
  get_property(cibles DIRECTORY ${PROJECT_SOURCE_DIR}/${dossier} PROPERTY BUILDSYSTEM_TARGETS)
  set(construites "")
  foreach(cible IN LISTS cibles)
    get_target_property(sources ${cible} SOURCES)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR}/${dossier})
      list(APPEND construites ${source})
    endforeach()
  endforeach()
  file(GLOB sources_du_dossier ${PROJECT_SOURCE_DIR}/${dossier}/*.cpp)
  foreach(source IN LISTS sources_du_dossier)
    if(NOT source IN_LIST construites)
      file(RELATIVE_PATH chemin ${PROJECT_SOURCE_DIR} ${source})
      message(FATAL_ERROR "${chemin} is built by no target of ${dossier}/CMakeLists.txt: "
        "add it to the LOGIQUE of its program there")
    endif()
  endforeach()
endfunction()

# The comparer entry of a program: the headers that EN_TETES names, and its
# generator defined in a source of its library (its declaration is the
# compiler's to check, in comparer's table of models).
function(verifier_l_entree_comparer nom dossier generateur en_tetes)
  foreach(en_tete IN LISTS en_tetes)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${en_tete})
      message(FATAL_ERROR "${nom}: ${en_tete}, named in EN_TETES, does not exist: "
        "fix its name in ${dossier}/CMakeLists.txt")
    endif()
  endforeach()
  sources_de(${nom}_logique sources)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} definitions REGEX "(^|[^A-Za-z0-9_])${generateur}\\(")
    if(definitions)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${nom}: its generator ${generateur} is defined in none of the "
    "sources of ${nom}_logique: define std::string ${generateur}(Hasard& h, "
    "std::size_t t) in ${dossier}/generateur.cpp, and add that file to LOGIQUE")
endfunction()

# Every piece that a program needs, or an error that names the missing one
# and the file to add it to: its folder added, its tests, its fuzz harness,
# its comparer entry (and its generator's declaration), a faulty candidate
# for comparer's tests, its row and its section in the README, a first
# sample that it accepts.
function(verifier_le_registre)
  verifier_les_dossiers_ajoutes()
  programmes_enregistres(programmes)
  file(READ ${PROJECT_SOURCE_DIR}/fuzz/CMakeLists.txt harnais)
  file(READ ${PROJECT_SOURCE_DIR}/README.md lisezmoi)
  candidats_fautifs(fautifs)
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
    file(GLOB corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${nom}/*)
    if(NOT corpus)
      message(FATAL_ERROR "${nom}'s fuzz harness has no corpus: add fuzz/corpus/${nom}/ "
        "with one input of ${nom} at least")
    endif()
    verifier_les_sources_du_dossier(${dossier})
    signaler_le_squelette(${nom} ${dossier} "${lisezmoi}" "${harnais}")
    if(NOT generateur OR NOT en_tetes)
      message(FATAL_ERROR "${nom} has no comparer entry: give its ajouter_programme in "
        "${dossier}/CMakeLists.txt GENERATEUR and EN_TETES")
    endif()
    verifier_l_entree_comparer(${nom} ${dossier} ${generateur} "${en_tetes}")
    if(NOT ";${fautifs}" MATCHES ";${nom}\\|([a-z0-9_]+)\\|")
      message(FATAL_ERROR "${nom} has no faulty candidate for comparer to catch: add "
        "tests/comparer/candidats/${nom}_FAUTE.cpp and its row in tests/comparer/fautifs.tsv")
    elseif(NOT EXISTS ${PROJECT_SOURCE_DIR}/tests/comparer/candidats/${CMAKE_MATCH_1}.cpp)
      message(FATAL_ERROR "${nom}: its faulty candidate ${CMAKE_MATCH_1} has no source: add "
        "tests/comparer/candidats/${CMAKE_MATCH_1}.cpp")
    endif()
    if(NOT lisezmoi MATCHES "\n\\| `${nom}` \\| `${dossier}/` \\| [^\n]+ \\|\n")
      message(FATAL_ERROR "${nom} has no row in README.md's table of programs: add "
        "\"| `${nom}` | `${dossier}/` | what it does |\" to it")
    endif()
    if(NOT lisezmoi MATCHES "\n## ${nom}\n")
      message(FATAL_ERROR "${nom} has no README section: add a heading \"## ${nom}\" "
        "to README.md")
    endif()
  endforeach()
  verifier_les_premiers_exemples()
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

# The names, without folder or extension, of the files that match motif
# (say ${CMAKE_CURRENT_SOURCE_DIR}/candidats/*.cpp): a folder of small
# programs built one each, a new file picked up at the next build.
function(noms_des_fichiers variable motif)
  file(GLOB fichiers CONFIGURE_DEPENDS ${motif})
  set(noms "")
  foreach(fichier IN LISTS fichiers)
    get_filename_component(nom ${fichier} NAME_WE)
    list(APPEND noms ${nom})
  endforeach()
  set(${variable} ${noms} PARENT_SCOPE)
endfunction()
