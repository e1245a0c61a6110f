# vd_add_library(<target> SOURCES ... [LIBS ...])
#   A static library of one subsystem or platform layer. Its folder is on the
#   include path of everything that links it, so headers are included by the
#   path below the repository root ("vd/core/modDateTimeManip.h").
function(vd_add_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  # The subsystems call each other's forms both ways, so their libraries form
  # cycles; a third pass over a cycle lets the linker find every member.
  set_target_properties(${target} PROPERTIES LINK_INTERFACE_MULTIPLICITY 3)
  set_property(GLOBAL APPEND PROPERTY VD_LIBRARIES ${target})
endfunction()

# vd_add_test_suite(<name> SOURCES ... [LIBS ...])
#   One GoogleTest program per subsystem, linked with the shared test support
#   (offscreen QApplication, temporary installation fixture, modal script).
function(vd_add_test_suite name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE vd_test_support ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
endfunction()
