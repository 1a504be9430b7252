# Desktop integration and the Debian package: each program's launcher entry and hicolor icons,
# and the one AppStream file that names both launchers, are installed beside the programs
# (GNUInstallDirs), and CPack builds a .deb whose dependencies dpkg-shlibdeps reads from the
# installed binaries.
if(TARVELLO_CORE_ONLY)
    return()
endif()

set(TARVELLO_APP_ID io.example.Tarvello)
set(TARVELLO_DEVELOPER_NAME "Tarvello 软件工作室" CACHE STRING
    "The maker's name in the package metadata")
set(TARVELLO_MAINTAINER "Tarvello 软件工作室 <info@tarvello.example>" CACHE STRING
    "Maintainer of the Debian package (name <e-mail>)")

set(packaging_source ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_binary ${PROJECT_BINARY_DIR}/packaging)
# Each program with its launcher: program=desktop-id (the launcher's Icon is the program's name).
set(TARVELLO_LAUNCHERS tarvello=${TARVELLO_APP_ID} tarvello-takeoff=${TARVELLO_APP_ID}.Takeoff)
set(metainfo_file ${packaging_binary}/${TARVELLO_APP_ID}.metainfo.xml)
# The homepage follows the site's scheme and host, so a packager's -DTARVELLO_SITE_HOST reaches
# it too.
configure_file(${packaging_source}/${TARVELLO_APP_ID}.metainfo.xml.in ${metainfo_file} @ONLY)

install(FILES ${metainfo_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icons the windows show, at every size the controls library carries them.
set(TARVELLO_ICON_SIZES 16 32 48 64 128 256)
set(desktop_files)
foreach(launcher ${TARVELLO_LAUNCHERS})
    string(REPLACE "=" ";" launcher ${launcher})
    list(GET launcher 0 program)
    list(GET launcher 1 desktop_id)
    list(APPEND desktop_files ${packaging_source}/${desktop_id}.desktop)
    install(FILES ${packaging_source}/${desktop_id}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    foreach(size ${TARVELLO_ICON_SIZES})
        install(FILES ${PROJECT_SOURCE_DIR}/controls/pictures/icon/${program}-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${program}.png)
    endforeach()
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvello)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${TARVELLO_DEVELOPER_NAME}")
set(CPACK_PACKAGE_CONTACT "${TARVELLO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "theoretical weight of stainless steel stock")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Tarvello computes the theoretical weight per metre and per length of stainless steel\n"
    "bars, sections, pipes, tubes and plates in fourteen grades, with reference tables of\n"
    "chemical composition and grade equivalents. Its list tool, tarvello-takeoff, keeps\n"
    "orders and stock counts of many lines with pieces, prices and totals as CSV files,\n"
    "exports them to Excel and PDF quotations and converts them in batch. Simplified\n"
    "Chinese interface.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TARVELLO_SITE_SCHEME}://${TARVELLO_SITE_HOST}/qzr/index.htm")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 platform plugin is loaded at run time rather than linked, so no library names it (the
# engine's helper process comes in through the engine library's own shlibs entry). The
# shared-library dependencies are appended to this.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-wqy-zenhei, qt6-translations-l10n")
include(CPack)

if(BUILD_TESTING)
    find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
    find_program(APPSTREAMCLI appstreamcli)
    if(DESKTOP_FILE_VALIDATE)
        add_test(NAME desktop_entry_valid COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop_files})
        set_tests_properties(desktop_entry_valid PROPERTIES LABELS packaging)
    endif()
    if(APPSTREAMCLI)
        add_test(NAME metainfo_valid COMMAND ${APPSTREAMCLI} validate --no-net ${metainfo_file})
        set_tests_properties(metainfo_valid PROPERTIES LABELS packaging)
    endif()
    if(DESKTOP_FILE_VALIDATE AND APPSTREAMCLI)
        add_test(NAME install_tree_valid
            COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
                    -DPREFIX=${packaging_binary}/install-test -DAPP_ID=${TARVELLO_APP_ID}
                    "-DLAUNCHERS=${TARVELLO_LAUNCHERS}" "-DICON_SIZES=${TARVELLO_ICON_SIZES}"
                    -DDATADIR=${CMAKE_INSTALL_DATADIR} -DBINDIR=${CMAKE_INSTALL_BINDIR}
                    -DDESKTOP_FILE_VALIDATE=${DESKTOP_FILE_VALIDATE} -DAPPSTREAMCLI=${APPSTREAMCLI}
                    -P ${packaging_source}/CheckInstallTree.cmake)
        # The install check and the package check both install from this build tree.
        set_tests_properties(install_tree_valid PROPERTIES LABELS packaging TIMEOUT 120
                             RESOURCE_LOCK tarvello_install)
    endif()
    # CPack's DEB generator needs dpkg-shlibdeps (dpkg-dev) and file for the dependency list.
    find_program(DPKG_DEB dpkg-deb)
    find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
    find_program(FILE_EXECUTABLE file)
    if(DPKG_DEB AND DPKG_SHLIBDEPS AND FILE_EXECUTABLE)
        add_test(NAME debian_package_valid
            COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
                    -DOUTPUT_DIR=${packaging_binary}/deb-test -DAPP_ID=${TARVELLO_APP_ID}
                    "-DLAUNCHERS=${TARVELLO_LAUNCHERS}"
                    -DCPACK=${CMAKE_CPACK_COMMAND} -DDPKG_DEB=${DPKG_DEB}
                    -P ${packaging_source}/CheckDebianPackage.cmake)
        set_tests_properties(debian_package_valid PROPERTIES LABELS packaging TIMEOUT 300
                             RESOURCE_LOCK tarvello_install)
    endif()
endif()
