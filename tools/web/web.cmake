# The web build: included right after project() (cmake -DCMAKE_PROJECT_INCLUDE=this file, as
# tools/setup.sh web does), so the game's own CMakeLists builds the same targets with Emscripten.
# EG_WEB_DEPS is the prefix tools/web/build_deps.sh filled.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "the web build needs Emscripten's toolchain (emcmake cmake ...)")
endif()
if(NOT EG_WEB_DEPS)
  message(FATAL_ERROR "set EG_WEB_DEPS to the prefix of the web libraries (tools/web/build_deps.sh)")
endif()

set(EG_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})
list(APPEND CMAKE_FIND_ROOT_PATH ${EG_WEB_DEPS})
list(APPEND CMAKE_PREFIX_PATH ${EG_WEB_DEPS})
# The toolchain's sysroot has an SDL2 config of its own that asks for its downloading ports.
foreach(pkg SDL2 SDL2_image SDL2_ttf SDL2_mixer box2d nlohmann_json)
  file(GLOB config_dir LIST_DIRECTORIES true ${EG_WEB_DEPS}/lib/cmake/${pkg} ${EG_WEB_DEPS}/share/cmake/${pkg})
  if(config_dir)
    set(${pkg}_DIR ${config_dir} CACHE PATH "" FORCE)
  endif()
endforeach()
set(EARTHGUARD_TESTS OFF CACHE BOOL "" FORCE)
set(EARTHGUARD_BENCH OFF CACHE BOOL "" FORCE)

# The scene loader keeps its worker thread (shared memory, so the page needs COOP/COEP headers).
string(APPEND CMAKE_CXX_FLAGS " -pthread -fexceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS " -pthread -fexceptions")
# SDL2_image reads PNG through its bundled stb code, yet its installed config still asks for libpng.
add_library(PNG::PNG INTERFACE IMPORTED)

# The toolchain's C++ library lacks <coroutine>.
include_directories(SYSTEM ${EG_WEB_DIR}/compat)

# The toolchain only searches its own sysroot; the fonts are the same system files as on the desktop.
set(EG_FONT_BOLD /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "")
set(EG_FONT_REGULAR /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "")

function(eg_web_page)
  # Only static libraries exist here; the desktop names point at them.
  foreach(lib SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
    if(NOT TARGET ${lib} AND TARGET ${lib}-static)
      add_library(${lib} INTERFACE IMPORTED)
      set_property(TARGET ${lib} PROPERTY INTERFACE_LINK_LIBRARIES ${lib}-static)
    endif()
  endforeach()
  if(NOT TARGET earthguard)
    message(FATAL_ERROR "the web build expects the earthguard target")
  endif()
  set_target_properties(earthguard PROPERTIES SUFFIX ".js")
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  # The fonts cut down to what the game can show: a fifth of the download.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(web_fonts ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans-Bold.ttf ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans.ttf)
  add_custom_command(OUTPUT ${web_fonts}
    COMMAND ${Python3_EXECUTABLE} -B ${EG_WEB_DIR}/subset_fonts.py ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/web-fonts
            ${EG_FONT_BOLD} ${EG_FONT_REGULAR}
    DEPENDS ${assets} ${EG_FONT_BOLD} ${EG_FONT_REGULAR} ${EG_WEB_DIR}/subset_fonts.py VERBATIM)
  add_custom_target(eg_web_fonts DEPENDS ${web_fonts})
  add_dependencies(earthguard eg_web_fonts)
  set_property(TARGET earthguard APPEND PROPERTY LINK_DEPENDS ${assets} ${web_fonts} ${EG_WEB_DIR}/pixel_ratio.js)
  target_link_options(earthguard PRIVATE
    -O2
    -lidbfs.js
    "SHELL:--js-library ${EG_WEB_DIR}/pixel_ratio.js"
    -sFORCE_FILESYSTEM=1
    -sPTHREAD_POOL_SIZE=2
    -sINITIAL_MEMORY=134217728
    -sALLOW_MEMORY_GROWTH=1
    -Wno-pthreads-mem-growth
    -sENVIRONMENT=web,worker
    "-sEXPORTED_FUNCTIONS=_main,_eg_web_probe,_eg_web_dump,_eg_web_safe_insets"
    "-sEXPORTED_RUNTIME_METHODS=FS,ccall,addRunDependency,removeRunDependency"
    # SDL 2.26 calls these helpers of newer Emscriptens (audio resumes on the first gesture).
    # (A file, since a dollar sign does not survive the generated makefiles.)
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${EG_WEB_DIR}/library_funcs.json"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans.ttf@/fonts/DejaVuSans.ttf")
  # site/: exactly the files to publish, with their compressed copies and the offline worker.
  set(page ${EG_WEB_DIR}/index.html ${EG_WEB_DIR}/page.js ${EG_WEB_DIR}/manifest.webmanifest)
  set(icons ${CMAKE_SOURCE_DIR}/packaging/earthguard.svg ${CMAKE_SOURCE_DIR}/packaging/earthguard-maskable.svg)
  set(game ${CMAKE_BINARY_DIR}/earthguard.js ${CMAKE_BINARY_DIR}/earthguard.worker.js
      ${CMAKE_BINARY_DIR}/earthguard.wasm ${CMAKE_BINARY_DIR}/earthguard.data)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/sw.js
    COMMAND ${Python3_EXECUTABLE} -B ${EG_WEB_DIR}/make_site.py ${CMAKE_BINARY_DIR}/site --from ${page} ${game}
            --icon ${CMAKE_SOURCE_DIR}/packaging/earthguard.svg
            --maskable ${CMAKE_SOURCE_DIR}/packaging/earthguard-maskable.svg --worker ${EG_WEB_DIR}/sw.js
    DEPENDS earthguard ${page} ${icons} ${EG_WEB_DIR}/sw.js ${EG_WEB_DIR}/make_site.py VERBATIM)
  add_custom_target(eg_web_site ALL DEPENDS ${CMAKE_BINARY_DIR}/site/sw.js)
endfunction()
cmake_language(DEFER CALL eg_web_page)
