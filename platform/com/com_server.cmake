# vd_add_com_server(<target> SOURCES ... [LIBS ...] [OUTPUT_DIRECTORY dir])
#   An in-process server library (a zip or transfer library, a plug-in
#   module): shared, linked with vd_com, every symbol hidden but the four
#   exports of VD_COM_SERVER_EXPORTS, so that its objects and its count of
#   live objects stay its own. Built into the staged installation folder
#   unless OUTPUT_DIRECTORY names another.
function(vd_add_com_server target)
  cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE vd_com ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    # The program's folder holds vd_com; a plug-in sits one folder below it.
    BUILD_RPATH "$ORIGIN;$ORIGIN/.."
    INSTALL_RPATH "$ORIGIN;$ORIGIN/.."
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(ARG_OUTPUT_DIRECTORY)
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIRECTORY}")
  endif()
endfunction()
