#include "gdi/internal/State.h"

namespace gdi {

State& first_use_state()
{
    g_state = new State;
    return *g_state;
}

}
