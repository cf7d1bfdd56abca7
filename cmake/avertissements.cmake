# The warning list comes from the presets (AVERTISSEMENTS, and
# AVERTISSEMENTS_GCC for the flags that only g++ knows); whether warnings are
# errors is CMAKE_COMPILE_WARNING_AS_ERROR, also set by the presets.
set(AVERTISSEMENTS "" CACHE STRING "Warning flags for every compiler")
set(AVERTISSEMENTS_GCC "" CACHE STRING "Warning flags that only g++ accepts")
separate_arguments(liste_avertissements UNIX_COMMAND "${AVERTISSEMENTS}")
separate_arguments(liste_avertissements_gcc UNIX_COMMAND "${AVERTISSEMENTS_GCC}")
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${liste_avertissements}>"
  "$<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CXX_COMPILER_ID:GNU>>:${liste_avertissements_gcc}>")

option(ASSERTIONS_BIBLIOTHEQUE "Checked standard library (_GLIBCXX_ASSERTIONS)" OFF)
if(ASSERTIONS_BIBLIOTHEQUE)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
