// Resource and control ids of the application, shared by its resources and its code.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_PRISMROW_DIALOG 102
#define IDR_MAINFRAME 128

// The item the main dialog appends to its system menu. System commands keep their low
// four bits for Windows' own use, so the id is a multiple of 16 below 0xF000.
#define ID_SYSMENU_ABOUT 0x0010

// Controls of the main dialog
#define IDC_LIST 1000
#define IDC_SET_STATE 1001
#define IDC_CELL_COLUMN 1002
#define IDC_SET_CELL 1003
#define IDC_CELL_ROW 1006
#define IDC_TEXT_COLOR 1007
#define IDC_BACKGROUND 1008
#define IDC_DELETE_ROW 1009
#define IDC_NEW_ITEM 1010
#define IDC_NEW_SUB1 1011
#define IDC_NEW_SUB2 1012
#define IDC_INSERT 1013
#define IDC_DELETE 1014
#define IDC_STATE_NORMAL 1015
#define IDC_STATE_SELECT 1016
#define IDC_STATE_FOCUS 1017
#define IDC_STATE_ROW 1018
#define IDC_CELL_TEXT 1019
#define IDC_BIG_FOCUS 1020
#define IDC_CELL_RECTS 1021
#define IDC_VERT_LINES 1022

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
