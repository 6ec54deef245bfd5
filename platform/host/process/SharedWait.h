// A host that sleeps on its own input (the headless host on a script's pipe) shares the
// sleep with whoever else has descriptors to serve meanwhile (the accessibility bridge):
// their descriptors join the poll, and they serve what woke them before it returns.
#pragma once

#include <poll.h>
#include <vector>

namespace host {

class WaitPartner {
public:
    virtual ~WaitPartner() = default;
    // Adds descriptors to `fds`, and may shorten `timeout_ms` (-1: none).
    virtual void prepare_wait(std::vector<pollfd>& fds, int& timeout_ms) = 0;
    // Serves what is ready among the descriptors it added.
    virtual void finish_wait(const std::vector<pollfd>& fds) = 0;
};

// One partner at a time; null: none.
void SetWaitPartner(WaitPartner*);

// poll() on `fds` with the partner's descriptors beside them, which it then serves: the
// number of `fds` ready (0 when only the partner's were, or time ran out), or -1 with
// errno set.
int PollShared(std::vector<pollfd>& fds, int timeout_ms);

}
