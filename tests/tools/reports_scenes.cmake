# Scenes of the reports' options dialogs for vd_render_forms.
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/reports_scenes.cpp)
list(APPEND VD_RENDER_LIBS vd_reports)
