# Scenes of the desktop and web views and the favourites dialogs for vd_render_forms.
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/html_views_scenes.cpp ${CMAKE_CURRENT_LIST_DIR}/browser_scene.h)
list(APPEND VD_RENDER_LIBS vd_html_views)
