# The languages of the deliverables: name, Windows language id and the
# language's name in the version resources. The engine builds one library
# per language (vorpel_language_NAME) from engine/BuildLanguage.cc; a
# program or library of that language links it.
set(vorpelLanguages "lule 0x143B Lule Sami" "northern 0x043B Northern Sami")

# The language library and the name of a language id.
function(vorpel_language libraryOut nameOut language)
  foreach(entry IN LISTS vorpelLanguages)
    separate_arguments(entry)
    list(GET entry 1 id)
    if(id STREQUAL language)
      list(GET entry 0 library)
      list(SUBLIST entry 2 -1 name)
      list(JOIN name " " name)
      set(${libraryOut} vorpel_language_${library} PARENT_SCOPE)
      set(${nameOut} "${name}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no language library for ${language}")
endfunction()

# One shared library per language from an interface's objects; only the
# language library differs, and on Windows the version resource, whose
# description names the language and the ROLE ("speller"). On Windows the
# module definition gives the export names and ordinals; elsewhere a version
# script exports the interface's functions and nothing else.
function(add_proofing_library name language role objects definition versionScript)
  # The module definition names the 32-bit stdcall symbols; 64-bit Windows
  # has one calling convention and no decorations, so its copy drops them.
  if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 8)
    get_filename_component(definitionName ${definition} NAME)
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/${definitionName})
    # Both languages' libraries share one copy.
    get_property(done DIRECTORY PROPERTY generatedDefinitions)
    if(NOT generated IN_LIST done)
      file(READ ${definition} definitions)
      string(REGEX REPLACE "@[0-9]+ @" " @" definitions "${definitions}")
      file(GENERATE OUTPUT ${generated} CONTENT "${definitions}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${definition})
      set_property(DIRECTORY APPEND PROPERTY generatedDefinitions ${generated})
    endif()
    set(definition ${generated})
  endif()

  # Linking the object libraries puts their objects into the library itself.
  vorpel_language(languageLibrary languageName ${language})
  add_library(${name} SHARED)
  target_link_libraries(${name} PRIVATE ${objects} ${languageLibrary})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib
                        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
  if(WIN32)
    target_sources(${name} PRIVATE ${definition})
    add_version_resource(${name} ${language} "${languageName} ${role}")
    set_target_properties(${name} PROPERTIES VORPEL_LANGUAGE ${language})
    # Decorated stdcall symbols in, bare names out; no silent fixups between them.
    target_link_options(${name} PRIVATE -Wl,--kill-at -Wl,--disable-stdcall-fixup)
  else()
    target_link_options(${name} PRIVATE -Wl,--version-script=${versionScript} -Wl,--no-undefined)
    set_target_properties(${name} PROPERTIES LINK_DEPENDS ${versionScript})
  endif()
endfunction()
