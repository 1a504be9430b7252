# Whole-program figures (bench/startup/measure.sh): the program against a bare QWebEngineView
# window of its size, watched from outside by a small X client.
find_package(X11 REQUIRED)

qt_add_executable(tarvello_bare_browser BareBrowser.cpp)
target_link_libraries(tarvello_bare_browser PRIVATE Qt6::Widgets Qt6::WebEngineWidgets)

add_executable(tarvello_whole_program_probe WholeProgramProbe.cpp)
target_link_libraries(tarvello_whole_program_probe PRIVATE X11::X11 X11::Xext)
