// A host that never sleeps (the headless one) serves the bridge between its inputs, and
// while it waits for a script's next line on a pipe.
#pragma once

#include "host/atk/Bridge.h"
#include "host/process/SharedWait.h"
#include "user/Host.h"

#include <utility>

namespace host::atk {

class ServedHost : public user::Host, private WaitPartner {
public:
    ServedHost(user::Host& inner, Bridge& bridge)
        : m_inner(inner)
        , m_bridge(bridge)
    {
        SetWaitPartner(this);
    }
    ~ServedHost() override { SetWaitPartner(nullptr); }
    ServedHost(const ServedHost&) = delete;
    ServedHost& operator=(const ServedHost&) = delete;

    // A client's request that posted input counts as the next input.
    bool wait_for_input(std::optional<uint64_t> deadline) override
    {
        return std::exchange(m_posted, false) || m_bridge.serve_pending()
            || m_inner.wait_for_input(deadline);
    }
    bool key_consumed(UINT vk, bool down, char32_t typed) override
    {
        return m_bridge.hears_keys()
            && m_bridge.offer_key(KeyEventOf(vk, down, typed, HeldKeyState(), uint32_t(now())));
    }
    // The headless host keeps a virtual clock.
    uint64_t now() override { return m_inner.now(); }
    void present(const gdi::Bitmap& screen, const gdi::Region& dirty) override
    {
        m_inner.present(screen, dirty);
    }
    void set_clipboard_text(const std::string& text) override { m_inner.set_clipboard_text(text); }
    std::string clipboard_text() override { return m_inner.clipboard_text(); }
    void iconic_changed(HWND hwnd, bool iconic) override { m_inner.iconic_changed(hwnd, iconic); }

private:
    void prepare_wait(std::vector<pollfd>& fds, int& timeout_ms) override
    {
        m_bridge.prepare_wait(fds, timeout_ms);
    }
    // What a request posted while the script's line was awaited is handed on with it.
    void finish_wait(const std::vector<pollfd>& fds) override
    {
        m_posted = m_bridge.finish_wait(fds) || m_posted;
    }

    user::Host& m_inner;
    Bridge& m_bridge;
    bool m_posted = false;
};

}
