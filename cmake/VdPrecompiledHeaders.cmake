# Precompiled headers: the Qt and standard headers that nearly every file
# includes, compiled once for each of three kinds of target and reused by
# every target of that kind, so no file parses them again:
#   core     what links Qt Core but no widgets (the registry, the object layer);
#   widgets  what links Qt Widgets (the libraries, the programs, the modules);
#   tests    what links Qt Widgets, Qt Test and GoogleTest (the test suites).
# Each file still includes what it uses; these only save the parsing. The
# lists stay short on purpose: a compiler maps the whole precompiled header
# into every file it compiles, and on a machine where page faults are dear a
# larger one costs the small files more than it saves the large ones
# (measured: QString and QWidget alone took a third off the compile time of
# a sample of the program's files, a list twice as long saved nothing).
# GCC only: it reads a precompiled header whose options differ as plain text
# (-Winvalid-pch says so), where clang stops with an error.
# CMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them.

set(VD_PCH_CORE <QString>)
set(VD_PCH_WIDGETS ${VD_PCH_CORE} <QWidget>)
set(VD_PCH_TESTS ${VD_PCH_WIDGETS} <gtest/gtest.h>)

# _vd_pch_host(<name> <headers> <libs>...): a library of no code of its own
# that compiles the precompiled header the targets of one kind reuse.
function(_vd_pch_host name headers)
  set(source "${CMAKE_BINARY_DIR}/CMakeFiles/${name}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "// The precompiled header's own target: no code.\n")
  add_library(${name} STATIC EXCLUDE_FROM_ALL "${source}")
  target_link_libraries(${name} PRIVATE ${ARGN})
  list(TRANSFORM ${headers} PREPEND "$<$<COMPILE_LANGUAGE:CXX>:" OUTPUT_VARIABLE wrapped)
  list(TRANSFORM wrapped APPEND ">")
  target_precompile_headers(${name} PRIVATE ${wrapped})
endfunction()

# _vd_link_closure(<out> <target>): the target and every library it links,
# directly or through the libraries it links.
function(_vd_link_closure out target)
  get_target_property(aliased ${target} ALIASED_TARGET)
  if(aliased)
    set(target ${aliased})
  endif()
  get_property(known GLOBAL PROPERTY _VD_LINK_CLOSURE_${target} SET)
  if(known)
    get_property(closure GLOBAL PROPERTY _VD_LINK_CLOSURE_${target})
    set(${out} ${closure} PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY _VD_LINK_CLOSURE_${target} ${target})
  set(closure ${target})
  get_target_property(type ${target} TYPE)
  set(properties INTERFACE_LINK_LIBRARIES)
  get_target_property(imported ${target} IMPORTED)
  if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
    list(APPEND properties LINK_LIBRARIES)
  endif()
  foreach(property IN LISTS properties)
    get_target_property(libraries ${target} ${property})
    foreach(library IN LISTS libraries)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
      if(TARGET "${library}")
        _vd_link_closure(below ${library})
        list(APPEND closure ${below})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set_property(GLOBAL PROPERTY _VD_LINK_CLOSURE_${target} ${closure})
  set(${out} ${closure} PARENT_SCOPE)
endfunction()

# vd_precompile_headers(<target>...): each compiled target reuses the
# precompiled header of its kind; a target that links no Qt gets none.
function(vd_precompile_headers)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  _vd_pch_host(vd_pch_core VD_PCH_CORE Qt6::Core)
  _vd_pch_host(vd_pch_widgets VD_PCH_WIDGETS Qt6::Widgets)
  # Not Qt Test: it defines QT_TESTCASE_BUILDDIR as each suite's own folder,
  # and a precompiled header serves only files with the macros it was made with.
  if(TARGET GTest::gtest)
    _vd_pch_host(vd_pch_tests VD_PCH_TESTS Qt6::Widgets GTest::gtest)
  endif()
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    _vd_link_closure(closure ${target})
    set(host)
    if("Qt6::Widgets" IN_LIST closure AND "Qt6::Test" IN_LIST closure AND "GTest::gmock" IN_LIST closure)
      set(host vd_pch_tests)
    elseif("Qt6::Widgets" IN_LIST closure)
      set(host vd_pch_widgets)
    elseif("Qt6::Core" IN_LIST closure)
      set(host vd_pch_core)
    endif()
    if(host)
      target_precompile_headers(${target} REUSE_FROM ${host})
    endif()
  endforeach()
endfunction()
