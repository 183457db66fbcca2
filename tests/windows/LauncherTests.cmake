# The Windows launcher: its program file read with objdump (always), and
# the program under wine and an X server of its own (tests/launcher/gui/
# with-display), driven with xdotool by launcher-under-wine. The cases share
# a wine prefix of their own, one case at a time; the screenshot case leaves
# seltavo-dialog-windows.png in the build's launcher/ folder.

add_test(NAME imagetable.seltavo
         COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DPROGRAM=$<TARGET_FILE:seltavo>
                 -DFORMAT=${windowsImageFormat} -P ${CMAKE_CURRENT_LIST_DIR}/CheckProgramImage.cmake)
get_target_property(launcherLanguage seltavo VORPEL_LANGUAGE)
add_test(NAME resourcetable.seltavo
         COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DLIBRARY=$<TARGET_FILE:seltavo>
                 -DLANGUAGE=${launcherLanguage} -P ${CMAKE_CURRENT_LIST_DIR}/CheckVersionResource.cmake)

if(CMAKE_CROSSCOMPILING)
  # Starts the launcher with a command line of the test's choosing; the stub stands in for a setup program.
  add_executable(launcher_starter ${CMAKE_CURRENT_LIST_DIR}/LauncherStarter.cc)
  add_executable(launcher_setup_stub ${CMAKE_CURRENT_LIST_DIR}/SetupStub.cc)
  target_link_options(launcher_starter PRIVATE -municode)
  target_link_options(launcher_setup_stub PRIVATE -municode)

  set(launcherPrefix ${CMAKE_BINARY_DIR}/wine-prefix-launcher)
  set(launcherWineEnvironment WINE=${CMAKE_CROSSCOMPILING_EMULATOR} WINESERVER=${wineServerProgram}
      WINEPREFIX=${launcherPrefix} WINEARCH=${windowsWineArch} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)
  add_test(NAME wine.prefix-launcher
           COMMAND ${CMAKE_COMMAND} -DWINE=${CMAKE_CROSSCOMPILING_EMULATOR} -DWINESERVER=${wineServerProgram}
                   -DPREFIX=${launcherPrefix} -P ${CMAKE_CURRENT_LIST_DIR}/CreateWinePrefix.cmake)
  set_tests_properties(wine.prefix-launcher PROPERTIES FIXTURES_SETUP launcherWinePrefix TIMEOUT 300
                       ENVIRONMENT "${launcherWineEnvironment}" RESOURCE_LOCK launcherWinePrefix)

  set(screenshot ${PROJECT_BINARY_DIR}/launcher/seltavo-dialog-windows.png)
  foreach(case press forward-slashes bare-name mismatch start-failure close screenshot)
    set(command ${PROJECT_SOURCE_DIR}/tests/launcher/gui/with-display ${CMAKE_CURRENT_LIST_DIR}/launcher-under-wine
        ${case} $<TARGET_FILE:seltavo> $<TARGET_FILE:launcher_starter> $<TARGET_FILE:launcher_setup_stub>
        ${PROJECT_BINARY_DIR}/launcher)
    if(case MATCHES "^(close|screenshot)$")
      # Framed: closed through the frame, or shown with the icon in its title bar.
      list(INSERT command 1 --window-manager)
    endif()
    add_test(NAME launcher.wine.${case} COMMAND ${command})
    set_tests_properties(launcher.wine.${case} PROPERTIES TIMEOUT 180 FIXTURES_REQUIRED launcherWinePrefix
                         RESOURCE_LOCK launcherWinePrefix ENVIRONMENT "${launcherWineEnvironment}")
  endforeach()
  set_tests_properties(launcher.wine.screenshot PROPERTIES ATTACHED_FILES ${screenshot})
endif()
