# The web site in ${CMAKE_BINARY_DIR}/site/: index.html, laborion.css, page.js, laborion.js (the
# program's JavaScript) with laborion.wasm (its WebAssembly, compiled by the browser while it
# downloads), laborion-wasm.js (the same WebAssembly inside a script, for a page opened from a
# copied folder over file://, where browsers fetch no files), the preparation card's own
# module laborion-card.wasm with laborion-card-wasm.js likewise, the web app manifest and the
# offline worker sw.js. Static files for any server.
set(laborion_web_page_dir ${PROJECT_SOURCE_DIR}/web)
set(laborion_web_site_dir ${CMAKE_BINARY_DIR}/site)
set(laborion_web_page_files index.html laborion.css page.js card.html card.css card.js lesson.html
    lesson.css lesson.js)
# The site gets the page's files and the program's JavaScript in a small form
# (web_minify.cjs, with Debian's node-terser and node-clean-css); off, they are copied as
# written, for reading them in a browser's tools.
option(LABORION_WEB_MINIFY "Minify the web site's HTML, CSS and JavaScript" ON)
find_program(LABORION_NODE NAMES node nodejs REQUIRED)
if(LABORION_WEB_MINIFY)
  set(laborion_web_minify ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${LABORION_NODE}
      ${CMAKE_CURRENT_LIST_DIR}/web_minify.cjs)
endif()
# Icons for the manifest (icon-192.png, icon-512.png), when a folder of them is given.
set(LABORION_WEB_ICON_DIR "" CACHE PATH "Folder holding icon-192.png and icon-512.png for the web app")

add_executable(laborion_web ${CMAKE_CURRENT_LIST_DIR}/web_main.cpp)
# The program is compiled and linked for size (-Oz): some 9 KB fewer over the wire than -O3. With
# the inlining of -O2 and above kept (-finline-functions), which makes it smaller still and
# keeps the machine's calls of the host's hooks direct: without it Host's own constructor stays
# out of line in the browser's host, so Host's vtable stays in and web_asyncify_check.sh fails
# the link. The glyph tables' unpacking keeps -O3: it runs over every pixel of the tables at
# the first text beyond the resident glyphs.
# With WebAssembly's bulk memory instructions (-mbulk-memory; every browser since 2021): a
# link at -Oz takes Emscripten's C library built for size, whose memset and memcpy go a byte
# at a time, and the picture planes' clears and copies of 256 000 bytes then cost the menu's
# start some 1 ms in the browser's first compiler. memory.fill and memory.copy do them at
# the browser's own speed, and are smaller than the calls.
set(laborion_web_size_options -Oz -finline-functions -mbulk-memory)
foreach(lib IN ITEMS laborion_web laborion_shell laborion_draw laborion_input laborion_reagents_math
                     laborion_reagent_screens laborion_sheet laborion_host_common laborion_browser
                     laborion_browser_input laborion_numbers)
  target_compile_options(${lib} PRIVATE ${laborion_web_size_options})
endforeach()
# The machine itself at -Os: its start (the planes, the menu's drawing) runs in the browser's
# first compiler, where -Oz's smaller loops cost the finished menu some 1 ms, for 1.5 KB.
target_compile_options(laborion_machine PRIVATE -Os -finline-functions -mbulk-memory)
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/machine/glyph_unpack.cpp
  DIRECTORY ${PROJECT_SOURCE_DIR}/src/machine PROPERTIES COMPILE_OPTIONS -O3)
target_link_libraries(laborion_web PRIVATE laborion_shell laborion_browser)
target_link_options(laborion_web PRIVATE -Oz -mbulk-memory -sEXPORTED_RUNTIME_METHODS=ccall)

# The preparation card's core in a WebAssembly module of its own, laborion-card.wasm, which
# the card's view loads when it opens (web/card.js): the machine's view never downloads it,
# and the card answers as soon as this small file is in, without waiting for the machine's
# program. A plain module (-sSTANDALONE_WASM, --no-entry): no JavaScript of Emscripten's, no
# Asyncify, and its few imports (the C library's system calls, which the card never makes
# in earnest) answered by card.js. The core is built for size: it runs once a keystroke. It
# throws only when memory runs out (its table is checked when the build writes it); that
# throw ends the call as a trap, which the page reports. Nor does it allocate anything
# over-aligned: without aligned allocation libc++'s allocation loses its aligned branch and
# the allocator's memalign.
add_executable(laborion_card_web ${CMAKE_CURRENT_LIST_DIR}/web_card.cpp)
target_link_libraries(laborion_card_web PRIVATE laborion_preparation)
foreach(core IN ITEMS laborion_card_web laborion_preparation laborion_table_reader)
  target_compile_options(${core} PRIVATE -Oz -fno-aligned-allocation)
endforeach()
target_link_options(laborion_card_web PRIVATE -Oz -sSTANDALONE_WASM --no-entry
  -sMALLOC=emmalloc -sALLOW_MEMORY_GROWTH=1 -sSUPPORT_ERRNO=0 -sTOTAL_STACK=65536 -sINITIAL_MEMORY=1048576)
