#include "user/Host.h"

namespace user {

namespace {

Host* g_host = nullptr;

}

void SetHost(Host* host)
{
    g_host = host;
}

Host* GetHost()
{
    return g_host;
}

bool QueuedInputHost::wait_for_input()
{
    if (m_steps.empty())
        return false;
    auto step = std::move(m_steps.front());
    m_steps.pop_front();
    step();
    return true;
}

void QueuedInputHost::present(const gdi::Bitmap&, const gdi::Region&)
{
    ++m_presents;
}

}
