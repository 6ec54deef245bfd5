# Headers are included by their folder's name ("user/winuser.h", "listctrl/Palette.h",
# "support/Canvas.h" for tests/support).
# Each layer gets an include root of its own that holds only its folder, linked in from the
# source tree; it sees its own root and, through the layers it links, theirs, so a header
# of a higher layer is not found and an upward include fails to compile.
function(prismrow_include_root target)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "^(platform|tests)/" "" name ${folder})
    set(root ${PROJECT_BINARY_DIR}/include-roots/${target})
    get_filename_component(parent ${root}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${name})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()

# Layer libraries take every .cpp of their folder.
function(prismrow_layer name)
    cmake_parse_arguments(ARG "OBJECT" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(sources)
        if(ARG_OBJECT)
            add_library(${name} OBJECT ${sources})
        else()
            add_library(${name} STATIC ${sources})
        endif()
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
    prismrow_include_root(${name})
endfunction()

# One test executable per tests/<folder>/Test*.cpp, one CTest entry each. The folder's
# other sources, whatever their names, are its test support, compiled once into a library
# the tests share; it builds on tests/support, which every folder's tests link, and whose
# main starts each test from a clean window system.
function(prismrow_tests folder)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    set(helpers ${sources})
    list(FILTER sources INCLUDE REGEX "/Test[^/]*\\.cpp$")
    list(FILTER helpers EXCLUDE REGEX "/Test[^/]*\\.cpp$")
    set(support test_${folder}_support)
    if(helpers)
        add_library(${support} STATIC ${helpers})
        target_link_libraries(${support} PUBLIC ${ARG_LIBS} test_support GTest::gtest GTest::gmock)
    else()
        add_library(${support} INTERFACE)
        target_link_libraries(${support} INTERFACE ${ARG_LIBS} test_support GTest::gtest GTest::gmock)
    endif()
    target_include_directories(${support} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(source ${sources})
        get_filename_component(stem ${source} NAME_WE)
        set(target test_${folder}_${stem})
        add_executable(${target} ${source})
        # The layers again, directly: an object library (the application) links whole only so.
        target_link_libraries(${target} PRIVATE ${support} ${ARG_LIBS} test_main)
        add_test(NAME ${folder}.${stem} COMMAND ${target})
        set_tests_properties(${folder}.${stem} PROPERTIES
            ENVIRONMENT "PRISMROW_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/${folder}/data;PRISMROW_TEST_OUT=${CMAKE_CURRENT_BINARY_DIR}/out")
    endforeach()
endfunction()
