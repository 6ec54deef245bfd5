// Another program on the desktop that has copied text: owns the CLIPBOARD selection and
// hands its UTF-8 text to whoever asks, on a connection and thread of its own.
#pragma once

#include <atomic>
#include <string>
#include <thread>

typedef struct _XDisplay Display;

namespace e2e {

class ClipboardOwner {
public:
    ClipboardOwner(const std::string& display, std::string utf8);
    ~ClipboardOwner();
    bool owning() const { return m_owning; }
    // How many times the text was handed over.
    int deliveries() const { return m_deliveries; }

private:
    void serve();

    Display* m_display = nullptr;
    unsigned long m_window = 0;
    std::string m_text;
    bool m_owning = false;
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_deliveries { 0 };
    std::thread m_thread;
};

}
