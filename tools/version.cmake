# Writes the build's version header: the project's version and, in a git checkout, the commit.
# Run at every build (cmake -DSOURCE=... -DOUT=... -DVERSION=... -P version.cmake); the header is
# only rewritten when it changes, so an unchanged tree rebuilds nothing. No git, no checkout:
# the version alone.
set(commit "")
find_program(GIT git)
if(GIT)
  execute_process(COMMAND "${GIT}" -C "${SOURCE}" rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit ERROR_QUIET RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    set(commit "")
  elseif(commit)
    execute_process(COMMAND "${GIT}" -C "${SOURCE}" status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE changes ERROR_QUIET RESULT_VARIABLE rc)
    if(rc EQUAL 0 AND changes)
      string(APPEND commit "-modified")
    endif()
  endif()
endif()
set(text "// Generated at build time by tools/version.cmake.\n#pragma once\n#define EG_VERSION \"${VERSION}\"\n#define EG_COMMIT \"${commit}\"\n")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
