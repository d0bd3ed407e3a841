# One library per folder of src/ (shared unless BUILD_SHARED_LIBS is off), one test
# executable per folder of tests/.

# The precompiled Qt header is built once per kind of target and reused by all of that
# kind, instead of once per target. GCC takes a PCH only where -fPIC/-fPIE and the
# QT_*_LIB macros the headers test match, hence three: libraries without widgets, libraries
# with them, and programs (always with widgets).
function(nursery_pch_holders)
  set(holder_source ${CMAKE_CURRENT_BINARY_DIR}/nursery_pch_holder.cpp)
  file(WRITE ${holder_source} "int main() { return 0; }\n")
  add_library(nursery_pch_core OBJECT ${holder_source})
  target_link_libraries(nursery_pch_core PRIVATE Qt6::Core Qt6::Sql)
  add_library(nursery_pch_widgets OBJECT ${holder_source})
  target_link_libraries(nursery_pch_widgets PRIVATE Qt6::Widgets Qt6::Sql)
  add_executable(nursery_pch_program ${holder_source})
  target_link_libraries(nursery_pch_program PRIVATE Qt6::Widgets Qt6::Sql)
  foreach(holder nursery_pch_core nursery_pch_widgets nursery_pch_program)
    target_precompile_headers(${holder} PRIVATE ${PROJECT_SOURCE_DIR}/src/pch.h)
  endforeach()
endfunction()

# nursery_use_pch(<target> [CORE])
# CORE: the target does not see QtWidgets (it links neither Qt6::Widgets nor a library that does).
function(nursery_use_pch target)
  cmake_parse_arguments(ARG "CORE" "" "" ${ARGN})
  get_target_property(type ${target} TYPE)
  if(ARG_CORE)
    target_precompile_headers(${target} REUSE_FROM nursery_pch_core)
  elseif(type STREQUAL "EXECUTABLE")
    target_precompile_headers(${target} REUSE_FROM nursery_pch_program)
  else()
    target_precompile_headers(${target} REUSE_FROM nursery_pch_widgets)
  endif()
endfunction()

# nursery_library(<name> [CORE] [DEPS <targets>...] [APART <files>...])
# Builds every .cpp/.h of the calling folder and its topic subfolders into the library
# nursery_<name>; CORE as for nursery_use_pch. The sources are compiled in batches (unity
# build): most of a file's compile time is the Qt headers and templates it shares with its
# neighbours. APART files (relative to the folder) are compiled on their own, since a file
# helper of theirs has the name of another file's; NO_UNITY keeps every file on its own.
function(nursery_library name)
  cmake_parse_arguments(ARG "CORE;NO_UNITY" "" "DEPS;RESOURCES;APART" ${ARGN})
  if(ARG_APART)
    set_source_files_properties(${ARG_APART} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(nursery_${name} ${sources} ${ARG_RESOURCES})
  target_include_directories(nursery_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(nursery_${name} PUBLIC ${ARG_DEPS})
  set(unity ${NURSERY_UNITY_BUILD})
  if(ARG_NO_UNITY)
    set(unity OFF)
  endif()
  set_target_properties(nursery_${name} PROPERTIES UNITY_BUILD ${unity}
    UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${NURSERY_UNITY_BATCH})
  if(ARG_CORE)
    nursery_use_pch(nursery_${name} CORE)
  else()
    nursery_use_pch(nursery_${name})
  endif()
  target_compile_definitions(nursery_${name} PUBLIC NURSERY_VERSION="${PROJECT_VERSION}"
    NURSERY_VERSION_MAJOR=${PROJECT_VERSION_MAJOR} NURSERY_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    NURSERY_VERSION_PATCH=${PROJECT_VERSION_PATCH})
endfunction()

# nursery_test(<name> DEPS <targets>...)
# Builds every .cpp of the calling folder and its subfolders (plus tests/support) into
# test_<name>. Each class registered with NURSERY_TEST(Class) is its own ctest entry
# "<name>.<Class>", so a failure names its class and ctest runs the classes side by side.
# Programs that a test starts as other processes live in a programs/ subfolder, built by the
# folder's own CMakeLists.txt.
function(nursery_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/programs/")
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE nursery_test_support ${ARG_DEPS} Qt6::Test)
  set_target_properties(test_${name} PROPERTIES UNITY_BUILD ${NURSERY_UNITY_TESTS}
    UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${NURSERY_UNITY_BATCH})
  nursery_use_pch(test_${name})
  # The tests' own code needs no heavy optimising; the program's libraries keep theirs.
  # (-O1 still defines __OPTIMIZE__, so the shared precompiled header serves.)
  target_compile_options(test_${name} PRIVATE $<$<CONFIG:Release>:-O1>)
  set(classes)
  foreach(file ${sources})
    file(STRINGS ${file} lines REGEX "^NURSERY_TEST\\([A-Za-z0-9_]+\\)")
    foreach(line ${lines})
      string(REGEX REPLACE "^NURSERY_TEST\\(([A-Za-z0-9_]+)\\).*" "\\1" cls "${line}")
      list(APPEND classes ${cls})
    endforeach()
  endforeach()
  if(NOT classes)
    message(FATAL_ERROR "tests/${name} registers no test class")
  endif()
  foreach(cls ${classes})
    add_test(NAME ${name}.${cls} COMMAND test_${name} ${cls})
    set_tests_properties(${name}.${cls} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
  endforeach()
endfunction()

# Report files are found in Reports/ beside the program. nursery_reports_beside(<target>
# [EXTRA <dir>...]) copies reports/ (and any extra folders) there each time <target> is built.
function(nursery_reports_beside target)
  cmake_parse_arguments(ARG "" "" "EXTRA" ${ARGN})
  set(commands COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/Reports
               COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/reports $<TARGET_FILE_DIR:${target}>/Reports)
  foreach(dir ${ARG_EXTRA})
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_directory ${dir} $<TARGET_FILE_DIR:${target}>/Reports)
  endforeach()
  # Programs of one folder share its Reports/: one copy serves them all, since two copies
  # running side by side in a parallel build trip over each other.
  get_property(shared DIRECTORY PROPERTY NURSERY_REPORTS_TARGET)
  if(shared AND NOT ARG_EXTRA)
    add_dependencies(${target} ${shared})
    return()
  endif()
  add_custom_target(${target}_reports ${commands} VERBATIM)
  add_dependencies(${target} ${target}_reports)
  if(shared)
    add_dependencies(${target}_reports ${shared})
  else()
    set_property(DIRECTORY PROPERTY NURSERY_REPORTS_TARGET ${target}_reports)
  endif()
endfunction()
