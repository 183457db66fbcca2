# What an installer or a host finds of a DLL's version resource before it
# loads it, read from the file itself (for the builds whose programs cannot
# run here): a .rsrc section whose resources are filed under the build's
# language, whose translation is that language in Unicode (code page 1200),
# and whose strings sit in the block keyed by that translation.
#
#   cmake -DOBJDUMP=<objdump> -DLIBRARY=<dll> -DLANGUAGE=<0xNNNN> -P CheckVersionResource.cmake

cmake_minimum_required(VERSION 3.20)

foreach(variable OBJDUMP LIBRARY LANGUAGE)
  if(NOT ${variable})
    message(FATAL_ERROR "set -D${variable}=...")
  endif()
endforeach()

execute_process(COMMAND ${OBJDUMP} -h -p ${LIBRARY} OUTPUT_VARIABLE dump RESULT_VARIABLE dumped)
if(NOT dumped EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${LIBRARY}")
endif()
# Size, VMA, LMA, file offset.
if(NOT dump MATCHES "\n +[0-9]+ \\.rsrc +([0-9a-f]+) +[0-9a-f]+ +[0-9a-f]+ +([0-9a-f]+)")
  message(FATAL_ERROR "${LIBRARY}: no .rsrc section")
endif()
math(EXPR size "0x${CMAKE_MATCH_1}")
math(EXPR offset "0x${CMAKE_MATCH_2}")

set(failures "")

# objdump indents the directory's entries by their level: types by three
# blanks, names by five, languages by seven.
string(TOLOWER "${LANGUAGE}" language)
string(REGEX REPLACE "^0x" "" language "${language}")
if(NOT dump MATCHES "\n[0-9a-f]+   Entry: ID: 0x000010,")
  string(APPEND failures "no version resource (type 16) in the resource directory\n")
endif()
string(REGEX MATCHALL "\n[0-9a-f]+       Entry: ID: 0x[0-9a-f]+" languageEntries "${dump}")
if(NOT languageEntries)
  string(APPEND failures "no resource language in the resource directory\n")
endif()
math(EXPR expected "${LANGUAGE}")
foreach(entry IN LISTS languageEntries)
  string(REGEX REPLACE ".* " "" filed "${entry}")
  math(EXPR filed "${filed}")
  if(NOT filed EQUAL expected)
    math(EXPR filed "${filed}" OUTPUT_FORMAT HEXADECIMAL)
    string(APPEND failures "a resource is filed under language ${filed}, not ${LANGUAGE}\n")
  endif()
endforeach()

# UTF-16LE of ASCII text, as lower-case hex.
function(utf16_hex out text)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "(..)" "\\100" hex "${hex}")
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

file(READ ${LIBRARY} resources OFFSET ${offset} LIMIT ${size} HEX)
string(SUBSTRING "${language}" 0 2 highByte)
string(SUBSTRING "${language}" 2 2 lowByte)
# The Translation key, its terminator and the padding to 32 bits, then the
# language and 1200 (0x04B0), each a little-endian word.
utf16_hex(translationKey "Translation")
string(FIND "${resources}" "${translationKey}00000000${lowByte}${highByte}b004" translation)
if(translation LESS 0)
  string(APPEND failures "no translation 0x${language}, code page 1200\n")
endif()
string(TOUPPER "${language}04B0" blockName)
utf16_hex(blockKey "${blockName}")
string(FIND "${resources}" "${blockKey}0000" block)
if(block LESS 0)
  string(APPEND failures "no string block ${blockName}\n")
endif()

if(failures)
  message(FATAL_ERROR "${LIBRARY}:\n${failures}")
endif()
message(STATUS "${LIBRARY}: version resource filed under 0x${language}, translation 0x${language} in code page 1200")
