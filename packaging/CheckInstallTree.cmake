# Installs the build into a fresh prefix and checks what a desktop sees there: the programs, a
# valid launcher entry for each and one AppStream file that agree with each other, and an icon
# of each size for each program.
# cmake -DBUILD_DIR= -DPREFIX= -DAPP_ID= -DLAUNCHERS=program=desktop-id;... -DICON_SIZES=
#       -DDATADIR= -DBINDIR= -DDESKTOP_FILE_VALIDATE= -DAPPSTREAMCLI= -P CheckInstallTree.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(metainfo ${PREFIX}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml)
if(NOT EXISTS ${metainfo})
    message(FATAL_ERROR "not installed: ${metainfo}")
endif()
file(READ ${metainfo} metainfo_text)

# Each launcher starts its installed program with that program's icon, and the metainfo names
# it; a launcher that opens files takes one (%f) and says which kind.
foreach(launcher ${LAUNCHERS})
    string(REPLACE "=" ";" launcher ${launcher})
    list(GET launcher 0 name)
    list(GET launcher 1 desktop_id)
    set(program ${PREFIX}/${BINDIR}/${name})
    set(desktop ${PREFIX}/${DATADIR}/applications/${desktop_id}.desktop)
    foreach(path ${program} ${desktop})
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
    file(STRINGS ${desktop} mime_line REGEX "^MimeType=")
    if(NOT exec_line MATCHES "^Exec=${name}( %f)?$" OR NOT icon_line STREQUAL "Icon=${name}")
        message(FATAL_ERROR "${desktop_id} does not start the installed ${name} with its icon: "
                            "${exec_line} ${icon_line}")
    endif()
    if(exec_line MATCHES "%f$" AND NOT mime_line)
        message(FATAL_ERROR "${desktop_id} takes a file but names no MimeType")
    endif()
    if(mime_line AND NOT exec_line MATCHES "%f$")
        message(FATAL_ERROR "${desktop_id} opens ${mime_line} but takes no file: ${exec_line}")
    endif()
    string(FIND "${metainfo_text}"
           "<launchable type=\"desktop-id\">${desktop_id}.desktop</launchable>" launchable)
    string(FIND "${metainfo_text}" "<binary>${name}</binary>" binary)
    if(launchable EQUAL -1 OR binary EQUAL -1)
        message(FATAL_ERROR "the metainfo does not name ${desktop_id}.desktop and ${name}")
    endif()
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "desktop-file-validate failed on ${desktop}")
    endif()

    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    foreach(size ${ICON_SIZES})
        set(icon ${PREFIX}/${DATADIR}/icons/hicolor/${size}x${size}/apps/${name}.png)
        if(NOT EXISTS ${icon})
            message(FATAL_ERROR "not installed: ${icon}")
        endif()
        file(READ ${icon} header LIMIT 24 HEX)
        string(SUBSTRING "${header}" 0 16 signature)
        string(SUBSTRING "${header}" 32 8 width_hex)
        string(SUBSTRING "${header}" 40 8 height_hex)
        math(EXPR width "0x${width_hex}")
        math(EXPR height "0x${height_hex}")
        if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size
           OR NOT height EQUAL size)
            message(FATAL_ERROR "${icon} is not a ${size} x ${size} PNG (${width} x ${height})")
        endif()
    endforeach()
endforeach()

execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${metainfo} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate failed on ${metainfo}")
endif()
# The tree as a whole: metainfo, launchers and icons found together under the prefix.
execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net ${PREFIX} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate-tree failed on ${PREFIX}")
endif()
message(STATUS "install tree under ${PREFIX} is complete and valid")
