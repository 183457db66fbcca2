# What a Windows host sees of a DLL before it calls anything: an image of
# the build's machine (pei-i386 for the deliverables) whose export directory
# has the given ordinal base and exactly the given undecorated names at
# their ordinals, and that imports no DLL beyond the system's (the compiler
# runtime is linked in).
#
#   cmake -DOBJDUMP=<objdump> -DLIBRARY=<dll> -DFORMAT=<pei-i386|pei-x86-64>
#         -DEXPECTED=<Name=ordinal,...> -DBASE=<ordinal base> -P CheckExportTable.cmake

cmake_minimum_required(VERSION 3.20)

foreach(variable OBJDUMP LIBRARY FORMAT EXPECTED BASE)
  if(NOT ${variable})
    message(FATAL_ERROR "set -D${variable}=...")
  endif()
endforeach()

execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE dump RESULT_VARIABLE dumped)
if(NOT dumped EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${LIBRARY}")
endif()

set(failures "")

if(NOT dump MATCHES "file format ${FORMAT}\n")
  string(APPEND failures "not a ${FORMAT} image\n")
endif()

string(REPLACE "," ";" expected "${EXPECTED}")
list(SORT expected)

string(REGEX MATCH "Ordinal Base[ \t]+([0-9]+)" baseLine "${dump}")
set(base "${CMAKE_MATCH_1}")
if(NOT base STREQUAL "${BASE}")
  string(APPEND failures "ordinal base is '${base}', not ${BASE}\n")
endif()
if(NOT base MATCHES "^[0-9]+$")
  set(base 0)
endif()

# Every ordinal that has an address; the unused ones in between have none.
string(REGEX MATCHALL "\\+base\\[ *[0-9]+\\] [0-9a-f]+ Export RVA" addressLines "${dump}")
set(addressed "")
foreach(line IN LISTS addressLines)
  string(REGEX MATCH "\\[ *([0-9]+)\\] ([0-9a-f]+)" entry "${line}")
  set(ordinal "${CMAKE_MATCH_1}")
  set(address "${CMAKE_MATCH_2}")
  if(NOT address MATCHES "^0+$")
    list(APPEND addressed "${ordinal}")
  endif()
endforeach()
set(expectedOrdinals "")
foreach(entry IN LISTS expected)
  string(REGEX REPLACE ".*=" "" ordinal "${entry}")
  list(APPEND expectedOrdinals "${ordinal}")
endforeach()
list(SORT addressed COMPARE NATURAL)
list(SORT expectedOrdinals COMPARE NATURAL)
if(NOT addressed STREQUAL expectedOrdinals)
  string(APPEND failures "ordinals with an address: ${addressed}\n          expected: ${expectedOrdinals}\n")
endif()

# The name table gives each name's ordinal less the base.
string(FIND "${dump}" "[Ordinal/Name Pointer] Table" nameTableStart)
if(nameTableStart LESS 0)
  string(APPEND failures "no export name table\n")
  set(nameTable "")
else()
  string(SUBSTRING "${dump}" ${nameTableStart} -1 nameTable)
  string(REGEX REPLACE "\n[ \t]*\n.*" "" nameTable "${nameTable}")
endif()
string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" nameLines "${nameTable}")
set(exported "")
foreach(line IN LISTS nameLines)
  string(REGEX MATCH "\\[ *([0-9]+)\\] (.+)" entry "${line}")
  math(EXPR ordinal "${CMAKE_MATCH_1} + ${base}")
  string(STRIP "${CMAKE_MATCH_2}" name)
  list(APPEND exported "${name}=${ordinal}")
endforeach()
list(SORT exported)
if(NOT exported STREQUAL expected)
  list(JOIN exported "\n  " exportedText)
  list(JOIN expected "\n  " expectedText)
  string(APPEND failures "export names and ordinals:\n  ${exportedText}\nexpected:\n  ${expectedText}\n")
endif()

# Only DLLs that every Windows installation has.
include(${CMAKE_CURRENT_LIST_DIR}/SystemImports.cmake)
check_system_imports(failures "${dump}" kernel32.dll msvcrt.dll ntdll.dll user32.dll advapi32.dll)

if(failures)
  message(FATAL_ERROR "${LIBRARY}:\n${failures}")
endif()
list(LENGTH expected exportCount)
message(STATUS "${LIBRARY}: ${exportCount} exports at their ordinals, base ${base}; imports only system DLLs")
