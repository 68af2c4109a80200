# What `cmake --install` puts under the prefix: the program, its desktop entry, icons,
# AppStream metadata and manual page; and the Debian package CPack makes of the same
# (scripts/build-package.sh). include() from the top CMakeLists.txt, after src.
if(LABORION_WEB)
  return()
endif()
include(GNUInstallDirs)

# One reverse-DNS id names the desktop entry, the icon and the AppStream component.
set(LABORION_APP_ID io.github.laborion.Laborion)
set(LABORION_ICON_SIZES 16 32 48 64 128 256)
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS laborion RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window program is started by laborion, not by the user: it lives in a private folder.
if(TARGET laborion-window)
  install(TARGETS laborion-window RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/laborion)
endif()

# The web site (scripts/build-web.sh), installed for the desktop entry's actions, which open
# the preparation card and the lesson sheet in the default browser. Without a site the entry
# has no action.
set(LABORION_WEB_SITE_DIR "" CACHE PATH "A built web site (build/web/site) to install in share/laborion/web")
set(laborion_site_install_dir ${CMAKE_INSTALL_DATADIR}/laborion/web)
file(READ ${CMAKE_CURRENT_LIST_DIR}/${LABORION_APP_ID}.desktop desktop_entry)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/${LABORION_APP_ID}.desktop)
if(LABORION_WEB_SITE_DIR)
  if(NOT EXISTS ${LABORION_WEB_SITE_DIR}/index.html OR NOT EXISTS ${LABORION_WEB_SITE_DIR}/card.html
     OR NOT EXISTS ${LABORION_WEB_SITE_DIR}/lesson.html)
    message(FATAL_ERROR "LABORION_WEB_SITE_DIR=${LABORION_WEB_SITE_DIR} holds no built site: run scripts/build-web.sh")
  endif()
  install(DIRECTORY ${LABORION_WEB_SITE_DIR}/ DESTINATION ${laborion_site_install_dir})
  # The entry names the site where this prefix puts it.
  string(REPLACE "/usr/share/laborion/web/" "${CMAKE_INSTALL_FULL_DATADIR}/laborion/web/"
         desktop_entry "${desktop_entry}")
else()
  # The actions are the entry's last groups.
  string(REGEX REPLACE "Actions=[^\n]*\n" "" desktop_entry "${desktop_entry}")
  string(FIND "${desktop_entry}" "\n[Desktop Action " actions)
  if(actions GREATER -1)
    string(SUBSTRING "${desktop_entry}" 0 ${actions} desktop_entry)
  endif()
endif()
file(WRITE ${packaging_out}/${LABORION_APP_ID}.desktop "${desktop_entry}")
install(FILES ${packaging_out}/${LABORION_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(metainfo ${CMAKE_CURRENT_LIST_DIR}/${LABORION_APP_ID}.metainfo.xml)
file(READ ${metainfo} metainfo_text)
if(NOT metainfo_text MATCHES "<release version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "${metainfo} has no <release> for version ${PROJECT_VERSION}: add one")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${metainfo})
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon theme's flasks, drawn by make_icon (tools/icon.cmake) at every size.
set(icon_files)
foreach(size IN LISTS LABORION_ICON_SIZES)
  list(APPEND icon_files ${packaging_out}/icons/${size}x${size}/apps/${LABORION_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND make_icon theme ${packaging_out}/icons ${LABORION_APP_ID} ${LABORION_ICON_SIZES}
  DEPENDS make_icon
  COMMENT "Drawing the flask icons of the icon theme"
  VERBATIM)
add_custom_target(laborion_theme_icons ALL DEPENDS ${icon_files})
install(DIRECTORY ${packaging_out}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# The manual page, its lists (script commands, reagents) written in from the program's tables by
# make_manual, compressed as Debian keeps them (-n: no name or time stamp inside).
find_program(LABORION_GZIP gzip REQUIRED)
add_executable(make_manual ${CMAKE_CURRENT_LIST_DIR}/make_manual.cpp)
target_link_libraries(make_manual PRIVATE laborion_headless laborion_reagents_math)
configure_file(${CMAKE_CURRENT_LIST_DIR}/laborion.1.in ${packaging_out}/laborion.1.template @ONLY)
add_custom_command(
  OUTPUT ${packaging_out}/laborion.1
  COMMAND make_manual ${packaging_out}/laborion.1.template ${packaging_out}/laborion.1
  DEPENDS make_manual ${packaging_out}/laborion.1.template
  COMMENT "Writing the manual page's lists"
  VERBATIM)
add_custom_command(
  OUTPUT ${packaging_out}/laborion.1.gz
  COMMAND ${LABORION_GZIP} -9 -n -k -f ${packaging_out}/laborion.1
  DEPENDS ${packaging_out}/laborion.1
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(laborion_manual ALL DEPENDS ${packaging_out}/laborion.1.gz)
install(FILES ${packaging_out}/laborion.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/README.ja.md
              ${PROJECT_SOURCE_DIR}/docs/preparation.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The machine-readable copyright (the project's licence, LICENSE, and the compiled-in font's)
# and the changelog, compressed as Debian keeps it.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_command(
  OUTPUT ${packaging_out}/changelog.gz
  COMMAND ${LABORION_GZIP} -9 -n -c ${CMAKE_CURRENT_LIST_DIR}/changelog > ${packaging_out}/changelog.gz
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog
  COMMENT "Compressing the changelog")
add_custom_target(laborion_changelog ALL DEPENDS ${packaging_out}/changelog.gz)
install(FILES ${packaging_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Stripped as Debian strips: no symbols, and no .comment or .note sections (the compiler's
# version strings). `cmake --install --strip` and CPack's CPACK_STRIP_FILES run it.
set(laborion_stripped ${CMAKE_INSTALL_BINDIR}/laborion)
if(TARGET laborion-window)
  list(APPEND laborion_stripped ${CMAKE_INSTALL_LIBEXECDIR}/laborion/laborion-window)
endif()
foreach(file IN LISTS laborion_stripped)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment
                              --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${file}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endforeach()

# The Debian package: laborion_VERSION_ARCH.deb, its Depends found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME laborion)
set(CPACK_PACKAGE_CONTACT "Laborion developers <dev@laborion.invalid>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/laborion/laborion)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for preparing laboratory solutions")
set(CPACK_PACKAGE_DESCRIPTION
"Laborion helps junior-high-school science teachers prepare laboratory
solutions. It tells how many millilitres of a commercial stock liquid
(concentrated hydrochloric, sulfuric or acetic acid, hydrogen peroxide
solution, strong ammonia solution) and of water to mix for a wanted volume
and percentage, and the normality of the result, how many grams of sodium
or potassium hydroxide to dissolve in how much water, and the recipes of
five indicator and test solutions.

It shows the Japanese screens of a 640 x 400, 16-colour personal computer
of the 1980s, pixel for pixel, modelled in software.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The desktop entry's actions (the card, the lesson sheet) open in the default browser through
# xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
include(CPack)
