# Scenes of the name input box, the date picker and the symbol information
# window for vd_render_forms.
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialogs_scenes.cpp)
list(APPEND VD_RENDER_LIBS vd_ui_common vd_security_info_forms platform_ui)
