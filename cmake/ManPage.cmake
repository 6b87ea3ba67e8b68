# The manual page vedevuz.6.gz, made from the program's --help and --version by help2man. Without
# help2man there is no manual page (tools/setup.sh installs it).
find_program(VEDEVUZ_HELP2MAN help2man)
if(NOT VEDEVUZ_HELP2MAN)
  message(STATUS "help2man not found: the manual page is not made")
  return()
endif()
find_program(VEDEVUZ_GZIP gzip REQUIRED)
set(VEDEVUZ_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/vedevuz.6.gz)
add_custom_command(
  OUTPUT ${VEDEVUZ_MAN_PAGE}
  COMMAND ${VEDEVUZ_HELP2MAN} --no-info --no-discard-stderr --section=6
          "--name=a casual burger-kitchen game" --include=${PROJECT_SOURCE_DIR}/packaging/vedevuz.h2m
          --output=${CMAKE_CURRENT_BINARY_DIR}/vedevuz.6 $<TARGET_FILE:vedevuz>
  COMMAND ${VEDEVUZ_GZIP} -9nf ${CMAKE_CURRENT_BINARY_DIR}/vedevuz.6
  DEPENDS vedevuz ${PROJECT_SOURCE_DIR}/packaging/vedevuz.h2m
  COMMENT "Making the manual page vedevuz.6.gz (help2man)"
  VERBATIM)
add_custom_target(vedevuz_man ALL DEPENDS ${VEDEVUZ_MAN_PAGE})
