# Tests of the grid column model and the windows built on the grid control,
# part of vd_ui_common_tests.
set(VD_UI_COMMON_GRID_TESTS
  modListView_test.cpp
)
