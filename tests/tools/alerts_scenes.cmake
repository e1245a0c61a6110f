# Scenes of the alerts dialog: four rows high with a held and a plain
# condition, and grown to six conditions (alerts_scenes.cpp).
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/alerts_scenes.cpp)
list(APPEND VD_RENDER_LIBS vd_market_watch_forms)
