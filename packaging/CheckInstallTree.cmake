# Installs the build into a fresh prefix and checks what a desktop sees there: the program, a
# valid launcher entry and AppStream file that agree with each other, and an icon of each size.
# cmake -DBUILD_DIR= -DPREFIX= -DAPP_ID= -DICON_SIZES= -DDATADIR= -DBINDIR=
#       -DDESKTOP_FILE_VALIDATE= -DAPPSTREAMCLI= -P CheckInstallTree.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(program ${PREFIX}/${BINDIR}/tarvello)
set(desktop ${PREFIX}/${DATADIR}/applications/${APP_ID}.desktop)
set(metainfo ${PREFIX}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml)
foreach(path ${program} ${desktop} ${metainfo})
    if(NOT EXISTS ${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()
execute_process(COMMAND test -x ${program} RESULT_VARIABLE not_executable)
if(NOT not_executable EQUAL 0)
    message(FATAL_ERROR "not executable: ${program}")
endif()

file(STRINGS ${desktop} exec_line REGEX "^Exec=")
file(STRINGS ${desktop} icon_line REGEX "^Icon=")
if(NOT exec_line STREQUAL "Exec=tarvello" OR NOT icon_line STREQUAL "Icon=tarvello")
    message(FATAL_ERROR "launcher does not start the installed program with its icon: "
                        "${exec_line} ${icon_line}")
endif()
file(READ ${metainfo} metainfo_text)
string(FIND "${metainfo_text}" "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
       launchable)
if(launchable EQUAL -1)
    message(FATAL_ERROR "the metainfo does not name ${APP_ID}.desktop as its launcher")
endif()

# A PNG's width and height are the big-endian words at bytes 16 and 20.
foreach(size ${ICON_SIZES})
    set(icon ${PREFIX}/${DATADIR}/icons/hicolor/${size}x${size}/apps/tarvello.png)
    if(NOT EXISTS ${icon})
        message(FATAL_ERROR "not installed: ${icon}")
    endif()
    file(READ ${icon} header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 32 8 width_hex)
    string(SUBSTRING "${header}" 40 8 height_hex)
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
        message(FATAL_ERROR "${icon} is not a ${size} x ${size} PNG (${width} x ${height})")
    endif()
endforeach()

execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate failed on ${desktop}")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${metainfo} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate failed on ${metainfo}")
endif()
# The tree as a whole: metainfo, launcher and icon found together under the prefix.
execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net ${PREFIX} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate-tree failed on ${PREFIX}")
endif()
message(STATUS "install tree under ${PREFIX} is complete and valid")
