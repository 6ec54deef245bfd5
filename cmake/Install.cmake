# What `cmake --install` puts on a Linux desktop: the program, its desktop entry, the
# icon in the hicolor theme, the AppStream metadata, the manual page and the copyright.
include(GNUInstallDirs)

# Where the project is published is its owner's choice; these stand in until then.
set(PRISMROW_APPSTREAM_ID "invalid.prismrow.Prismrow" CACHE STRING
    "AppStream component id: the project's reverse domain name plus .Prismrow")
set(PRISMROW_SCREENSHOT_URL "https://prismrow.invalid/screenshot.png" CACHE STRING
    "Where docs/screenshot.png is published, for the AppStream metadata")
set(PRISMROW_RELEASE_DATE "2026-12-22") # of this version, for the metadata and manual

set(PRISMROW_ICON_SIZES 16 32 48 64 128 256)
set(icon_dir ${PROJECT_BINARY_DIR}/icons)
set(icon_files)
foreach(size ${PRISMROW_ICON_SIZES})
    list(APPEND icon_files ${icon_dir}/${size}x${size}/apps/prismrow.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
    COMMAND icon-theme-images ${PROJECT_SOURCE_DIR}/res/Prismrow.ico prismrow ${icon_dir}
            ${PRISMROW_ICON_SIZES}
    DEPENDS icon-theme-images ${PROJECT_SOURCE_DIR}/res/Prismrow.ico
    COMMENT "Icon theme images"
    VERBATIM)
add_custom_target(icon-theme ALL DEPENDS ${icon_files})

set(metainfo ${PROJECT_BINARY_DIR}/${PRISMROW_APPSTREAM_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/data/prismrow.metainfo.xml.in ${metainfo} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/prismrow.1.in ${PROJECT_BINARY_DIR}/prismrow.1 @ONLY)

if(TARGET prismrow)
    install(TARGETS prismrow RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/data/prismrow.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${PRISMROW_ICON_SIZES})
    install(FILES ${icon_dir}/${size}x${size}/apps/prismrow.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/prismrow.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/prismrow)
