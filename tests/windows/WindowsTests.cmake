# Tests of the Windows build. In a cross build the test programs run under
# the emulator that the toolchain names (wine), in a prefix of this build
# directory that a setup test creates first; the DLLs' export tables are
# read natively.

if(CMAKE_CROSSCOMPILING)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(FATAL_ERROR "the Windows test programs need wine (CMAKE_CROSSCOMPILING_EMULATOR); "
                        "configure with -DVORPEL_TESTS=OFF to build only the libraries")
  endif()
  find_program(wineServerProgram wineserver REQUIRED)
  set(winePrefix ${CMAKE_BINARY_DIR}/wine-prefix)
  # No Mono or Gecko installers while the prefix is built: nothing here needs them.
  set(wineEnvironment WINEPREFIX=${winePrefix} WINEARCH=${windowsWineArch} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)

  add_test(NAME wine.prefix
           COMMAND ${CMAKE_COMMAND} -DWINE=${CMAKE_CROSSCOMPILING_EMULATOR} -DWINESERVER=${wineServerProgram}
                   -DPREFIX=${winePrefix} -P ${CMAKE_CURRENT_LIST_DIR}/CreateWinePrefix.cmake)
  set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP winePrefix ENVIRONMENT "${wineEnvironment}"
                       TIMEOUT 300)
endif()

# What objdump calls the images of this build.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(windowsImageFormat pei-x86-64)
else()
  set(windowsImageFormat pei-i386)
endif()

# The folder of a built library as the Windows loader takes it. Under wine
# that is a drive path, with drive Z: standing for the Unix root.
function(windows_library_folder out library)
  if(CMAKE_CROSSCOMPILING)
    get_target_property(directory ${library} RUNTIME_OUTPUT_DIRECTORY)
    string(REPLACE "/" "\\" directory "Z:${directory}")
    set(${out} "${directory}" PARENT_SCOPE)
  else()
    set(${out} "$<TARGET_FILE_DIR:${library}>" PARENT_SCOPE)
  endif()
endfunction()

# The path of a built library as the Windows loader takes it.
function(windows_library_path out library)
  if(CMAKE_CROSSCOMPILING)
    windows_library_folder(directory ${library})
    set(${out} "${directory}\\$<TARGET_FILE_NAME:${library}>" PARENT_SCOPE)
  else()
    set(${out} "$<TARGET_FILE:${library}>" PARENT_SCOPE)
  endif()
endfunction()

# The export-level tests of one library by the test program that takes it
# as --OPTION=PATH, and its export table: the names at their ordinals
# (Name=ordinal,...) from the ordinal base.
function(add_windows_export_tests library program option expected base)
  windows_library_path(libraryPath ${library})
  add_test(NAME exports.${library} COMMAND ${program} --${option}=${libraryPath})
  set_tests_properties(exports.${library} PROPERTIES TIMEOUT 300)
  if(CMAKE_CROSSCOMPILING)
    set_tests_properties(exports.${library} PROPERTIES FIXTURES_REQUIRED winePrefix
                         ENVIRONMENT "${wineEnvironment}")
  endif()

  add_test(NAME exporttable.${library}
           COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DLIBRARY=$<TARGET_FILE:${library}>
                   -DFORMAT=${windowsImageFormat} -DEXPECTED=${expected} -DBASE=${base} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckExportTable.cmake)
endfunction()

# Name=ordinal,... for names numbered from first in their alphabetical order.
function(alphabetical_ordinals out first)
  set(names ${ARGN})
  list(SORT names)
  set(entries "")
  set(ordinal ${first})
  foreach(name IN LISTS names)
    list(APPEND entries "${name}=${ordinal}")
    math(EXPR ordinal "${ordinal} + 1")
  endforeach()
  list(JOIN entries "," joined)
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

# The version resources of the four libraries: read through the version
# API by a Windows program (under wine), and from each file itself against
# the language it was built for.
function(add_version_resource_tests)
  add_executable(version_resource_tests ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/VersionResource_test.cc)
  target_include_directories(version_resource_tests PRIVATE ${PROJECT_SOURCE_DIR})
  # The version API is the test program's alone; the libraries never import it.
  target_link_libraries(version_resource_tests PRIVATE ${gtestLibraries} version)
  add_dependencies(version_resource_tests ${ARGN})
  list(GET ARGN 0 first)
  windows_library_folder(folder ${first})
  add_test(NAME versioninfo.libraries COMMAND version_resource_tests --libraries=${folder})
  set_tests_properties(versioninfo.libraries PROPERTIES TIMEOUT 300)
  if(CMAKE_CROSSCOMPILING)
    set_tests_properties(versioninfo.libraries PROPERTIES FIXTURES_REQUIRED winePrefix ENVIRONMENT "${wineEnvironment}")
  endif()

  foreach(library IN LISTS ARGN)
    get_target_property(language ${library} VORPEL_LANGUAGE)
    add_test(NAME resourcetable.${library}
             COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DLIBRARY=$<TARGET_FILE:${library}>
                     -DLANGUAGE=${language} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckVersionResource.cmake)
  endforeach()
endfunction()
