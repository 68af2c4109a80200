# The browser front end, built with Emscripten (emcmake cmake ... -DLABORION_WEB=ON).
# include() at the top of this folder's CMakeLists.txt, before its add_subdirectory() calls,
# so that the compile options below reach every library of the program.
#
# Output: ${CMAKE_BINARY_DIR}/site/ with index.html, laborion.css, page.js, laborion.js and
# laborion.wasm, a folder of static files for any web server.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR
    "LABORION_WEB needs the Emscripten toolchain: configure with emcmake cmake "
    "(scripts/build-web.sh does it all).")
endif()

# C++ exceptions (QuitRequested, ProgramStopped) as JavaScript exceptions: WebAssembly
# exceptions cannot pass through Asyncify's stack unwinding with this toolchain.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
if(TARGET laborion_glyph_data)
  target_compile_options(laborion_glyph_data PRIVATE -fexceptions)
endif()

set(laborion_web_page_dir ${PROJECT_SOURCE_DIR}/web)
set(laborion_web_site_dir ${CMAKE_BINARY_DIR}/site)
set(laborion_web_page_files index.html laborion.css page.js)

# The browser machine, with the key translation it shares with the SDL window.
add_library(laborion_browser STATIC
  ${CMAKE_CURRENT_LIST_DIR}/platform/browser_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/browser_machine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/browser_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/window_keys.cpp
)
target_link_libraries(laborion_browser PUBLIC laborion_platform)

add_executable(laborion_web ${CMAKE_CURRENT_LIST_DIR}/web_main.cpp)
target_link_libraries(laborion_web PRIVATE laborion_shell laborion_browser laborion_platform)
set_target_properties(laborion_web PROPERTIES
  OUTPUT_NAME laborion
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${laborion_web_site_dir})
target_link_options(laborion_web PRIVATE
  # The program's waits sleep through Asyncify and give the page control meanwhile.
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall)

# The page itself: copied beside the program.
set(laborion_web_page_outputs)
foreach(file IN LISTS laborion_web_page_files)
  add_custom_command(
    OUTPUT ${laborion_web_site_dir}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${laborion_web_page_dir}/${file}
            ${laborion_web_site_dir}/${file}
    DEPENDS ${laborion_web_page_dir}/${file}
    VERBATIM)
  list(APPEND laborion_web_page_outputs ${laborion_web_site_dir}/${file})
endforeach()
add_custom_target(laborion_web_page ALL DEPENDS ${laborion_web_page_outputs})
add_dependencies(laborion_web laborion_web_page)
