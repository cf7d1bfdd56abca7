# comparer's folders, from the top down, as the data goes through them
# upwards: a file may include a header of its own folder or of a folder
# below it, never of one above. The top folder (".") holds run() and main;
# comparer/comparer.hpp is included by main.cpp alone (and its own source),
# and comparer/statuts.hpp is a leaf that every folder may include, as is
# comparer/version.hpp, which the build makes.
set(COUCHES_DE_COMPARER . modes ligne_de_commande classe sorties rapport moteur recherche bilan
    texte)

# Refuses, at configure, a file of comparer/ whose folder is not a layer, or
# that includes a header of a layer above its own. Configure runs again
# whenever one of those files changes.
function(verifier_les_couches dossier)
  file(GLOB_RECURSE fichiers RELATIVE ${dossier} CONFIGURE_DEPENDS
    ${dossier}/*.cpp ${dossier}/*.hpp)
  list(LENGTH COUCHES_DE_COMPARER feuille)
  string(REPLACE ";" ", " couches "${COUCHES_DE_COMPARER}")
  foreach(fichier IN LISTS fichiers)
    rang_de_couche(${fichier} ${feuille} rang)
    if(rang EQUAL -1)
      get_filename_component(sous_dossier ${fichier} DIRECTORY)
      message(FATAL_ERROR "comparer/${fichier}: comparer/${sous_dossier}/ is not one of "
        "comparer's folders: add it to COUCHES_DE_COMPARER in cmake/couches.cmake, "
        "in its place from the top")
    endif()
    file(STRINGS ${dossier}/${fichier} inclusions REGEX "^#include \"comparer/")
    foreach(ligne IN LISTS inclusions)
      string(REGEX MATCH "^#include \"comparer/([^\"]+)\"" _ "${ligne}")
      set(inclus ${CMAKE_MATCH_1})
      if(inclus STREQUAL "comparer.hpp" AND NOT fichier MATCHES "^(main|comparer)\\.cpp$")
        message(FATAL_ERROR "comparer/${fichier} includes comparer/comparer.hpp, the top "
          "of the tool, which main.cpp alone includes: include comparer/statuts.hpp for "
          "the name and the statuses")
      endif()
      rang_de_couche(${inclus} ${feuille} rang_inclus)
      if(rang_inclus GREATER_EQUAL 0 AND rang_inclus LESS rang)
        message(FATAL_ERROR "comparer/${fichier} includes comparer/${inclus}, from a "
          "folder above its own (comparer's folders, from the top: "
          "${couches}): move what it needs down, or the code up")
      endif()
    endforeach()
  endforeach()
endfunction()

# The layer of a file of comparer/, from 0 at the top; statuts.hpp, the leaf,
# below all; -1 for a folder that is not a layer.
function(rang_de_couche fichier feuille variable)
  if(fichier STREQUAL "statuts.hpp" OR fichier STREQUAL "version.hpp")
    set(${variable} ${feuille} PARENT_SCOPE)
    return()
  endif()
  get_filename_component(sous_dossier ${fichier} DIRECTORY)
  if(sous_dossier STREQUAL "")
    set(sous_dossier .)
  endif()
  list(FIND COUCHES_DE_COMPARER ${sous_dossier} rang)
  set(${variable} ${rang} PARENT_SCOPE)
endfunction()
