# Chart pictures of the render tool (see platform_chart_scenes.cpp).
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/platform_chart_scenes.cpp)
list(APPEND VD_RENDER_LIBS vd_chart vd_chart_items vd_test_synthetic_prices)
