# vd_add_library(<target> SOURCES ... [LIBS ...])
#   A static library of one subsystem or platform layer. Its folder is on the
#   include path of everything that links it, so headers are included by the
#   path below the repository root ("vd/core/modDateTimeManip.h").
function(vd_add_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  # LIBS names what the library's own sources include; the libraries form a
  # one-way graph (tests/tools/check_layers.py keeps it so), so the linker
  # finds every member in one pass.
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
endfunction()

# vd_add_test_suite(<name> [NO_UNITY_BUILD] SOURCES ... [LIBS ...])
#   One GoogleTest program per subsystem, linked with the shared test support
#   (offscreen QApplication, temporary installation fixture, modal script).
#   Its test files are compiled in batches of eight, one translation unit a
#   batch: most of a test file's compile time goes to the Qt, Qt Test
#   and GoogleTest headers, so a batch costs not much more than its largest file.
#   NO_UNITY_BUILD compiles each file alone, for a program whose files define
#   helpers of the same name in their anonymous namespaces.
#   The batches follow CMAKE_UNITY_BUILD: left unset (as scripts/build leaves
#   it) they are on; -DCMAKE_UNITY_BUILD=OFF compiles every test file alone,
#   to rule out a fault that only the batches make.
function(vd_add_test_suite name)
  cmake_parse_arguments(ARG "NO_UNITY_BUILD" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE vd_test_support ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  set(batched ON)
  if(ARG_NO_UNITY_BUILD OR (DEFINED CMAKE_UNITY_BUILD AND NOT CMAKE_UNITY_BUILD))
    set(batched OFF)
  endif()
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${batched})
  if(batched)
    set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE 8)
    # GCC takes a batched file for a header and warns of every test fixture
    # in an anonymous namespace that a TEST_F class derives from.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
endfunction()

# vd_targets_in(<out> <dir>...)
#   Every target defined in the given source folders and the folders below them.
function(vd_targets_in out)
  set(found)
  foreach(dir IN LISTS ARGN)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    list(APPEND found ${targets})
    if(subdirs)
      vd_targets_in(below ${subdirs})
      list(APPEND found ${below})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
