# The browser front end, built with Emscripten (emcmake cmake ... -DLABORION_WEB=ON).
# include() at the top of this folder's CMakeLists.txt, before its add_subdirectory() calls,
# so that the compile options below reach every library of the program.
# The site itself is made in programs/web_site.cmake.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR
    "LABORION_WEB needs the Emscripten toolchain: configure with emcmake cmake "
    "(scripts/build-web.sh does it all).")
endif()

# C++ exceptions (QuitRequested, ProgramStopped) as JavaScript exceptions: WebAssembly
# exceptions cannot pass through Asyncify's stack unwinding with this toolchain.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
foreach(tables IN ITEMS laborion_glyph_data laborion_glyph_packed laborion_glyph_packed_readings
                        laborion_glyph_resident)
  if(TARGET ${tables})
    target_compile_options(${tables} PRIVATE -fexceptions)
  endif()
endforeach()

