# Scenes of the grid control and the windows built on it for vd_render_forms.
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/grid_scenes.cpp)
list(APPEND VD_RENDER_LIBS vd_ui_common vd_grid platform_ui)
