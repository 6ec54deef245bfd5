// A script's run in the page: the headless host runs it, on its virtual clock and to its
// end, as `prismrow --script` does, while every frame also goes to the canvas.
#pragma once

#include "host/headless/HeadlessHost.h"
#include "host/web/PageScreen.h"

namespace host {

class PageScript : public user::Host {
public:
    explicit PageScript(HeadlessHost& headless)
        : m_headless(headless)
    {
    }

    bool wait_for_input(std::optional<uint64_t> deadline) override
    {
        return m_headless.wait_for_input(deadline);
    }
    uint64_t now() override { return m_headless.now(); }
    void present(const gdi::Bitmap& screen, const gdi::Region& dirty) override
    {
        m_headless.present(screen, dirty);
        m_screen.present(screen, dirty);
    }
    void set_clipboard_text(const std::string& text) override
    {
        m_headless.set_clipboard_text(text);
    }
    std::string clipboard_text() override { return m_headless.clipboard_text(); }
    void iconic_changed(HWND hwnd, bool iconic) override
    {
        m_headless.iconic_changed(hwnd, iconic);
    }

private:
    HeadlessHost& m_headless;
    PageScreen m_screen;
};

}
