// The page's host: the screen is a canvas in a web page, the input is the page's
// pointer, wheel, keys and typed text, the clock is the page's. The page's own code
// (PageBridge.js, the host's other half, and the desktop in page/) does the browser's
// side; this side turns what it sends into the window system's input and hands it each
// frame, only what changed.
#pragma once

#include "host/web/PageScreen.h"
#include "user/Host.h"

#include <cstdint>
#include <optional>
#include <string>

namespace host {

class PageHost : public user::Host {
public:
    bool wait_for_input(std::optional<uint64_t> deadline) override;
    uint64_t now() override;
    void present(const gdi::Bitmap& screen, const gdi::Region& dirty) override;
    void set_clipboard_text(const std::string& text) override;
    std::string clipboard_text() override;

private:
    bool take_event();
    bool starts_desktop_move(POINT) const;

    PageScreen m_screen;
};

}
