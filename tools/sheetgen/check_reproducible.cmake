# SPDX-License-Identifier: MIT
# Runs sheetgen again into SCRATCH and checks that it writes exactly the files
# the build put in DATA_DIR, byte for byte: the art must not depend on the run.
#
#   cmake -DSHEETGEN=... -DFONT=... -DSANS=... -DDATA_DIR=... -DFILES=a|b|... -DSCRATCH=... -P check_reproducible.cmake
foreach(var SHEETGEN FONT SANS DATA_DIR FILES SCRATCH)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
string(REPLACE "|" ";" files "${FILES}")

file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${SHEETGEN} ${FONT} ${SANS} ${SCRATCH}/data ${SCRATCH}/contact-sheet.png
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "sheetgen failed: ${status}")
endif()

file(GLOB_RECURSE written RELATIVE ${SCRATCH}/data ${SCRATCH}/data/*)
list(SORT written)
set(expected ${files})
list(SORT expected)
if(NOT written STREQUAL expected)
  message(FATAL_ERROR "sheetgen wrote\n  ${written}\nbut the build expects\n  ${expected}")
endif()

foreach(file ${files})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DATA_DIR}/${file} ${SCRATCH}/data/${file}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${file} differs from the build's copy")
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
list(LENGTH files count)
message(STATUS "sheetgen drew the same ${count} files again, byte for byte")
