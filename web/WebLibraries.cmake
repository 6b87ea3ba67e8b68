# The SDL libraries of the browser build as one imported target, PkgConfig::SDL2 (the name the
# desktop build's pkg-config gives it): the static archives tools/web.sh built into
# VEDEVUZ_WEB_PREFIX, with the libraries they need themselves.
set(VEDEVUZ_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the browser (tools/web.sh)")
if(NOT VEDEVUZ_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs -DVEDEVUZ_WEB_PREFIX=<the libraries' prefix>; tools/web.sh sets it")
endif()
set(web_libraries)
foreach(name SDL2_mixer SDL2_ttf SDL2_image SDL2 freetype png16 z)
  set(archive ${VEDEVUZ_WEB_PREFIX}/lib/lib${name}.a)
  if(NOT EXISTS ${archive})
    message(FATAL_ERROR "The browser build's ${archive} is missing: run tools/web.sh")
  endif()
  list(APPEND web_libraries ${archive})
endforeach()
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${VEDEVUZ_WEB_PREFIX}/include/SDL2;${VEDEVUZ_WEB_PREFIX}/include"
  INTERFACE_LINK_LIBRARIES "${web_libraries}")
