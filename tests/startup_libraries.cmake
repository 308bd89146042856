# SPDX-License-Identifier: MIT
# The program loads no shared library that a bare Qt window does not: each
# one more is loaded, relocated and paged in before the first frame.
# Run: cmake -DPROGRAM=<program> -DBARE=<bare window> -P startup_libraries.cmake
function(loaded_libraries binary out)
  execute_process(COMMAND ldd ${binary} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "ldd cannot list the libraries of ${binary}")
  endif()
  string(REGEX MATCHALL "[^\n\t ]+\\.so[^\n\t ]* =>" names "${listing}")
  list(TRANSFORM names REPLACE " =>$" "")
  set(${out} ${names} PARENT_SCOPE)
endfunction()

loaded_libraries(${BARE} bare)
loaded_libraries(${PROGRAM} program)
if(NOT bare)
  message(FATAL_ERROR "no libraries listed for ${BARE}")
endif()
list(REMOVE_ITEM program ${bare})
if(program)
  message(FATAL_ERROR "the program loads libraries a bare Qt window does not: ${program}")
endif()
