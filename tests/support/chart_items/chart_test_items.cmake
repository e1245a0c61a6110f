# The chart test items, shared by the chart tests, the render tool and the
# chart benchmark; included by each of them, made once.
include("${CMAKE_SOURCE_DIR}/tests/tools/synthetic_prices.cmake")
if(NOT TARGET vd_chart_test_items)
  add_library(vd_chart_test_items STATIC
    ${CMAKE_SOURCE_DIR}/tests/support/chart_items/chart_test_items.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/chart_items/chart_test_items.h)
  target_include_directories(vd_chart_test_items PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(vd_chart_test_items PUBLIC vd_test_synthetic_prices vd_chart_items vd_charting vd_market_data)
endif()
