# The web site: laborion.js and laborion.wasm with the page beside them, in
# ${CMAKE_BINARY_DIR}/site/ (index.html, laborion.css, page.js): static files for any server.
set(laborion_web_page_dir ${PROJECT_SOURCE_DIR}/web)
set(laborion_web_site_dir ${CMAKE_BINARY_DIR}/site)
set(laborion_web_page_files index.html laborion.css page.js)

add_executable(laborion_web ${CMAKE_CURRENT_LIST_DIR}/web_main.cpp)
target_link_libraries(laborion_web PRIVATE laborion_shell laborion_browser)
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
