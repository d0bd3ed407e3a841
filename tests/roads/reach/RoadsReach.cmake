cmake_policy(SET CMP0057 NEW)
cmake_policy(SET CMP0007 NEW)
# The roads' reach, checked once every road has run (ctest -P script):
#  - every frm* window class of src/ is opened by some road, by the records the roads wrote
#    to OPENED/<road>.txt, or is listed below with why no road can open it;
#  - the roads type and click what a nurse types and clicks: no setText, setCurrentIndex,
#    setCurrentCell or setCurrentRow on a window's control, but for the set-up listed below.
# Variables: SRC (src/), ROADS (tests/roads/), OPENED (the roads' records).

# Windows nothing in the program opens: no menu, button, key or timer shows them.
set(opened_by_nothing
  "frmPipe|the pipeline oxygen dialog: no window of the system opens it"
  "frmChargeSlipVerification|its item, Reports > Charge Slip Setting, is created hidden and no rule shows it"
  "frmNotificationforHemodialysis|the chart's button 8 is created hidden and nothing shows it"
  "frmPrintRequestForm|the posted laboratory exams' form print: no window or procedure of the system shows it"
)

# Set-up of data a road may write in code: file and a text of the line.
set(setup_allowed
  "ReceivableRoad.cpp|clipboard()->setText"
  "ReceivableRoad.cpp|packageItems.setText"
)

set(problems)

# the windows of the program
file(GLOB_RECURSE sources ${SRC}/*.h ${SRC}/*.cpp)
set(windows)
foreach(f ${sources})
  file(STRINGS ${f} lines REGEX "^[ \t]*class[ \t]+frm[A-Za-z0-9_]+[ \t]*(final[ \t]*)?:")
  foreach(l ${lines})
    string(REGEX REPLACE "^[ \t]*class[ \t]+(frm[A-Za-z0-9_]+).*" "\\1" w "${l}")
    list(APPEND windows ${w})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES windows)

# what the roads opened, road by road (a road skipped on this backend left no record)
file(GLOB_RECURSE road_sources ${ROADS}/*.cpp)
set(opened)
set(records 0)
foreach(f ${road_sources})
  file(STRINGS ${f} lines REGEX "^NURSERY_TEST\\([A-Za-z0-9_]+\\)")
  foreach(l ${lines})
    string(REGEX REPLACE "^NURSERY_TEST\\(([A-Za-z0-9_]+)\\).*" "\\1" road "${l}")
    if(EXISTS ${OPENED}/${road}.txt)
      file(STRINGS ${OPENED}/${road}.txt forms)
      list(APPEND opened ${forms})
      math(EXPR records "${records} + 1")
    endif()
  endforeach()
endforeach()
if(records EQUAL 0)
  list(APPEND problems "no road left a record of the windows it opened in ${OPENED}")
endif()

set(exempt)
foreach(entry ${opened_by_nothing})
  string(REGEX REPLACE "\\|.*" "" w "${entry}")
  list(APPEND exempt ${w})
  if(w IN_LIST opened)
    list(APPEND problems "${w} is listed as opened by nothing, yet a road opened it")
  endif()
  if(NOT w IN_LIST windows)
    list(APPEND problems "${w} is listed as opened by nothing but is no window of the program")
  endif()
endforeach()
foreach(w ${windows})
  if(NOT w IN_LIST opened AND NOT w IN_LIST exempt)
    list(APPEND problems "no road opens ${w}")
  endif()
endforeach()

# typing and clicking done in code
file(GLOB_RECURSE road_files ${ROADS}/*.cpp ${ROADS}/*.h)
foreach(f ${road_files})
  get_filename_component(name ${f} NAME)
  file(STRINGS ${f} lines REGEX "(setText|setCurrentIndex|setCurrentCell|setCurrentRow)\\(")
  foreach(l ${lines})
    set(allowed FALSE)
    foreach(entry ${setup_allowed})
      string(REGEX REPLACE "\\|.*" "" file "${entry}")
      string(REGEX REPLACE "^[^|]*\\|" "" text "${entry}")
      string(FIND "${l}" "${text}" at)
      if(file STREQUAL name AND at GREATER -1)
        set(allowed TRUE)
      endif()
    endforeach()
    if(NOT allowed)
      string(STRIP "${l}" l)
      list(APPEND problems "${name} sets in code what a nurse types or clicks: ${l}")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "The roads' reach:\n  ${text}")
endif()
list(LENGTH windows n)
message(STATUS "Every one of ${n} windows is opened by a road or listed as opened by nothing.")