# Binaryen again over the linked module, its loops rebuilt from a flat form and shrunk until
# nothing more goes: some 2 KB fewer over the wire than emcc's own single -Oz round. Functions
# of up to five bytes are inlined wherever they are called (Binaryen's -Oz inlines those of
# two): the core's many one-line accessors and forwarding calls (an optional's value, a
# string's size, an iterator's step) cost less in place than as calls, 2 KB fewer gzipped.
find_program(LABORION_WASM_OPT NAMES wasm-opt REQUIRED)
# Then the module's own answers for the form (reagents, choices) go into it as data, which
# the page reads without running the core (web_card_data.cjs).
find_program(LABORION_NODE NAMES node nodejs REQUIRED)
add_custom_command(TARGET laborion_card_web POST_BUILD
  COMMAND ${LABORION_WASM_OPT} --enable-bulk-memory --enable-sign-ext --enable-mutable-globals
          --always-inline-max-function-size=5
          --flatten --rereloop -Oz -Oz --converge ${laborion_web_site_dir}/laborion-card.wasm
          -o ${laborion_web_site_dir}/laborion-card.wasm
  # Its data in a few segments, not hundreds: 1.7 KB fewer gzipped (web_join_data.cjs).
  COMMAND ${LABORION_NODE} ${CMAKE_CURRENT_LIST_DIR}/web_join_data.cjs
          ${laborion_web_site_dir}/laborion-card.wasm
  COMMAND ${LABORION_NODE} ${CMAKE_CURRENT_LIST_DIR}/web_card_data.cjs
          ${laborion_web_site_dir}/laborion-card.wasm
  VERBATIM)
set_property(TARGET laborion_card_web APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/web_join_data.cjs ${CMAKE_CURRENT_LIST_DIR}/web_card_data.cjs)
set_target_properties(laborion_card_web PROPERTIES
  OUTPUT_NAME laborion-card
  SUFFIX .wasm
  RUNTIME_OUTPUT_DIRECTORY ${laborion_web_site_dir})
set_target_properties(laborion_web PROPERTIES
  # The link fails should a hook's call no longer be one Asyncify follows.
  CXX_LINKER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/web_asyncify_check.sh
  OUTPUT_NAME laborion
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${laborion_web_site_dir})
# Binaryen once more over the linked program, as over the card's module: some 1 KB fewer over
# the wire. Asyncify's instrumentation is in already, and these passes keep what it made. The
# many locals of the flat form cost the menu's start nothing that shows beside the noise.
add_custom_command(TARGET laborion_web POST_BUILD
  COMMAND ${LABORION_WASM_OPT} --enable-bulk-memory --enable-sign-ext --enable-mutable-globals
          --flatten --rereloop -Oz -Oz --converge ${laborion_web_site_dir}/laborion.wasm
          -o ${laborion_web_site_dir}/laborion.wasm
  # Its data in a few segments too, as the card's module (web_join_data.cjs).
  COMMAND ${LABORION_NODE} ${CMAKE_CURRENT_LIST_DIR}/web_join_data.cjs
          ${laborion_web_site_dir}/laborion.wasm
  VERBATIM)
set_property(TARGET laborion_web APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/web_join_data.cjs)
if(LABORION_WEB_MINIFY)
  # The page reaches the program's JavaScript only through Module (its hooks and exports are
  # Module's properties, which keep their names): every other global of it is shortened too.
  add_custom_command(TARGET laborion_web POST_BUILD
    COMMAND ${laborion_web_minify} --globals Module ${laborion_web_site_dir}/laborion.js
            ${laborion_web_site_dir}/laborion.js
    VERBATIM)
  # A new minifier links the program again, so that its JavaScript gets the new small form.
  set_property(TARGET laborion_web APPEND PROPERTY LINK_DEPENDS
               ${CMAKE_CURRENT_LIST_DIR}/web_minify.cjs)
endif()
target_link_options(laborion_web PRIVATE
  # The program's waits sleep through Asyncify and give the page control meanwhile.
  -sASYNCIFY=1
  # Every call that may sleep is a direct one (see web.cmake and web_asyncify_check.sh).
  -sASYNCIFY_IGNORE_INDIRECT=1
  -sASYNCIFY_ADVISE=1
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  # Smaller, for a page downloaded on every first visit: the smaller allocator (the program
  # allocates little), the browser's own text decoder, and only the Module settings the pages
  # give.
  -sMALLOC=emmalloc
  -sTEXTDECODER=2
  -sSUPPORT_ERRNO=0
  -sINCOMING_MODULE_JS_API=arguments,instantiateWasm,onAbort,onRuntimeInitialized,print,printErr
  --pre-js ${CMAKE_CURRENT_LIST_DIR}/web_pre.js)
set_property(TARGET laborion_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/web_pre.js)

