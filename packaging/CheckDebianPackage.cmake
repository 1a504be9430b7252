# Builds the .deb from the build tree and checks it: both programs, their launchers and icons and
# the metadata are inside under /usr, and the dependencies came from the programs' shared
# libraries.
# cmake -DBUILD_DIR= -DOUTPUT_DIR= -DAPP_ID= -DLAUNCHERS=program=desktop-id;... -DCPACK=
#       -DDPKG_DEB= -P CheckDebianPackage.cmake
file(REMOVE_RECURSE ${OUTPUT_DIR})
execute_process(COMMAND ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -G DEB -B ${OUTPUT_DIR}
                WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cpack failed: ${out}")
endif()
file(GLOB packages ${OUTPUT_DIR}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb in ${OUTPUT_DIR}, found: ${packages}")
endif()

execute_process(COMMAND ${DPKG_DEB} --field ${packages} Package Version Depends
                OUTPUT_VARIABLE fields RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-deb cannot read ${packages}")
endif()
# Libraries only dpkg-shlibdeps can have named, with the versions their shlibs files give.
# The list tool brings print support and the CSV and Excel libraries.
foreach(expected "Package: tarvello" "libqt6widgets6 (>=" "libqt6webenginewidgets6 (>="
                 "libqt6core6 (>=" "libc6 (>=" "libstdc++6 (>=" "libqt6printsupport6 (>="
                 "libcsv3 (>=" "libxlsxwriter4 (>=")
    string(FIND "${fields}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "package fields lack '${expected}':\n${fields}")
    endif()
endforeach()

execute_process(COMMAND ${DPKG_DEB} --contents ${packages} OUTPUT_VARIABLE contents)
set(paths ./usr/share/metainfo/${APP_ID}.metainfo.xml)
foreach(launcher ${LAUNCHERS})
    string(REPLACE "=" ";" launcher ${launcher})
    list(GET launcher 0 program)
    list(GET launcher 1 desktop_id)
    list(APPEND paths ./usr/bin/${program} ./usr/share/applications/${desktop_id}.desktop
         ./usr/share/icons/hicolor/256x256/apps/${program}.png
         ./usr/share/icons/hicolor/16x16/apps/${program}.png)
endforeach()
foreach(path ${paths})
    string(FIND "${contents}" " ${path}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "package lacks ${path}:\n${contents}")
    endif()
endforeach()
message(STATUS "${packages}\n${fields}")
