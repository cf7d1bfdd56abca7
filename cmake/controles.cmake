# The lint gates, the same as CI runs:
#   cmake --build --preset dev --target format-check   every C++ file of the tree (tracked, or new and
#                                                      not ignored) as .clang-format lays it out
#   cmake --build --preset dev --target format-fix     lays them out so
#   cmake --build --preset dev --target tidy           clang-tidy (.clang-tidy) on this build's sources
# A target whose tool is not installed says so and fails.
set(liste_cpp "git ls-files -z --cached --others --exclude-standard '*.cpp' '*.hpp' | xargs -0")
find_program(CLANG_FORMAT clang-format)
find_program(RUN_CLANG_TIDY run-clang-tidy)
foreach(outil CLANG_FORMAT RUN_CLANG_TIDY)
  if(NOT ${outil})
    set(${outil} sh -c "echo '${outil}: not installed' >&2; exit 1" --)
  endif()
endforeach()
add_custom_target(format-check
  COMMAND sh -c "${liste_cpp} \"$0\" --dry-run -Werror" ${CLANG_FORMAT}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  VERBATIM)
add_custom_target(format-fix
  COMMAND sh -c "${liste_cpp} \"$0\" -i" ${CLANG_FORMAT}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  VERBATIM)
# -w: the compile database holds g++'s warning options, which clang does not
# all know; the compiler's warnings are the build's business. The headers
# checked are every header of this tree, a new program's included, and the
# build's generated ones; the system's are left out.
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" racine_echappee "${PROJECT_SOURCE_DIR}")
add_custom_target(tidy
  COMMAND ${RUN_CLANG_TIDY} -quiet -p ${PROJECT_BINARY_DIR} -extra-arg=-w
          "-header-filter=^${racine_echappee}/"
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  USES_TERMINAL
  VERBATIM)
