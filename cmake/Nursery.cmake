# One static library per folder of src/, one test executable per folder of tests/.

# nursery_library(<name> [DEPS <targets>...])
# Builds every .cpp/.h of the calling folder and its topic subfolders into the static
# library nursery_<name>.
function(nursery_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;RESOURCES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(nursery_${name} STATIC ${sources} ${ARG_RESOURCES})
  target_include_directories(nursery_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(nursery_${name} PUBLIC ${ARG_DEPS})
  target_precompile_headers(nursery_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/pch.h)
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
  target_precompile_headers(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/pch.h)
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
