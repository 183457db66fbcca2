# The Windows launcher: its program file read with objdump (always).

add_test(NAME imagetable.seltavo
         COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DPROGRAM=$<TARGET_FILE:seltavo>
                 -DFORMAT=${windowsImageFormat} -P ${CMAKE_CURRENT_LIST_DIR}/CheckProgramImage.cmake)
get_target_property(launcherLanguage seltavo VORPEL_LANGUAGE)
add_test(NAME resourcetable.seltavo
         COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DLIBRARY=$<TARGET_FILE:seltavo>
                 -DLANGUAGE=${launcherLanguage} -P ${CMAKE_CURRENT_LIST_DIR}/CheckVersionResource.cmake)
