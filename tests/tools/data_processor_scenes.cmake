# Scenes of the data processor's window for vd_render_forms.
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_processor_scenes.cpp)
list(APPEND VD_RENDER_LIBS vd_market_data_forms)
