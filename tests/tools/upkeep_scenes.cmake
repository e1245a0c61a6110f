# Scenes of the symbol upkeep dialogs for vd_render_forms.
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/upkeep_scenes.cpp)
list(APPEND VD_RENDER_LIBS vd_market_data_upkeep)
