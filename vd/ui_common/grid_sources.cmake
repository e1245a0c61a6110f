# The grid column model and the windows built on the grid control, part of
# vd_ui_common (which also links vd_grid).
set(VD_UI_COMMON_GRID_SOURCES
  # grid column model
  modListView.cpp modListView.h
)
