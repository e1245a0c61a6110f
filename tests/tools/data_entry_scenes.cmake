# Scenes of the manual data entry and split adjustment dialogs for vd_render_forms.
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_entry_scenes.cpp)
list(APPEND VD_RENDER_LIBS vd_market_data_upkeep)
