# Fails when the program (listctrl/, dialog/, app/) includes a header of the platform that
# is not one of its public headers, the ones a Windows program would include.
# Run with -DSOURCE_DIR=<project root>.
cmake_minimum_required(VERSION 3.25)
set(public afx/afxwin.h afx/afxcmn.h afx/afxres.h user/winuser.h controls/commctrl.h
    gdi/wingdi.h base/windef.h)
set(own listctrl dialog app res)
file(GLOB_RECURSE sources ${SOURCE_DIR}/listctrl/*.[ch]* ${SOURCE_DIR}/dialog/*.[ch]*
    ${SOURCE_DIR}/app/*.[ch]*)
set(failed FALSE)
foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
        string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" header "${line}")
        string(REGEX REPLACE "/.*" "" folder "${header}")
        if(NOT header IN_LIST public AND NOT folder IN_LIST own)
            file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
            message(SEND_ERROR "${name} includes ${header}, which is internal to the platform")
            set(failed TRUE)
        endif()
    endforeach()
endforeach()
if(NOT failed)
    list(LENGTH sources count)
    message(STATUS "${count} program files include only public platform headers")
endif()
