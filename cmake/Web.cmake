# The page's build (scripts/web): Emscripten's toolchain, Debian's emscripten package, no
# ports (they download). What every object and program of it shares, the libraries the
# desktop build finds on the system made from Debian's headers and sources, the glyph
# tables and how its tests run under node.

# Every compile and link of the build runs with the configuration scripts/web made for
# it, also when ninja is started by hand.
set(PRISMROW_EM_CONFIG "" CACHE FILEPATH "Emscripten's configuration for this build")
if(PRISMROW_EM_CONFIG)
    set(launcher ${CMAKE_COMMAND} -E env EM_CONFIG=${PRISMROW_EM_CONFIG} NODE_PATH=/usr/share/nodejs)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher} ${CMAKE_CXX_COMPILER_LAUNCHER})
    set(CMAKE_CXX_LINKER_LAUNCHER ${launcher})
endif()

# The data exchange reports a bad field by throwing; Emscripten leaves exceptions off.
# WebAssembly's 128-bit SIMD (in every browser since 2023) stores pixels four at a time:
# a list repaint in the page is a sixth quicker.
add_compile_options(-fexceptions -msimd128)
# The class library declares Create as each window class of the original did.
add_compile_options(-Wno-overloaded-virtual)
# On the program's own platform the lowest 64 KiB of the address space hold nothing, and
# IS_INTRESOURCE relies on it; in WebAssembly static data starts at 1 KiB unless moved.
add_link_options(-fexceptions -sGLOBAL_BASE=65536 -sALLOW_MEMORY_GROWTH=1)

# Header-only libraries from Debian's packages, each by its own folder only: /usr/include
# as a whole holds the build machine's C library, not the page's.
set(PRISMROW_WEB_HEADERS ${PROJECT_BINARY_DIR}/system-headers)
function(prismrow_web_headers target folder)
    file(MAKE_DIRECTORY ${PRISMROW_WEB_HEADERS})
    if(NOT EXISTS /usr/include/${folder})
        message(FATAL_ERROR "The page's build needs /usr/include/${folder}: install the package "
            "that holds it (scripts/web does)")
    endif()
    if(NOT EXISTS ${PRISMROW_WEB_HEADERS}/${folder})
        file(CREATE_LINK /usr/include/${folder} ${PRISMROW_WEB_HEADERS}/${folder} SYMBOLIC)
    endif()
    add_library(${target} INTERFACE)
    target_include_directories(${target} SYSTEM INTERFACE ${PRISMROW_WEB_HEADERS})
endfunction()
prismrow_web_headers(prismrow_web_json nlohmann)
add_library(nlohmann_json::nlohmann_json ALIAS prismrow_web_json)
prismrow_web_headers(prismrow_web_stb stb)

# Glyph tables are made by the desktop build's glyph-tables tool, which draws with
# FreeType: prismrow_glyph_table(NAME FACE:HEIGHT:WEIGHT...) is an object library of the
# fonts a program asks for, which it links beside the drawing layer.
set(PRISMROW_GLYPH_TOOL "" CACHE FILEPATH "The desktop build's glyph-tables program")
if(NOT EXISTS "${PRISMROW_GLYPH_TOOL}")
    message(FATAL_ERROR "The page's build needs PRISMROW_GLYPH_TOOL, the glyph-tables program of "
        "a desktop build (scripts/web builds it)")
endif()
function(prismrow_glyph_table name)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    add_custom_command(OUTPUT ${source}
        COMMAND ${PRISMROW_GLYPH_TOOL} ${source} ${ARGN}
        DEPENDS ${PRISMROW_GLYPH_TOOL}
        COMMENT "Glyph tables ${name}"
        VERBATIM)
    add_library(${name} OBJECT ${source})
    target_link_libraries(${name} PUBLIC pr_gdi)
endfunction()

if(PRISMROW_TESTS)
    # GoogleTest from the sources Debian ships with libgtest-dev, without threads.
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # Emscripten 3.1.6 fetches the .wasm by its path where fetch exists, as in node 18 on.
    set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)
endif()

# The page's programs run in the browser, their modal loops through Asyncify: the host's
# wait returns to the browser's event loop and comes back when input or a timer comes.
# The drawing layer, base and the class library's drawing objects never wait, so they are
# left as they are: a repaint is a sixth quicker and the program smaller.
# An export called while another runs needs none of Asyncify's bookkeeping
# (platform/host/web/NestedExports.js).
function(prismrow_page_settings target)
    set(nested_exports ${PROJECT_SOURCE_DIR}/platform/host/web/NestedExports.js)
    target_link_options(${target} PRIVATE -sENVIRONMENT=web -sASYNCIFY=1
        "-sASYNCIFY_IMPORTS=['prismrow_page_wait']" -sASYNCIFY_STACK_SIZE=262144
        "-sASYNCIFY_REMOVE=['gdi::*','base::*','CString::*','CDC::*','CGdiObject::*','CPen::*']"
        --post-js ${nested_exports})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${nested_exports})
endfunction()

# The tests' programs run under node, each ending with its status; called after the
# page is defined, so that it keeps the page's own settings. Their objects are the page's;
# linking them without Binaryen's optimisations takes a fifteenth of the time and they run
# as fast.
macro(prismrow_web_test_settings)
    add_link_options(-sENVIRONMENT=node -sEXIT_RUNTIME=1 -O0)
endmacro()
