/*
 * Answers GetACP with UTF-8, whatever the host's own locale settings are.
 */
#include "base/winnls.h"

UINT GetACP() { return CP_UTF8; }
