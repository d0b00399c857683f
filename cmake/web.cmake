# The browser build (preset "web"; scripts/web.sh): what its CMake does
# differently. Emscripten's toolchain, WebGL2 for OpenGL, and the libraries
# from PREDATOR_WEB_PREFIX (built by scripts/web-deps.sh into the user's
# cache; scripts/web.sh passes where).
set(PREDATOR_WEB_PREFIX "" CACHE PATH "The browser build's libraries (scripts/web-deps.sh prints where)")
if(NOT EXISTS "${PREDATOR_WEB_PREFIX}/.stamp")
  message(FATAL_ERROR "no browser libraries at PREDATOR_WEB_PREFIX=\"${PREDATOR_WEB_PREFIX}\": "
    "build with scripts/web.sh, or pass -DPREDATOR_WEB_PREFIX=\"$(bash scripts/web-deps.sh | tail -1)\"")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${PREDATOR_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${PREDATOR_WEB_PREFIX}/lib/pkgconfig)
link_directories(${PREDATOR_WEB_PREFIX}/lib)

# The readers report bad files by exception; the browser's own exception
# handling is the quick one.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# libc++ 13 has only the pre-standard coroutine header (src/platform/compat/coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(PREDATOR_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

# Makes `target` the page: index.html with its script, its WebAssembly and
# the data package (assets and fonts at the paths the game reads).
function(predator_web_page target)
  set(page ${CMAKE_SOURCE_DIR}/app/web)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html")
  # SDL's audio resumes the page's sound on the first touch or key with these.
  # A response file: the names start with '$', which no shell quoting of
  # CMake's passes through unharmed.
  file(WRITE ${CMAKE_BINARY_DIR}/web-audio.rsp "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[$autoResumeAudioContext,$dynCall]\n")
  set(preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
  foreach(font ${PREDATOR_WEB_FONTS})
    list(APPEND preload "SHELL:--preload-file ${font}@${font}")
  endforeach()
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    "@${CMAKE_BINARY_DIR}/web-audio.rsp"
    -sMINIFY_HTML=0
    "SHELL:--shell-file ${page}/shell.html"
    "SHELL:--pre-js ${page}/page.js"
    "SHELL:--pre-js ${page}/saves.js"
    ${preload})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page}/shell.html ${page}/page.js ${page}/saves.js
    ${page}/pack.js ${page}/manifest.webmanifest ${page}/service-worker.js
    ${CMAKE_SOURCE_DIR}/app/icons/predator-192.png ${CMAKE_SOURCE_DIR}/app/icons/predator-512.png)
  # The manifest, icons and offline worker beside the page, and every file
  # compressed once here rather than by the server on each request.
  find_program(PREDATOR_NODE node REQUIRED)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${PREDATOR_NODE} ${page}/pack.js ${CMAKE_SOURCE_DIR} $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()
