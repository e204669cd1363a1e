# Installation into a Linux desktop (binary, launcher, icons, AppStream
# metainfo) and the Debian package built from it by CPack.
include(GNUInstallDirs)

# Directories 0755 and control files 0644 whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The hardening Debian builds its packages with (dpkg-buildflags): fortified C
# library calls where the code is optimised (the sanitizer build is not),
# relocations read-only and bound at start.
foreach(target vorant vorant_app vorant_dialogs vorant_framework vorant_heap vorant_res)
  target_compile_definitions(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endforeach()
target_link_options(vorant PRIVATE LINKER:-z,relro LINKER:-z,now)

set(VORANT_APP_ID io.github.vorant.Vorant)
set(VORANT_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

configure_file(${VORANT_PACKAGING_DIR}/${VORANT_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${VORANT_APP_ID}.metainfo.xml @ONLY)

install(FILES ${VORANT_PACKAGING_DIR}/${VORANT_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${VORANT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The lesson file type (*.vorant) for shared-mime-info, which the launcher opens.
install(FILES ${VORANT_PACKAGING_DIR}/${VORANT_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
# The lessons to start from, one folder per interface language.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/res/lessons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vorant/lessons
        FILES_MATCHING PATTERN "*.vorant")

# Documentation as Debian expects it: the copyright in machine-readable form,
# the Debian changelog and the manual page, both compressed with gzip -9n.
set(VORANT_DEBIAN_RELEASE 1)
set(VORANT_DEBIAN_VERSION ${PROJECT_VERSION}-${VORANT_DEBIAN_RELEASE})
configure_file(${VORANT_PACKAGING_DIR}/changelog.Debian.in
               ${PROJECT_BINARY_DIR}/packaging/changelog.Debian @ONLY)
configure_file(${VORANT_PACKAGING_DIR}/vorant.1.in ${PROJECT_BINARY_DIR}/packaging/vorant.1 @ONLY)
set(VORANT_COMPRESSED_DOCS)
foreach(doc changelog.Debian vorant.1)
  set(plain ${PROJECT_BINARY_DIR}/packaging/${doc})
  add_custom_command(OUTPUT ${plain}.gz
                     COMMAND gzip -9nkf ${plain}
                     DEPENDS ${plain}
                     COMMENT "Compressing ${doc}"
                     VERBATIM)
  list(APPEND VORANT_COMPRESSED_DOCS ${plain}.gz)
endforeach()
add_custom_target(vorant_docs ALL DEPENDS ${VORANT_COMPRESSED_DOCS})
install(FILES ${VORANT_PACKAGING_DIR}/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_BINARY_DIR}/packaging/vorant.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# A stripped binary as dh_strip leaves it: without the compiler's .comment
# section either (CPack's strip keeps it).
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vorant\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")
# Only tags a maintainer accepts for a package outside the archive, each with its reason.
install(FILES ${VORANT_PACKAGING_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME vorant)

# The launcher's icon at the sizes desktops ask for; a size not drawn yet is left out.
set(VORANT_ICON_SIZES 16x16 32x32 48x48)
foreach(size IN LISTS VORANT_ICON_SIZES)
  install(FILES ${PROJECT_SOURCE_DIR}/res/icons/hicolor/${size}/apps/vorant.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps
          OPTIONAL)
endforeach()

# Debian package: vorant_<version>_<arch>.deb, installing under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorant)
set(CPACK_PACKAGE_VENDOR "Vorant developers")
set(CPACK_PACKAGE_CONTACT "Vorant developers <vorant@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "binomial heap operations, one visible step at a time")
set(CPACK_PACKAGE_DESCRIPTION
    "Vorant is a teaching tool for lectures and seminars on data structures.
It draws a binomial heap as a picture and animates its operations (find the
minimum, delete the minimum, insert an element, unite two heaps) one visible
step at a time, by hand or with a timer. The user interface is in Russian.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/vorant/vorant")
set(CPACK_STRIP_FILES ON)
# A Debian revision of its own: the package is not native.
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VORANT_DEBIAN_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Shared libraries (Qt and the C++ runtime) through dpkg-shlibdeps; the dialogs'
# font is loaded by name at run time, and Qt's own translations as files, so
# they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2, qt6-translations-l10n")
# Native windows in a Wayland session; without it Qt falls back to XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
include(CPack)

# The installed tree: files in place, launcher and metainfo valid.
if(VORANT_BUILD_TESTS)
  enable_testing()
  add_test(NAME package_install
           COMMAND bash ${VORANT_PACKAGING_DIR}/check-install.sh ${PROJECT_SOURCE_DIR}
                   ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR}/package-check ${VORANT_APP_ID})
  set_tests_properties(package_install PROPERTIES LABELS package SKIP_RETURN_CODE 77)
endif()
