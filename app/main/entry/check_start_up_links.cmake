# Fails when the application library links, directly, a library that the client opens only on first use:
# every library it links is loaded before the first frame, whether the session ever needs it or not.
#   cmake -DREADELF=<readelf> -DLIBRARY=<libapp.so> -P check_start_up_links.cmake
execute_process(COMMAND ${READELF} -d ${LIBRARY} OUTPUT_VARIABLE _dynamic RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "${READELF} could not read ${LIBRARY}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]*\\]" _needed "${_dynamic}")
if(NOT _needed)
  message(FATAL_ERROR "no NEEDED entries read from ${LIBRARY}: the check would prove nothing")
endif()
set(_opened_on_first_use "libQt6Multimedia" "libQt6MultimediaWidgets" "libphonenumber" "libQt6Pdf"
                         "libQt6PdfWidgets" "libqrencode")
foreach(_line ${_needed})
  foreach(_lazy ${_opened_on_first_use})
    if(_line MATCHES "\\[${_lazy}\\.")
      message(SEND_ERROR "${LIBRARY} links ${_lazy}, which the client opens on first use: ${_line}")
    endif()
  endforeach()
endforeach()
