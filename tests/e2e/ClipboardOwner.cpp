/*
 * Claims the CLIPBOARD selection from a tiny window that is never mapped, then answers other
 * clients' requests on a background thread. The constructor finishes its own X calls before
 * starting the thread, and the destructor joins it before closing the display, so the connection
 * has one user at a time.
 */
#include "ClipboardOwner.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace e2e {

ClipboardOwner::ClipboardOwner(const std::string& display, std::string utf8)
    : m_text(std::move(utf8))
{
    m_display = XOpenDisplay(display.c_str());
    // Without a display no thread starts and owning() stays false.
    if (!m_display)
        return;
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    Atom clipboard = XInternAtom(m_display, "CLIPBOARD", False);
    XSetSelectionOwner(m_display, clipboard, m_window, CurrentTime);
    // XSetSelectionOwner reports no failure, so the owner is read back to learn whether the claim
    // held.
    m_owning = XGetSelectionOwner(m_display, clipboard) == m_window;
    XSync(m_display, False);
    m_thread = std::thread([this] { serve(); });
}

ClipboardOwner::~ClipboardOwner()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_display)
        XCloseDisplay(m_display);
}

void ClipboardOwner::serve()
{
    Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    Atom targets = XInternAtom(m_display, "TARGETS", False);
    while (!m_stop) {
        // XPending comes before poll because Xlib may already have queued events that the socket
        // no longer shows. The 20 ms limit lets the loop notice m_stop.
        if (!XPending(m_display)) {
            pollfd connection { ConnectionNumber(m_display), POLLIN, 0 };
            poll(&connection, 1, 20);
            continue;
        }
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XEvent reply {};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        // Older clients may name no property; the target's atom then serves as the property name.
        reply.xselection.property = request.property ? request.property : request.target;
        if (request.target == targets) {
            Atom offered[] = { targets, utf8 };
            XChangeProperty(m_display, request.requestor, reply.xselection.property, XA_ATOM, 32,
                PropModeReplace, reinterpret_cast<unsigned char*>(offered), 2);
        } else if (request.target == utf8) {
            XChangeProperty(m_display, request.requestor, reply.xselection.property, utf8, 8,
                PropModeReplace, reinterpret_cast<const unsigned char*>(m_text.data()),
                static_cast<int>(m_text.size()));
            ++m_deliveries;
        } else {
            // A property of None tells the requestor that this format is refused.
            reply.xselection.property = None;
        }
        XSendEvent(m_display, request.requestor, False, NoEventMask, &reply);
        XFlush(m_display);
    }
}

}
