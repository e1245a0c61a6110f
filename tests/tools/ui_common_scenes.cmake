# Scenes of the common dialogs and interface utilities for vd_render_forms.
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_common_scenes.cpp)
list(APPEND VD_RENDER_LIBS vd_ui_common vd_shell platform_ui)
