# Scenes of the market view and the watch-list windows for vd_render_forms.
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/market_watch_scenes.cpp)
list(APPEND VD_RENDER_LIBS vd_market_watch_forms)
