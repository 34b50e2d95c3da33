cmake_minimum_required(VERSION 3.20)
# Fails when a source file includes a folder it may not reach:
#   platform/ includes only platform/; core/, menus/ and scenery/ include platform/ and core/;
#   the subsystem folders include platform/, core/ and the folders below them in
#   ground < city < space < bosses < challenges, only to use a behaviour they clone or call.
#   app/ and the registry may include everything.
# Usage: cmake -DSRC=<source dir> -P check_includes.cmake
set(allowed_platform platform)
set(allowed_core platform core)
set(allowed_menus platform core)
set(allowed_scenery platform core)
set(allowed_ground platform core)
set(allowed_city platform core ground)
set(allowed_space platform core ground city)
set(allowed_bosses platform core ground city space)
set(allowed_challenges platform core ground city space bosses)
set(folders platform core menus scenery ground city space bosses challenges)

get_filename_component(SRC "${SRC}" ABSOLUTE)
set(problems "")
foreach(folder ${folders})
  file(GLOB_RECURSE files "${SRC}/${folder}/*.h" "${SRC}/${folder}/*.cpp")
  foreach(file ${files})
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" target "${line}")
      string(REGEX MATCH "^[^/]+" top "${target}")
      if(target MATCHES "/" AND NOT top STREQUAL folder AND NOT top IN_LIST allowed_${folder})
        file(RELATIVE_PATH rel "${SRC}" "${file}")
        string(APPEND problems "  ${rel} includes \"${target}\": ${folder}/ may include ${allowed_${folder}}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes across game folders that break the floor plan:\n${problems}"
    "Reach shared state through core/class_wide.h and cross-level calls through core/.")
endif()
message(STATUS "includes follow the floor plan")
