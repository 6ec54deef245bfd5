// Calls the at-spi2-atk adaptor cannot take are answered before it sees them: it ends
// the program on a text granularity it does not know (an assertion), whatever the
// object behind it does.
#pragma once

namespace host::atk {

void StartCallFilter();
void StopCallFilter();

}
