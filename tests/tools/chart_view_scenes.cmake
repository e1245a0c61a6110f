# Scenes of the chart view drawn by the chart engine (chart_view_scenes.cpp).
include(${CMAKE_SOURCE_DIR}/tests/support/chart_items/chart_test_items.cmake)
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_view_scenes.cpp ${CMAKE_CURRENT_LIST_DIR}/chart_scene.cpp ${CMAKE_CURRENT_LIST_DIR}/chart_scene.h)
list(APPEND VD_RENDER_LIBS vd_chart_test_items vd_charting_window vd_chart_items vd_charting)
