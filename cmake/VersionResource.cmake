# The version resource of each Windows library and of the launcher, from one
# template: what Windows shows in the file's properties and what an
# installer or a host reads before it loads the library. Each file carries
# one translation, its build's language in Unicode (code page 1200), and its
# strings under that translation's block; the version is the project's.

set(vorpelProductName "Vorpel Sami proofing")

# The copyright and its holder come from the notice that the version and
# open calls copy out.
set(vorpelNoticeHeader ${PROJECT_SOURCE_DIR}/engine/VendorNotice.h)
file(STRINGS ${vorpelNoticeHeader} noticeLine REGEX "vendorNotice\\[\\] = u\"")
if(NOT noticeLine MATCHES "u\"(Copyright \\(c\\) [0-9]+ ([^\"]+)\\.)\"")
  message(FATAL_ERROR "no vendorNotice u\"Copyright (c) YEAR HOLDER.\" in ${vorpelNoticeHeader}")
endif()
set(vorpelCopyright "${CMAKE_MATCH_1}")
set(vorpelCompany "${CMAKE_MATCH_2}")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${vorpelNoticeHeader})

# The primary and sub-language of a language id, for an .rc's LANGUAGE statement.
function(resource_language primaryOut subOut language)
  math(EXPR primary "${language} & 0x3FF" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR sub "${language} >> 10" OUTPUT_FORMAT HEXADECIMAL)
  set(${primaryOut} ${primary} PARENT_SCOPE)
  set(${subOut} ${sub} PARENT_SCOPE)
endfunction()

# add_version_resource(TARGET LANGUAGE-ID "DESCRIPTION"): the description
# names the file ("Lule Sami speller"); a program is filed as an
# application, anything else as a DLL.
function(add_version_resource target language description)
  if(NOT language MATCHES "^0x[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]$")
    message(FATAL_ERROR "${target}: language ${language} is not 0x and four hex digits")
  endif()
  # The resource itself is filed under the same language as its translation.
  resource_language(primaryLanguage subLanguage ${language})
  set(codePage 1200)
  string(SUBSTRING ${language} 2 -1 stringBlock)
  string(TOUPPER "${stringBlock}04B0" stringBlock)
  get_target_property(targetType ${target} TYPE)
  if(targetType STREQUAL "EXECUTABLE")
    set(fileType VFT_APP)
    set(fileName ${target}${CMAKE_EXECUTABLE_SUFFIX})
  else()
    set(fileType VFT_DLL)
    set(fileName ${target}${CMAKE_SHARED_LIBRARY_SUFFIX})
  endif()

  set(resource ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/VersionResource.rc.in ${resource} @ONLY)
  target_sources(${target} PRIVATE ${resource})
endfunction()
