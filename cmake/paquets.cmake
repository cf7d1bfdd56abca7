# What this build needs from the machine, looked for before anything uses
# it, so that a fresh machine gets one message naming the Debian packages to
# install (tools/installer_paquets tout installs them all) rather than the first
# find_package error. A part that the build can do without is skipped, with
# one line naming its package. Every package named here is a row of
# paquets.tsv.

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../paquets.tsv lignes_paquets REGEX "^[^#]")
set(paquets_connus "")
foreach(ligne IN LISTS lignes_paquets)
  string(REGEX MATCH "^[^\t]+" paquet "${ligne}")
  list(APPEND paquets_connus ${paquet})
endforeach()
set(paquets_manquants "")
set(ce_qui_manque "")

function(verifier_paquet_connu paquet)
  if(NOT paquet IN_LIST paquets_connus)
    message(FATAL_ERROR "cmake/paquets.cmake names ${paquet}, which paquets.tsv does not list")
  endif()
endfunction()

# A package without which this preset cannot build.
macro(exiger_paquet paquet quoi)
  verifier_paquet_connu(${paquet})
  list(APPEND paquets_manquants ${paquet})
  list(APPEND ce_qui_manque "${quoi}")
endmacro()

# A part of the build or of the tests that is skipped without its package.
function(partie_sans_paquet paquet quoi)
  verifier_paquet_connu(${paquet})
  message(STATUS "${quoi}: skipped, install the Debian package ${paquet}")
endfunction()

function(chercher_programme variable paquet quoi)
  find_program(${variable} NAMES ${ARGN})
  if(NOT ${variable})
    partie_sans_paquet(${paquet} "${quoi}")
  endif()
endfunction()

# The C++ compiler of the preset (or CXX, or the usual names), before the
# language is enabled: CMake's own message would not name the package.
if(CMAKE_CXX_COMPILER)
  set(compilateurs ${CMAKE_CXX_COMPILER})
elseif(DEFINED ENV{CXX})
  set(compilateurs $ENV{CXX})
else()
  set(compilateurs c++ g++ clang++)
endif()
find_program(compilateur_trouve NAMES ${compilateurs})
if(NOT compilateur_trouve)
  if(compilateurs MATCHES "clang")
    exiger_paquet(clang "the C++ compiler ${compilateurs}")
  else()
    exiger_paquet(g++ "the C++ compiler ${compilateurs}")
  endif()
endif()

# Libraries by their headers, which need no compiler to be found.
function(exiger_en_tete en_tete paquet quoi)
  find_path(en_tete_${paquet} ${en_tete})
  if(NOT en_tete_${paquet})
    exiger_paquet(${paquet} "${quoi}")
    set(paquets_manquants "${paquets_manquants}" PARENT_SCOPE)
    set(ce_qui_manque "${ce_qui_manque}" PARENT_SCOPE)
  endif()
endfunction()

exiger_en_tete(pugixml.hpp libpugixml-dev "pugixml, for comparer's JUnit report")
exiger_en_tete(nlohmann/json.hpp nlohmann-json3-dev "nlohmann/json, for comparer's JSON report")
exiger_en_tete(seccomp.h libseccomp-dev "libseccomp, for the system call filter of comparer's candidates")

if(PROJECT_IS_TOP_LEVEL AND (NOT DEFINED BUILD_TESTING OR BUILD_TESTING))
  exiger_en_tete(gtest/gtest.h libgtest-dev "GoogleTest, for the tests")
  exiger_en_tete(gmock/gmock.h libgmock-dev "GoogleMock, which GoogleTest's CMake package needs")
  find_program(PYTHON3 python3)
  if(NOT PYTHON3)
    exiger_paquet(python3 "python3, for the Python solutions of comparer's class tests")
  endif()
  chercher_programme(CHROMIUM chromium "comparer's class page in a headless browser"
    chromium chromium-browser)
  chercher_programme(DOT_GRAPHVIZ graphviz "the check of the search tree's DOT output" dot)
  # Debian's own Python, which the Debian packages below are installed for.
  set(PYTHON_DEBIAN /usr/bin/python3)
  foreach(module IN ITEMS jsonschema junitparser)
    execute_process(COMMAND ${PYTHON_DEBIAN} -c "import ${module}"
      RESULT_VARIABLE sans_${module} OUTPUT_QUIET ERROR_QUIET)
  endforeach()
  if(sans_jsonschema)
    partie_sans_paquet(python3-jsonschema "the JSON reports checked against their schema")
  endif()
  if(sans_junitparser)
    partie_sans_paquet(python3-junitparser "the JUnit reports read with junitparser")
  endif()
  chercher_programme(BWRAP bubblewrap "comparer's sandbox rows" bwrap)
  chercher_programme(VALGRIND valgrind "the process tables under valgrind (.ci/run)" valgrind)
  find_program(SBATCH sbatch)
  find_program(MUNGED munged PATHS /usr/sbin)
  if(NOT SBATCH)
    partie_sans_paquet(slurm-wlm "the class graded as a Slurm job array")
  elseif(NOT MUNGED)
    partie_sans_paquet(munge "the class graded as a Slurm job array")
  endif()
endif()

if(FUZZ AND compilateur_trouve)
  # libFuzzer's runtime comes apart from clang itself.
  file(GLOB runtime_fuzzer
    /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a
    /usr/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a)
  if(NOT runtime_fuzzer)
    exiger_paquet(libclang-rt-dev "libFuzzer's runtime, for the harnesses")
  endif()
endif()

if(BENCH)
  exiger_en_tete(benchmark/benchmark.h libbenchmark-dev "Google Benchmark, for the benchmarks")
endif()

if(paquets_manquants)
  list(REMOVE_DUPLICATES paquets_manquants)
  list(JOIN paquets_manquants " " liste)
  list(JOIN ce_qui_manque "; " raisons)
  message(FATAL_ERROR "Missing Debian packages: ${liste} (${raisons}). "
    "Install them with: tools/installer_paquets tout (paquets.tsv says what each is for)")
endif()
