# The words of the layer table (src/layers.cmake) and the check that keeps
# the sources to it. Used by src/CMakeLists.txt, which builds one library
# per layer and links it with exactly the layers it uses, and by
# cmake/check_layers.cmake, which the build runs over every source.
#
#   predator_layer(<library> <folder> [USES <library>...])
#       the library built from the .cpp files of src/<folder> ("." for src
#       itself; not of its subfolders); its files may include the headers
#       of their own folder and of the folders of the libraries it uses, no
#       others
#   predator_program(<library> <folder> [USES <library>...])
#       a program's own library, built from <folder> beside src/ by that
#       folder's CMakeLists.txt; its files are checked as a layer's are
#       (headers beside them, or of the libraries it uses, found from src/).
#       No library may use a program.
#   predator_outside(<name> <regex> <library>...)
#       outside headers: an #include <...> whose path matches the regex is
#       allowed in the listed libraries only
#
# Engine libraries are the ones built from src/platform and below; they may
# use no game library.

macro(predator_layer name folder)
  cmake_parse_arguments(_layer "" "" "USES" ${ARGN})
  list(APPEND PREDATOR_LAYERS ${name})
  set(PREDATOR_LAYER_FOLDER_${name} "${folder}")
  set(PREDATOR_LAYER_USES_${name} ${_layer_USES})
  set(PREDATOR_LAYER_OF_${folder} ${name})
endmacro()

macro(predator_program name folder)
  cmake_parse_arguments(_layer "" "" "USES" ${ARGN})
  list(APPEND PREDATOR_PROGRAMS ${name})
  set(PREDATOR_LAYER_FOLDER_${name} "${folder}")
  set(PREDATOR_LAYER_USES_${name} ${_layer_USES})
endmacro()

macro(predator_outside name regex)
  list(APPEND PREDATOR_OUTSIDE ${name})
  set(PREDATOR_OUTSIDE_REGEX_${name} "${regex}")
  set(PREDATOR_OUTSIDE_LAYERS_${name} ${ARGN})
endmacro()

function(_predator_is_engine folder out)
  if(folder STREQUAL "platform" OR folder MATCHES "^platform/")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Appends to `problems` what is wrong with the table itself: a use of an
# unknown library, an engine library using a game library, a folder listed
# twice, a cycle (static libraries must link in one order).
function(predator_check_layer_table problems_var)
  set(found ${${problems_var}})
  set(folders "")
  foreach(layer ${PREDATOR_LAYERS} ${PREDATOR_PROGRAMS})
    set(folder "${PREDATOR_LAYER_FOLDER_${layer}}")
    if(folder IN_LIST folders)
      list(APPEND found "layer table: the folder ${folder} is listed twice")
    endif()
    list(APPEND folders "${folder}")
    _predator_is_engine("${folder}" engine)
    foreach(used ${PREDATOR_LAYER_USES_${layer}})
      if(used IN_LIST PREDATOR_PROGRAMS)
        list(APPEND found "layer table: ${layer} uses the program ${used}, which no library may use")
        continue()
      elseif(NOT used IN_LIST PREDATOR_LAYERS)
        list(APPEND found "layer table: ${layer} uses ${used}, which is no layer")
        continue()
      endif()
      _predator_is_engine("${PREDATOR_LAYER_FOLDER_${used}}" used_engine)
      if(engine AND NOT used_engine)
        list(APPEND found "layer table: the engine library ${layer} uses the game library ${used}")
      endif()
    endforeach()
  endforeach()
  foreach(name ${PREDATOR_OUTSIDE})
    foreach(layer ${PREDATOR_OUTSIDE_LAYERS_${name}})
      if(NOT layer IN_LIST PREDATOR_LAYERS AND NOT layer IN_LIST PREDATOR_PROGRAMS)
        list(APPEND found "layer table: ${name} headers are for ${layer}, which is no layer")
      endif()
    endforeach()
  endforeach()
  # Cycles: take away layers whose uses are all taken until none is left;
  # what cannot be taken lies on a cycle.
  set(left ${PREDATOR_LAYERS})
  set(progress TRUE)
  while(left AND progress)
    set(progress FALSE)
    foreach(layer ${left})
      set(ready TRUE)
      foreach(used ${PREDATOR_LAYER_USES_${layer}})
        if(used IN_LIST left)
          set(ready FALSE)
        endif()
      endforeach()
      if(ready)
        list(REMOVE_ITEM left ${layer})
        set(progress TRUE)
      endif()
    endforeach()
  endwhile()
  if(left)
    # Each layer left uses one that is left too; following those uses from
    # the first comes back to a layer already passed, and the way from there
    # back to it is a cycle. Only its layers are named (the layers built on a
    # cycle are left as well but are not on it).
    set(path "")
    list(GET left 0 at)
    while(NOT at IN_LIST path)
      list(APPEND path ${at})
      foreach(used ${PREDATOR_LAYER_USES_${at}})
        if(used IN_LIST left)
          set(at ${used})
          break()
        endif()
      endforeach()
    endwhile()
    list(FIND path ${at} start)
    list(SUBLIST path ${start} -1 cycle)
    list(APPEND cycle ${at})
    set(uses "")
    list(LENGTH cycle length)
    math(EXPR last "${length} - 2")
    foreach(i RANGE ${last})
      math(EXPR next "${i} + 1")
      list(GET cycle ${i} user)
      list(GET cycle ${next} used)
      list(APPEND uses "${user} uses ${used}")
    endforeach()
    string(REPLACE ";" ", " uses "${uses}")
    list(APPEND found "layer table: these layers use each other in a cycle: ${uses}")
  endif()
  set(${problems_var} ${found} PARENT_SCOPE)
