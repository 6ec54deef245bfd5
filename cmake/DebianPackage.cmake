# `cpack -G DEB` (scripts/package): prismrow_<version>_<arch>.deb, its library
# dependencies worked out from the binary by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME prismrow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Prismrow developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "report list in which every cell has its own colours")
# Lines of at most 80 characters, as the control file's description wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Prismrow is a classic dialog program built around a report list in which every"
    "cell has its own background and text colour, chosen from a palette of 25"
    "colours. A panel below the list appends and deletes rows, sets a cell's text"
    "and colours and a row's selection or focus, and switches grid lines, cell"
    "rectangles and a big focus frame."
    "."
    "It runs in a window on an X11 or Wayland desktop, or headless, where a script"
    "drives it and can write screenshots and a JSON dump of its windows.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_CONTACT "${PRISMROW_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PRISMROW_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The dialog face is compiled in, and the faces a program may ask for besides it (the stock
# fixed fonts, other sizes) come from whatever fonts fontconfig has, which its own package
# depends on; the fonts for characters the face lacks are recommended (scripts/common.sh).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-wqy-zenhei, fonts-symbola")
set(CPACK_STRIP_FILES ON)
# `cpack -B DIR` puts the package and its staging folder elsewhere.
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
