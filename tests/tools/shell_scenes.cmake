# Scenes of the shell for vd_render_forms: the backup and restore wizards,
# the whole interface on each view, a menu and the options dialog.
list(APPEND VD_RENDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/shell_scenes.cpp
                              ${CMAKE_CURRENT_LIST_DIR}/shell_interface_scenes.cpp)
list(APPEND VD_RENDER_LIBS vd_shell)
