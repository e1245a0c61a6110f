# Price series drawn from a seed, shared by the chart test items, the scenes,
# the screening suite and the fuzz exercises; included by each of them, made
# once.
if(NOT TARGET vd_test_synthetic_prices)
  add_library(vd_test_synthetic_prices INTERFACE ${CMAKE_SOURCE_DIR}/tests/tools/synthetic_prices.h)
  target_link_libraries(vd_test_synthetic_prices INTERFACE vd_chart Qt6::Core)
endif()
