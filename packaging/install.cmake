# What `cmake --install` lays down (honouring CMAKE_INSTALL_PREFIX and DESTDIR) and the Debian
# package `cpack -G DEB` makes of it. The game finds its data in ../share/earthguard beside its
# binary, so any prefix works.
include(GNUInstallDirs)

set(EARTHGUARD_INSTALL_BINDIR games CACHE STRING "Where the game binary goes, under the prefix")
set(EARTHGUARD_HOMEPAGE "https://earthguard.game" CACHE STRING "The game's web site (metadata, screenshots)")
set(EARTHGUARD_MAINTAINER "The Earthguard team <team@earthguard.game>" CACHE STRING "The package's maintainer")
set(EG_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(EG_APP_ID com.earthguard.game)
set(EG_DATADIR ${CMAKE_INSTALL_DATADIR}/earthguard)

# Each version has its entry in the metadata's releases.
file(READ ${EG_PACKAGING}/${EG_APP_ID}.metainfo.xml.in eg_metainfo)
if(NOT eg_metainfo MATCHES "<release version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "packaging/${EG_APP_ID}.metainfo.xml.in has no release entry for ${PROJECT_VERSION}")
endif()
configure_file(${EG_PACKAGING}/${EG_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/${EG_APP_ID}.metainfo.xml @ONLY)
configure_file(${EG_PACKAGING}/earthguard.6 ${CMAKE_BINARY_DIR}/packaging/earthguard.6 @ONLY)

# Compressed without names or times, so two builds give the same bytes.
set(eg_gz_outputs)
foreach(doc earthguard.6 changelog)
  if(doc STREQUAL "earthguard.6")
    set(from ${CMAKE_BINARY_DIR}/packaging/earthguard.6)
  else()
    set(from ${EG_PACKAGING}/${doc})
  endif()
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${doc}.gz
    COMMAND gzip -9nc ${from} > ${CMAKE_BINARY_DIR}/packaging/${doc}.gz
    DEPENDS ${from} VERBATIM)
  list(APPEND eg_gz_outputs ${CMAKE_BINARY_DIR}/packaging/${doc}.gz)
endforeach()

# The icon at the usual sizes, drawn from its SVG.
set(EG_ICON_SIZES 16 22 24 32 48 64 128 256 512)
find_program(EG_RSVG rsvg-convert)
set(eg_icon_outputs)
if(EG_RSVG)
  foreach(size ${EG_ICON_SIZES})
    set(png ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/earthguard.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}
      COMMAND ${EG_RSVG} -w ${size} -h ${size} ${EG_PACKAGING}/earthguard.svg -o ${png}
      DEPENDS ${EG_PACKAGING}/earthguard.svg VERBATIM)
    list(APPEND eg_icon_outputs ${png})
  endforeach()
else()
  message(WARNING "rsvg-convert not found (Debian: librsvg2-bin): only the SVG icon is installed")
endif()
add_custom_target(eg_packaging ALL DEPENDS ${eg_gz_outputs} ${eg_icon_outputs})

set(eg_read OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(TARGETS earthguard RUNTIME DESTINATION ${EARTHGUARD_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${EG_DATADIR} COMPONENT game
        FILE_PERMISSIONS ${eg_read})
# The copied fonts: left out of the Debian package, which takes the system's.
install(FILES ${EG_FONT_BOLD} ${EG_FONT_REGULAR} DESTINATION ${EG_DATADIR}/fonts COMPONENT fonts
        PERMISSIONS ${eg_read})
install(FILES ${EG_PACKAGING}/${EG_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT game PERMISSIONS ${eg_read})
install(FILES ${CMAKE_BINARY_DIR}/packaging/${EG_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game PERMISSIONS ${eg_read})
install(FILES ${EG_PACKAGING}/earthguard.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        COMPONENT game PERMISSIONS ${eg_read})
foreach(png ${eg_icon_outputs})
  get_filename_component(dir ${png} DIRECTORY)
  get_filename_component(size ${dir} NAME)
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps COMPONENT game
          PERMISSIONS ${eg_read})
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/packaging/earthguard.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
        COMPONENT game PERMISSIONS ${eg_read})
install(FILES ${EG_PACKAGING}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/earthguard COMPONENT game PERMISSIONS ${eg_read})

# cpack -G DEB: earthguard_<version>_<arch>.deb with its library dependencies read from the binary.
set(CPACK_PACKAGE_NAME earthguard)
set(CPACK_PACKAGE_VENDOR "The Earthguard team")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${EARTHGUARD_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Earthguard;game;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${EARTHGUARD_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${EARTHGUARD_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "2D action game: defend the Earth from an alien invasion
Aliens invade the Earth. Run, jump and shoot through nine story levels and a
final level, fly two of them in a spaceship, play the endless Challenges mode
for a highscore, and spend your coins on five more heroes. Plays with the
keyboard, a gamepad, a mouse or a touch screen, in English or Russian.")
include(CPack)
