# Fails when a file includes a header it may not:
# - a layer's internal/ headers ("user/internal/Window.h") belong to that layer: only its
#   own files (platform/user/, not the layers in its subfolders) and its unit tests
#   (tests/user/; tests/host/ for every host/ layer, or the folder named after it, as
#   tests/sdl/ for host/sdl) include them;
# - the program (listctrl/, dialog/, app/) includes, of the platform, only the headers a
#   Windows program would include.
# Which layer may include which at all the include roots enforce (cmake/Prismrow.cmake).
# Run with -DSOURCE_DIR=<project root>.
cmake_minimum_required(VERSION 3.22)
set(windows_headers afx/afxwin.h afx/afxcmn.h afx/afxres.h user/winuser.h controls/commctrl.h
    gdi/wingdi.h base/windef.h base/winbase.h)
set(program listctrl dialog app)
set(program_folders ${program} res)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(FILTER sources EXCLUDE REGEX "^build")
set(failed FALSE)
set(checked 0)
foreach(source ${sources})
    string(REGEX REPLACE "/.*" "" top "${source}")
    get_filename_component(folder ${source} DIRECTORY)
    string(REGEX REPLACE "/internal$" "" folder "${folder}")
    file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
        string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" header "${line}")
        set(wrong "")
        if(header MATCHES "^(.+)/internal/")
            set(layer ${CMAKE_MATCH_1})
            string(REGEX REPLACE "/.*" "" layer_top "${layer}")
            string(REGEX REPLACE ".*/" "" layer_leaf "${layer}")
            if(NOT folder STREQUAL "platform/${layer}" AND NOT folder STREQUAL "tests/${layer_top}"
                    AND NOT folder STREQUAL "tests/${layer_leaf}")
                set(wrong "internal to platform/${layer}")
            endif()
        elseif(top IN_LIST program)
            string(REGEX REPLACE "/.*" "" header_top "${header}")
            if(NOT header IN_LIST windows_headers AND NOT header_top IN_LIST program_folders)
                set(wrong "not one of the platform's Windows headers")
            endif()
        endif()
        if(wrong)
            message(SEND_ERROR "${source} includes ${header}, which is ${wrong}")
            set(failed TRUE)
        endif()
    endforeach()
    math(EXPR checked "${checked} + 1")
endforeach()
if(NOT failed)
    message(STATUS "${checked} files include only the headers their layer may")
endif()
