// The process's code page. The platform's is UTF-8, as a Windows program that asks for it
// in its manifest gets: every "ANSI" string is UTF-8, and CP_ACP means CP_UTF8.
#pragma once

#include "base/windef.h"

#define CP_ACP 0
#define CP_UTF8 65001

UINT GetACP();
