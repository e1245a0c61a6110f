# The fixture's helpers, as the tree's cmake/VdHelpers.cmake defines them:
# the check learns a helper's sources and links from its definition.
function(vd_add_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
endfunction()

# Every test suite links the test support without naming it.
function(vd_add_test_suite name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE fix_test_support ${ARG_LIBS})
endfunction()
