# What `cmake --install` puts on a Linux desktop: the program, its desktop entry, the
# icon in the hicolor theme, the AppStream metadata, the manual page, the changelog and
# the copyright.
include(GNUInstallDirs)

# Where the project is published is its owner's choice; these stand in until then.
set(PRISMROW_APPSTREAM_ID "invalid.prismrow.Prismrow" CACHE STRING
    "AppStream component id: the project's reverse domain name plus .Prismrow")
set(PRISMROW_SCREENSHOT_URL "https://prismrow.invalid/screenshot.png" CACHE STRING
    "Where docs/screenshot.png is published, for the AppStream metadata")
set(PRISMROW_RELEASE_DATE "2026-12-22") # of this version, for the metadata and manual
# Who answers for the package; the owner's to give, a placeholder until then.
set(PRISMROW_MAINTAINER "the Prismrow developers <maintainer@prismrow.invalid>" CACHE STRING
    "The package's Maintainer and the changelog's signer: a name and <an address>")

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
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)

# The manual and the changelog are installed compressed, as Debian's policy has them:
# gzip -9n, without a name or time stamp, so the same text gives the same file.
set(compressed)
foreach(name prismrow.1 changelog)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${name}.gz
        COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/${name} > ${PROJECT_BINARY_DIR}/${name}.gz
        DEPENDS ${PROJECT_BINARY_DIR}/${name}
        COMMENT "Compressing ${name}"
        VERBATIM)
    list(APPEND compressed ${PROJECT_BINARY_DIR}/${name}.gz)
endforeach()
add_custom_target(compressed-docs ALL DEPENDS ${compressed})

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
install(FILES ${PROJECT_BINARY_DIR}/prismrow.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright ${PROJECT_BINARY_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/prismrow)
