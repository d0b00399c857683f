# Checks the sources against the layer table:
#   cmake -DSOURCES=<src dir> -DTABLE=<layers.cmake> [-DSTAMP=<file>] -P check_layers.cmake
# Prints one line per broken rule and fails; on success touches STAMP (the
# build's record that the check passed). See predator_layers.cmake.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/predator_layers.cmake)
if(NOT SOURCES OR NOT TABLE)
  message(FATAL_ERROR "usage: cmake -DSOURCES=<src dir> -DTABLE=<layers.cmake> [-DSTAMP=<file>] -P check_layers.cmake")
endif()
include(${TABLE})
set(layer_problems "")
predator_check_layer_table(layer_problems)
predator_check_includes(${SOURCES} layer_problems)
if(layer_problems)
  list(LENGTH layer_problems count)
  string(REPLACE ";" "\n" text "${layer_problems}")
  message("${text}")
  message(FATAL_ERROR "${count} line(s) above break the layer table ${TABLE}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
