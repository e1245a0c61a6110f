# Scenes of the symbol search for vd_render_forms.
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/security_info_scenes.cpp)
list(APPEND VD_RENDER_LIBS vd_security_info_forms)
