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

# nursery_library(<name> [CORE] [NO_UNITY] [DEPS <targets>...] [RESOURCES <files>...])
# Builds every .cpp/.h of the calling folder and its topic subfolders into the library
# nursery_<name>; CORE as for nursery_use_pch. The sources are compiled in batches (unity
# build): most of a file's compile time is the Qt headers and templates it shares with its
# neighbours, so a file's own helpers need names no other file of the library uses; NO_UNITY
# keeps every file on its own.
function(nursery_library name)
  cmake_parse_arguments(ARG "CORE;NO_UNITY" "" "DEPS;RESOURCES" ${ARGN})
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

# The test processes of one ctest run share their SQLite template hospitals (see
# tests/support/TestDatabase.cpp): the folder is emptied as each run starts.
set(NURSERY_TEST_HOSPITALS ${PROJECT_BINARY_DIR}/tests/hospitals)
set(NURSERY_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;NURSERY_TEST_HOSPITALS=${NURSERY_TEST_HOSPITALS}")

# nursery_test_entry(<test>): what every test class's ctest entry has.
function(nursery_test_entry test)
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${NURSERY_TEST_ENVIRONMENT}" TIMEOUT 600
    FIXTURES_REQUIRED nursery_hospitals)
endfunction()

# nursery_file_names(<file> <var>): the names <file> defines at file scope, read from its
# lines that start at the margin (what a file keeps in its anonymous namespace or as static
# stands there in this code's style).
function(nursery_file_names file var)
  file(STRINGS ${file} lines REGEX "^[A-Za-z_#]")
  set(names)
  foreach(line IN LISTS lines)
    set(found)
    if(line MATCHES "^#define ([A-Za-z0-9_]+)")
      set(found ${CMAKE_MATCH_1})
    elseif(line MATCHES "^Q_DECLARE_METATYPE\\((.*)\\)")
      string(REGEX REPLACE "[^A-Za-z0-9_]" "" found "meta_${CMAKE_MATCH_1}")
    elseif(line MATCHES "^(#|namespace|using namespace|template|extern|NURSERY_TEST|public|private|protected)")
    elseif(line MATCHES "^(class|struct|union|enum class|enum struct|enum) [A-Za-z0-9_]+ *;")
      # declared only
    elseif(file MATCHES "\\.h$" AND line MATCHES "^[^=]*\\(.*\\)[ a-z]*; *$")
      # a header's function declared only; its definition elsewhere names it
    elseif(line MATCHES "^enum( [A-Za-z0-9_]+)?[^{]*{([^}]*)}")
      # an unscoped enum: its values are names of the file too
      set(type ${CMAKE_MATCH_1})
      string(REGEX REPLACE "=[^,]*" "" values "${CMAKE_MATCH_2}")
      string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" found "${values}")
      string(STRIP "${type}" type)
      list(APPEND found ${type})
    elseif(line MATCHES "^(enum class|enum struct|class|struct|union|enum) ([A-Za-z0-9_]+)[^;]*$")
      set(found ${CMAKE_MATCH_2})
    elseif(line MATCHES "^using ([A-Za-z0-9_]+) *=")
      set(found ${CMAKE_MATCH_1})
    elseif(line MATCHES "^([^(=;{]*[^A-Za-z0-9_:~(=;{])([A-Za-z_][A-Za-z0-9_]*) *[(=;{[]")
      # a variable or function; a member defined out of its class (X::f) is its class's
      set(found ${CMAKE_MATCH_2})
    endif()
    list(REMOVE_ITEM found operator)
    foreach(name IN LISTS found)
      list(APPEND names "${name}|${file}")
    endforeach()
  endforeach()
  set(${var} ${names} PARENT_SCOPE)
endfunction()

# nursery_unity_groups(<target> <sources>...)
# Compiles the target's .cpp files in batches of NURSERY_UNITY_BATCH, no two files in one
# batch that define a name at file scope in different places. Test files and their fixture
# headers keep helpers, constants and structs file-local under short names (kBaby, Line,
# Window...), and most share some with a neighbour, so a plain batch build would not compile.
# A name a fixture header of tests/ defines counts for each file that includes it, directly or
# through another header.
function(nursery_unity_groups target)
  set(size ${NURSERY_UNITY_BATCH})
  if(size LESS_EQUAL 0)
    set(size 1000000)
  endif()
  set(groups 0)
  foreach(file ${ARGN})
    if(NOT file MATCHES "\\.cpp$")
      continue()
    endif()
    set(names)
    set(pending ${file})
    set(seen)
    while(pending)
      list(POP_FRONT pending current)
      list(APPEND seen ${current})
      nursery_file_names(${current} current_names)
      list(APPEND names ${current_names})
      get_filename_component(dir ${current} DIRECTORY)
      file(STRINGS ${current} includes REGEX "^#include \"[^\"]+\\.h\"")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
        foreach(candidate ${dir}/${header} ${PROJECT_SOURCE_DIR}/tests/${header})
          if(EXISTS ${candidate} AND candidate MATCHES "^${PROJECT_SOURCE_DIR}/tests/")
            get_filename_component(candidate ${candidate} ABSOLUTE)
            if(NOT candidate IN_LIST seen AND NOT candidate IN_LIST pending)
              list(APPEND pending ${candidate})
            endif()
            break()
          endif()
        endforeach()
      endforeach()
    endwhile()
    # the first batch with room where none of these names has another origin
    set(chosen -1)
    set(i 0)
    while(i LESS groups AND chosen EQUAL -1)
      list(LENGTH group_${i}_files count)
      if(count LESS size)
        set(clash OFF)
        foreach(entry IN LISTS names)
          string(REGEX REPLACE "\\|.*" "" bare "${entry}")
          set(same ${group_${i}_names})
          list(FILTER same INCLUDE REGEX "^${bare}\\|")
          list(REMOVE_ITEM same "${entry}")
          if(same)
            set(clash ON)
            break()
          endif()
        endforeach()
        if(NOT clash)
          set(chosen ${i})
        endif()
      endif()
      math(EXPR i "${i} + 1")
    endwhile()
    if(chosen EQUAL -1)
      set(chosen ${groups})
      math(EXPR groups "${groups} + 1")
      set(group_${chosen}_files)
      set(group_${chosen}_names)
    endif()
    list(APPEND group_${chosen}_files ${file})
    list(APPEND group_${chosen}_names ${names})
    set_source_files_properties(${file} PROPERTIES UNITY_GROUP ${target}_${chosen})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC reads a batch's files as headers of the batch and warns of each lambda or member that
  # holds a type of the file's anonymous namespace, harmless where the file is compiled once.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# nursery_test(<name> DEPS <targets>... [COST <n>])
# Builds every .cpp of the calling folder and its subfolders (plus tests/support) into
# test_<name>. Each class registered with NURSERY_TEST(Class) is its own ctest entry
# "<name>.<Class>", so a failure names its class and ctest runs the classes side by side.
# COST: how long a class takes against the others' 1, for a first run without ctest's own
# timings: the longest start first, so none is left running alone at the end.
# Programs that a test starts as other processes live in a programs/ subfolder, built by the
# folder's own CMakeLists.txt.
function(nursery_test name)
  cmake_parse_arguments(ARG "" "COST" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/programs/")
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE nursery_test_support ${ARG_DEPS} Qt6::Test)
  if(NURSERY_UNITY_TESTS)
    nursery_unity_groups(test_${name} ${sources})
  endif()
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
    nursery_test_entry(${name}.${cls})
    if(ARG_COST)
      set_tests_properties(${name}.${cls} PROPERTIES COST ${ARG_COST})
    endif()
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
