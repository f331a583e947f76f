# `cmake --install`: the game as a desktop program. The binary goes to bin/, its data to
# share/tarnwick/ (the binary finds it there, relative to itself, when no data/ is beside it),
# with the desktop entry, the icon and the AppStream metadata where desktops look for them.
include(GNUInstallDirs)

set(TW_APP_ID org.tarnwick.Tarnwick)
set(TW_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/tarnwick)
file(RELATIVE_PATH TW_DATA_FROM_BINARY ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/tarnwick)
target_compile_definitions(tw_engine PRIVATE TW_INSTALLED_DATA="${TW_DATA_FROM_BINARY}")

configure_file(${CMAKE_SOURCE_DIR}/packaging/${TW_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${TW_APP_ID}.metainfo.xml @ONLY)

install(TARGETS tarnwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${TW_DATA_OUT}/ DESTINATION ${TW_INSTALL_DATADIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${TW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TW_DATA_OUT}/art/app/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME ${TW_APP_ID}.png)
install(FILES ${CMAKE_SOURCE_DIR}/assets/art/app/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TW_APP_ID}.svg)
