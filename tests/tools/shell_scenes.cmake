# Scenes of the backup and restore wizards for vd_render_forms.
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/shell_scenes.cpp)
list(APPEND VD_RENDER_LIBS vd_shell_backup)
