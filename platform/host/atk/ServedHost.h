// A host that never sleeps (the headless one) serves the bridge between its inputs.
#pragma once

#include "host/atk/Bridge.h"
#include "user/Host.h"

namespace host::atk {

class ServedHost : public user::Host {
public:
    ServedHost(user::Host& inner, Bridge& bridge)
        : m_inner(inner)
        , m_bridge(bridge)
    {
    }

    // A client's request that posted input counts as the next input.
    bool wait_for_input(std::optional<uint64_t> deadline) override
    {
        return m_bridge.serve_pending() || m_inner.wait_for_input(deadline);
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
    user::Host& m_inner;
    Bridge& m_bridge;
};

}
