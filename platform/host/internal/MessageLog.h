// The --spy log: one line per message sent or posted, on standard error.
#pragma once

#include "user/Host.h"

#include <string>

namespace host {

std::string FormatMessageEvent(const user::MessageEvent&);
void LogMessageEvent(const user::MessageEvent&);

}
