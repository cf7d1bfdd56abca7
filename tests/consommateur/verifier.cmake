# Installs the build into a fresh prefix, then builds and runs the consumer
# project against the installed package.
# -D: BUILD (the build folder), SOURCE (this folder), WORK (scratch folder),
#     CXX, FLAGS, LINK_FLAGS (so that a sanitized build links), PROGRAMMES
#     (the recorded programs, separated by commas).
# The installed comparer, with its runner beside it, must grade too.
file(REMOVE_RECURSE ${WORK})
set(prefixe ${WORK}/prefixe)

function(lancer)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE statut OUTPUT_VARIABLE sortie
                  ERROR_VARIABLE sortie)
  if(NOT statut EQUAL 0)
    message(FATAL_ERROR "failed (${statut}): ${ARGN}\n${sortie}")
  endif()
endfunction()

lancer(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefixe})
lancer(${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build -G Ninja
       -DCMAKE_PREFIX_PATH=${prefixe} -DCMAKE_CXX_COMPILER=${CXX}
       "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
lancer(${CMAKE_COMMAND} --build ${WORK}/build)

execute_process(COMMAND ${WORK}/build/consommateur RESULT_VARIABLE statut
                OUTPUT_VARIABLE sortie)
if(NOT statut EQUAL 0 OR NOT sortie STREQUAL "abc\n1\n")
  message(FATAL_ERROR "consumer wrote [${sortie}] with status ${statut}")
endif()
string(REPLACE "," ";" programmes "${PROGRAMMES}")
if(NOT programmes)
  message(FATAL_ERROR "no program recorded")
endif()
foreach(programme IN LISTS programmes)
  if(NOT EXISTS ${prefixe}/bin/${programme})
    message(FATAL_ERROR "${programme} is not installed in bin/")
  endif()
endforeach()

# comparer installed with its runner grades a solution: the installed model
# (with no address-space limit, which a sanitized build could not start under).
execute_process(COMMAND ${prefixe}/bin/comparer digitloop --essais 5 --memoire 0 --
                        ${prefixe}/bin/digitloop
                RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
if(NOT statut EQUAL 0 OR NOT sortie MATCHES "^comparer : digitloop : [0-9]+ cas fixes et 5 essais, tous identiques")
  message(FATAL_ERROR "the installed comparer gave status ${statut}: [${sortie}] [${erreurs}]")
endif()
