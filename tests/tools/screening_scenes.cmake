# Scenes of screening: the filter designer with conditions and saved sets,
# and the screening progress window during a run (screening_scenes.cpp).
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/screening_scenes.cpp)
list(APPEND VD_RENDER_LIBS vd_market_watch_forms vd_indicators vd_oscillators vd_chart_items)
