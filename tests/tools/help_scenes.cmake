# Scenes of the help desk, the quick-reference pane and the tip of the day for vd_render_forms.
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/help_scenes.cpp ${CMAKE_CURRENT_LIST_DIR}/browser_scene.h)
list(APPEND VD_RENDER_LIBS vd_html_views)
