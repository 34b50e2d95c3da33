cmake_minimum_required(VERSION 3.20)
# Fails when a source file includes a folder it may not reach. The floor plan is the ordered list
# EG_FLOORS of CMakeLists.txt (bottom first), passed in as FLOORS: a folder includes its own
# headers and those of the folders below it, always as "folder/file.h". An include of one of our
# files without its folder, or of a folder that is not on the list, is refused too: it would get
# past the plan. (A header the build generates has no folder of src/.)
# The build refuses an include that points up as well; this check also reads headers that no
# source includes, and says what to do.
# Usage: cmake -DSRC=<source dir> "-DFLOORS=platform;core;..." -P check_includes.cmake
if(NOT FLOORS)
  message(FATAL_ERROR "check_includes: pass the floor plan as -DFLOORS=<EG_FLOORS of CMakeLists.txt>")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)

file(GLOB_RECURSE ours RELATIVE "${SRC}" "${SRC}/*.h")
set(our_names "")
foreach(header ${ours})
  get_filename_component(name "${header}" NAME)
  list(APPEND our_names "${name}")
endforeach()

set(problems "")
set(allowed "")
foreach(folder ${FLOORS})
  list(APPEND allowed ${folder})
  file(GLOB_RECURSE files "${SRC}/${folder}/*.h" "${SRC}/${folder}/*.cpp")
  foreach(file ${files})
    file(RELATIVE_PATH rel "${SRC}" "${file}")
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">].*" "\\1;\\2" parts "${line}")
      list(GET parts 0 quote)
      list(GET parts 1 target)
      string(REGEX MATCH "^[^/]+" top "${target}")
      if(NOT target MATCHES "/")
        # <vector>, <SDL.h>: libraries. One of our headers without its folder is found by accident.
        if(quote STREQUAL "\"" AND target IN_LIST our_names)
          string(APPEND problems "  ${rel} includes \"${target}\" without its folder: write \"<folder>/${target}\"\n")
        endif()
      elseif(top IN_LIST FLOORS)
        if(NOT top IN_LIST allowed)
          string(APPEND problems "  ${rel} includes \"${target}\": ${folder}/ stands below ${top}/ and may include ${allowed}\n")
        endif()
      elseif(quote STREQUAL "\"")
        string(APPEND problems "  ${rel} includes \"${target}\": ${top}/ is no folder of the floor plan (${FLOORS})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes that break the floor plan (EG_FLOORS in CMakeLists.txt):\n${problems}"
    "Reach a level from below through the interfaces in core/ (the level's door, the level entries).")
endif()
message(STATUS "includes follow the floor plan")
