# tarvello_add_test(<name> SOURCES <files...> LIBS <targets...>
#                   [XVFB] [DBUS] [WM] [LABELS <labels...>] [TIMEOUT <seconds>] [ENV <VAR=value...>])
#
# Plain widget tests run on the offscreen platform. XVFB runs the test on its own Xvfb display
# (xcb platform); DBUS adds a private session bus and the accessibility bus; WM adds a window
# manager so keyboard focus follows new windows. Tests that start the browser engine carry the
# label "browser", which the sanitizer run leaves out. Every test links the helper library
# tests/support (tarvello_test_support).
function(tarvello_add_test name)
    cmake_parse_arguments(T "XVFB;DBUS;WM" "TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE tarvello_test_support Qt6::Test ${T_LIBS})
    set(command $<TARGET_FILE:${name}>)
    if(T_XVFB)
        set(wrapper ${PROJECT_SOURCE_DIR}/tests/xvfb-run.sh)
        set(flags)
        if(T_DBUS)
            list(APPEND flags --dbus)
        endif()
        if(T_WM)
            list(APPEND flags --wm)
        endif()
        add_test(NAME ${name} COMMAND ${wrapper} ${flags} -- ${command})
        set(platform QT_QPA_PLATFORM=xcb)
    else()
        add_test(NAME ${name} COMMAND ${command})
        set(platform QT_QPA_PLATFORM=offscreen)
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "${platform};QT_QUICK_BACKEND=software;${T_ENV}")
    if(T_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
    endif()
endfunction()
