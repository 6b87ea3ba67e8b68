# Writes the header with the program's version text, "vedevuz 0.1.0 (git 1a2b3c4)" when the
# sources are a git checkout, else "vedevuz 0.1.0". Run at every build (cmake -P) with
# SOURCE_DIR, OUTPUT, VERSION and GIT (may be empty); the header is rewritten only when its text
# changes, so an unchanged revision rebuilds nothing.
set(text "vedevuz ${VERSION}")
if(GIT)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --short=7 HEAD
    OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND revision)
    set(text "${text} (git ${revision})")
  endif()
endif()
set(content "// Made by the build (cmake/VersionText.cmake).\n#pragma once\n#define VEDEVUZ_VERSION_TEXT \"${text}\"\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT "${old}" STREQUAL "${content}")
  file(WRITE ${OUTPUT} "${content}")
endif()
