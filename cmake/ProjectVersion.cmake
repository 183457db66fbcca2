# The project's version is the vendor version that the libraries' version
# calls report (VendorVersion in include/ProofingInterface.h), one byte a
# part from the highest: 0x0C000000 is 12.0.0.0. Read before project(),
# which takes it as vorpelVersion, so that the header stays its one source.
set(vorpelVersionHeader ${CMAKE_CURRENT_LIST_DIR}/../include/ProofingInterface.h)
file(STRINGS ${vorpelVersionHeader} vendorVersionLine REGEX "^VORPEL_CONSTANT\\(uint32_t, VendorVersion, ")
set(hexByte "([0-9A-Fa-f][0-9A-Fa-f])")
if(NOT vendorVersionLine MATCHES ", 0x${hexByte}${hexByte}${hexByte}${hexByte}u\\)")
  message(FATAL_ERROR "no VORPEL_CONSTANT(uint32_t, VendorVersion, 0x<8 hex digits>u); in ${vorpelVersionHeader}")
endif()
set(vorpelVersion "")
foreach(part 1 2 3 4)
  math(EXPR value "0x${CMAKE_MATCH_${part}}")
  list(APPEND vorpelVersion ${value})
endforeach()
list(JOIN vorpelVersion . vorpelVersion)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${vorpelVersionHeader})