# Browsers refuse to fetch laborion.wasm for a page opened from a folder (file://), but they run
# the page's own scripts: there page.js loads this one, which holds the WebAssembly as text.
# The same for the card's module: card.js loads laborion-card-wasm.js.
foreach(module IN ITEMS laborion:laborion_web:laborionWasm
                        laborion-card:laborion_card_web:laborionCardWasm)
  string(REPLACE ":" ";" module ${module})
  list(GET module 0 name)
  list(GET module 1 target)
  list(GET module 2 variable)
  add_custom_command(
    OUTPUT ${laborion_web_site_dir}/${name}-wasm.js
    COMMAND ${CMAKE_COMMAND} -DWASM=${laborion_web_site_dir}/${name}.wasm
            -DOUTPUT=${laborion_web_site_dir}/${name}-wasm.js -DVARIABLE=${variable}
            -P ${CMAKE_CURRENT_LIST_DIR}/web_inline.cmake
    DEPENDS ${target} ${CMAKE_CURRENT_LIST_DIR}/web_inline.cmake
    VERBATIM)
endforeach()

# The page itself, beside the program.
set(laborion_web_site_files)
foreach(file IN LISTS laborion_web_page_files)
  if(LABORION_WEB_MINIFY)
    set(command ${laborion_web_minify} ${laborion_web_page_dir}/${file}
        ${laborion_web_site_dir}/${file})
    set(tool ${CMAKE_CURRENT_LIST_DIR}/web_minify.cjs)
  else()
    set(command ${CMAKE_COMMAND} -E copy ${laborion_web_page_dir}/${file}
        ${laborion_web_site_dir}/${file})
    set(tool "")
  endif()
  add_custom_command(
    OUTPUT ${laborion_web_site_dir}/${file}
    COMMAND ${command}
    DEPENDS ${laborion_web_page_dir}/${file} ${tool}
    VERBATIM)
  list(APPEND laborion_web_site_files ${laborion_web_site_dir}/${file})
endforeach()

set(laborion_web_manifest_icons "")
if(LABORION_WEB_ICON_DIR)
  foreach(size 192 512)
    set(icon icons/icon-${size}.png)
    add_custom_command(
      OUTPUT ${laborion_web_site_dir}/${icon}
      COMMAND ${CMAKE_COMMAND} -E copy ${LABORION_WEB_ICON_DIR}/icon-${size}.png
              ${laborion_web_site_dir}/${icon}
      DEPENDS ${LABORION_WEB_ICON_DIR}/icon-${size}.png
      VERBATIM)
    list(APPEND laborion_web_site_files ${laborion_web_site_dir}/${icon})
    if(laborion_web_manifest_icons)
      string(APPEND laborion_web_manifest_icons ",")
    endif()
    string(APPEND laborion_web_manifest_icons
      "\n    {\"src\": \"${icon}\", \"sizes\": \"${size}x${size}\", \"type\": \"image/png\", \"purpose\": \"any\"}")
  endforeach()
  # For launchers that cut icons to a shape of their own: the flask inside the safe circle.
  set(icon icons/icon-maskable-512.png)
  add_custom_command(
    OUTPUT ${laborion_web_site_dir}/${icon}
    COMMAND ${CMAKE_COMMAND} -E copy ${LABORION_WEB_ICON_DIR}/icon-maskable-512.png
            ${laborion_web_site_dir}/${icon}
    DEPENDS ${LABORION_WEB_ICON_DIR}/icon-maskable-512.png
    VERBATIM)
  list(APPEND laborion_web_site_files ${laborion_web_site_dir}/${icon})
  string(APPEND laborion_web_manifest_icons
    ",\n    {\"src\": \"${icon}\", \"sizes\": \"512x512\", \"type\": \"image/png\", \"purpose\": \"maskable\"}")
endif()
configure_file(${laborion_web_page_dir}/manifest.webmanifest.in
               ${laborion_web_site_dir}/manifest.webmanifest @ONLY)
list(APPEND laborion_web_site_files ${laborion_web_site_dir}/manifest.webmanifest)

# The offline worker caches every file a page served over HTTP(S) loads (not laborion-wasm.js
# and laborion-card-wasm.js, which only a page opened from a folder reads) under a version made from their contents, so
# that a new build replaces the old cache.
set(laborion_web_cached_files ${laborion_web_site_files} ${laborion_web_site_dir}/laborion.js
    ${laborion_web_site_dir}/laborion.wasm ${laborion_web_site_dir}/laborion-card.wasm)
add_custom_command(
  OUTPUT ${laborion_web_site_dir}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${laborion_web_site_dir}
          -DTEMPLATE=${laborion_web_page_dir}/sw.js.in -DOUTPUT=${laborion_web_site_dir}/sw.js
          "-DFILES=${laborion_web_cached_files}"
          -P ${CMAKE_CURRENT_LIST_DIR}/web_worker.cmake
  DEPENDS laborion_web laborion_card_web ${laborion_web_cached_files}
          ${laborion_web_page_dir}/sw.js.in
          ${CMAKE_CURRENT_LIST_DIR}/web_worker.cmake
  VERBATIM)
add_custom_target(laborion_web_site ALL DEPENDS ${laborion_web_site_files}
                  ${laborion_web_site_dir}/sw.js ${laborion_web_site_dir}/laborion-wasm.js
                  ${laborion_web_site_dir}/laborion-card-wasm.js)