endfunction()

# The layer built from `folder` (relative to the source root, "." for the
# root itself), or "".
function(_predator_layer_of_folder folder out)
  set(${out} "${PREDATOR_LAYER_OF_${folder}}" PARENT_SCOPE)
endfunction()

# The folder of `path` (relative to the source root): "." at the root.
function(_predator_folder_of path out)
  get_filename_component(folder "${path}" DIRECTORY)
  if(folder STREQUAL "")
    set(folder ".")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# The number of the line of `file` that begins with `text`.
function(_predator_line_number file text out)
  file(READ "${file}" content)
  string(FIND "${content}" "${text}" offset)
  string(SUBSTRING "${content}" 0 ${offset} before)
  string(REGEX REPLACE "[^\n]" "" newlines "${before}")
  string(LENGTH "${newlines}" count)
  math(EXPR count "${count} + 1")
  set(${out} ${count} PARENT_SCOPE)
endfunction()

# Appends to `found_var` one line per include line of `path` (shown as
# `shown`) that breaks the rules of `layer`. Quoted headers are looked up
# beside the file (in `beside`, the folder `own` of the layer's own headers)
# first, then from the source root `root`.
function(_predator_check_file root beside own path shown layer found_var)
  set(found ${${found_var}})
  set(allowed_folders "${own}")
  foreach(used ${PREDATOR_LAYER_USES_${layer}})
    list(APPEND allowed_folders "${PREDATOR_LAYER_FOLDER_${used}}")
  endforeach()
  set(include_line "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)([>\"])")
  # Only the include lines are read here; the line number is looked up
  # for the few that break a rule.
  file(STRINGS "${path}" lines REGEX "${include_line}")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "${include_line}")
      continue()
    endif()
    set(open "${CMAKE_MATCH_1}")
    set(header "${CMAKE_MATCH_2}")
    set(close "${CMAKE_MATCH_3}")
    set(broken "")
    set(header_layer "")
    if(open STREQUAL "\"")
      if(NOT header MATCHES "/" AND EXISTS "${beside}/${header}")
        set(header_folder "${own}")
        set(header_layer ${layer})
      else()
        _predator_folder_of("${header}" header_folder)
        _predator_layer_of_folder("${header_folder}" header_layer)
      endif()
      if(header_layer AND NOT header_folder IN_LIST allowed_folders)
        set(broken "that is ${header_layer}, which ${layer} does not use")
      endif()
    endif()
    if(NOT header_layer)
      # An outside header (or a quoted name that is none of ours).
      foreach(name ${PREDATOR_OUTSIDE})
        if(header MATCHES "${PREDATOR_OUTSIDE_REGEX_${name}}" AND NOT layer IN_LIST PREDATOR_OUTSIDE_LAYERS_${name})
          string(REPLACE ";" ", " owners "${PREDATOR_OUTSIDE_LAYERS_${name}}")
          set(broken "${name} headers are for ${owners} only")
        endif()
      endforeach()
    endif()
    if(broken)
      _predator_line_number("${path}" "${line}" number)
      list(APPEND found "${shown}:${number}: ${layer} may not include ${open}${header}${close}: ${broken}")
    endif()
  endforeach()
  set(${found_var} ${found} PARENT_SCOPE)
endfunction()

# Appends to `problems` one line per include that breaks the table, for
# every .h and .cpp file under `root` and in the folders of the programs
# beside it; each line names the file (as <name of root>/<path>, or
# <program folder>/<path>), the line, the layer and the rule broken.
function(predator_check_includes root problems_var)
  set(found ${${problems_var}})
  get_filename_component(shown_root "${root}" NAME)
  file(GLOB_RECURSE files RELATIVE "${root}" "${root}/*.h" "${root}/*.cpp")
  list(SORT files)
  foreach(file ${files})
    _predator_folder_of("${file}" folder)
    _predator_layer_of_folder("${folder}" layer)
    if(NOT layer)
      list(APPEND found "${shown_root}/${file}: the folder ${folder} is in no layer of the layer table")
      continue()
    endif()
    _predator_check_file("${root}" "${root}/${folder}" "${folder}" "${root}/${file}" "${shown_root}/${file}" ${layer}
                         found)
  endforeach()
  get_filename_component(top "${root}" DIRECTORY)
  foreach(program ${PREDATOR_PROGRAMS})
    set(folder "${PREDATOR_LAYER_FOLDER_${program}}")
    file(GLOB_RECURSE files RELATIVE "${top}/${folder}" "${top}/${folder}/*.h" "${top}/${folder}/*.cpp")
    list(SORT files)
    foreach(file ${files})
      _predator_folder_of("${file}" inner)
      if(NOT inner STREQUAL ".")
        list(APPEND found "${folder}/${file}: the folder ${folder}/${inner} is in no layer of the layer table")
        continue()
      endif()
      _predator_check_file("${root}" "${top}/${folder}" "${folder}" "${top}/${folder}/${file}" "${folder}/${file}"
                           ${program} found)
    endforeach()
  endforeach()
  set(${problems_var} ${found} PARENT_SCOPE)
endfunction()
