/*
 * Runs one poll over the caller's descriptors and those a registered partner appends, then hands
 * the caller's list back at its old length.
 */
#include "host/process/SharedWait.h"

#include <algorithm>
#include <cstddef>

namespace host {

namespace {

WaitPartner* g_partner = nullptr;

}

void SetWaitPartner(WaitPartner* partner) { g_partner = partner; }

int PollShared(std::vector<pollfd>& fds, int timeout_ms)
{
    size_t own = fds.size();
    // Read once, so that prepare_wait and finish_wait go to the same partner.
    WaitPartner* partner = g_partner;
    if (partner)
        partner->prepare_wait(fds, timeout_ms);
    int ready = poll(fds.data(), fds.size(), timeout_ms);
    if (partner && ready >= 0)
        partner->finish_wait(fds);
    // poll counted the partner's descriptors too, so the caller's, which come first, are counted
    // again.
    if (ready > 0)
        ready = int(std::count_if(fds.begin(), fds.begin() + std::ptrdiff_t(own),
            [](const pollfd& fd) { return fd.revents; }));
    fds.resize(own);
    return ready;
}

}
