// The class library's standard command and string ids.
#pragma once

#define ID_HELP 0xE146
#define ID_CONTEXT_HELP 0xE145
#define ID_DEFAULT_HELP 0xE147
#define ID_HELP_INDEX 0xE142
#define ID_HELP_FINDER 0xE143
#define ID_HELP_USING 0xE144
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141

#define AFX_IDS_APP_TITLE 0xE000

// The prompts of a failed data exchange; the application's string table may replace them.
#define AFX_IDP_PARSE_INT 0xF110
#define AFX_IDP_PARSE_UINT 0xF11A
