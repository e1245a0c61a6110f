# The charting window itself in both modes and the chart-set manager, and
# every layout drawn by the real indicator and oscillator classes
# (chart_window_scenes.cpp), drawn with the shared chart scene support.
include(${CMAKE_SOURCE_DIR}/tests/support/chart_items/chart_test_items.cmake)
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_window_scenes.cpp ${CMAKE_CURRENT_LIST_DIR}/chart_scene.cpp ${CMAKE_CURRENT_LIST_DIR}/chart_scene.h)
list(APPEND VD_RENDER_LIBS vd_indicators vd_oscillators vd_chart_test_items vd_charting_window vd_chart_items vd_charting)
