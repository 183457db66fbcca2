# check_system_imports(FAILURES DUMP DLL...): adds a line to the variable
# FAILURES for each DLL that the image of objdump's DUMP (objdump -p)
# imports and that is not one of the given system DLLs (lower case): the
# compiler's runtime DLLs above all, which a bare Windows does not have.
function(check_system_imports failuresVar dump)
  set(systemLibraries ${ARGN})
  set(failures "${${failuresVar}}")
  string(REGEX MATCHALL "DLL Name: [^\n]+" importLines "${dump}")
  foreach(line IN LISTS importLines)
    string(REGEX REPLACE "DLL Name: " "" imported "${line}")
    string(STRIP "${imported}" imported)
    string(TOLOWER "${imported}" importedLower)
    if(NOT importedLower IN_LIST systemLibraries)
      string(APPEND failures "imports ${imported}, which a bare Windows does not have\n")
    endif()
  endforeach()
  set(${failuresVar} "${failures}" PARENT_SCOPE)
endfunction()
