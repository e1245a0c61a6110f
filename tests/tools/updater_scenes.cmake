# Scenes of the launcher's update window and the downloader's three windows
# for vd_render_forms.
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/updater_scenes.cpp)
list(APPEND VD_RENDER_LIBS vendrel_launcher pullwick_downloader)
