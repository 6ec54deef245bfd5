/*
 * Drives an X server over one Xlib connection: it changes windows, root properties, the keyboard
 * map and the monitor, and reads back geometry, pixels, properties and messages. Xlib only queues
 * most requests, so setters such as map() end in XSync and the server has processed them on
 * return. The two waiting methods poll the event queue against a steady-clock deadline. If the
 * display cannot be opened, m_display stays null and connected() is the only method to call.
 */
#include "XClient.h"

#include "base/Utf8.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <chrono>
#include <thread>

namespace e2e {

namespace {

// Xlib's default handler ends the process on a protocol error. With this one, a call on a window
// that has just gone fails through its return value or does nothing.
int ignore_error(Display*, XErrorEvent*) { return 0; }

// A test that ends the server itself goes on without it.
void keep_running(Display*, void*) { }
int ignore_io_error(Display*) { return 0; }

bool before(std::chrono::steady_clock::time_point deadline)
{
    return std::chrono::steady_clock::now() < deadline;
}

}

XClient::XClient(const std::string& display)
{
    XSetErrorHandler(ignore_error);
    XSetIOErrorHandler(ignore_io_error);
    m_display = XOpenDisplay(display.c_str());
    if (!m_display)
        return;
    // Once the I/O error handler returns, Xlib exits the process unless the display has an exit
    // handler of its own. That one is set per display, so it has to follow XOpenDisplay.
    XSetIOErrorExitHandler(m_display, keep_running, nullptr);
    m_window = XCreateSimpleWindow(m_display, root(), 0, 0, 1, 1, 0, 0, 0);
    XSync(m_display, False);
}

XClient::~XClient()
{
    // Closing also makes the server destroy m_window, which ends a selection ownership taken by
    // set_xsettings().
    if (m_display)
        XCloseDisplay(m_display);
}

unsigned long XClient::root() const { return DefaultRootWindow(m_display); }

// Creates the atom if no client has yet, which watch_window_manager_requests() relies on.
// atom_exists() passes True instead, so that asking does not create it.
unsigned long XClient::atom(const char* name) { return XInternAtom(m_display, name, False); }

bool XClient::atom_exists(const char* name) { return XInternAtom(m_display, name, True) != None; }

// Looks only at direct children of the root, bottom of the stack first, and returns the first
// match. A window without WM_CLASS counts as having an empty class.
unsigned long XClient::find_window(const std::string& window_class)
{
    Window root_window = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    unsigned long found = 0;
    if (!XQueryTree(m_display, root(), &root_window, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i)
        if (this->window_class(children[i]).second == window_class)
            found = children[i];
    if (children)
        XFree(children);
    return found;
}

// The result need not be a window: it can also be None (0) or PointerRoot (1).
unsigned long XClient::focus()
{
    Window window = 0;
    int revert = 0;
    XGetInputFocus(m_display, &window, &revert);
    return window;
}

void XClient::set_focus(unsigned long window)
{
    // The server refuses a window that is not viewable, and ignore_error() swallows that, so the
    // focus then stays where it was.
    XSetInputFocus(m_display, window, RevertToPointerRoot, CurrentTime);
    XSync(m_display, False);
}

RECT XClient::geometry(unsigned long window)
{
    Window root_window = 0, child = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(m_display, window, &root_window, &x, &y, &width, &height, &border, &depth))
        return {};
    // XGetGeometry gives a position relative to the parent, so the window's own corner is
    // translated to the root. A 300x200 window with its corner at 40,50 yields { 40, 50, 340, 250
    // }.
    XTranslateCoordinates(m_display, window, root_window, 0, 0, &x, &y, &child);
    return { x, y, x + static_cast<int>(width), y + static_cast<int>(height) };
}

gdi::Bitmap XClient::capture(const RECT& area)
{
    int width = area.right - area.left, height = area.bottom - area.top;
    // An image of the root includes the windows visible on it. An area reaching off the screen
    // makes the call fail, and the result is then a default Bitmap.
    XImage* image
        = XGetImage(m_display, root(), area.left, area.top, width, height, AllPlanes, ZPixmap);
    if (!image)
        return {};
    gdi::Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            // Expects red in the top byte of a 24-bit pixel and swaps it with blue: 0x112233
            // becomes 0x332211.
            uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
            bitmap.set_pixel(x, y, red | (green << 8) | (blue << 16));
        }
    XDestroyImage(image);
    return bitmap;
}

void XClient::fill(unsigned long window, const RECT& area, uint32_t color)
{
    GC gc = XCreateGC(m_display, window, 0, nullptr);
    // The reverse of the swap in capture(): 0x332211 becomes pixel 0x112233.
    unsigned long pixel = ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
    XSetForeground(m_display, gc, pixel);
    XFillRectangle(m_display, window, gc, area.left, area.top,
        static_cast<unsigned>(area.right - area.left),
        static_cast<unsigned>(area.bottom - area.top));
    XFreeGC(m_display, gc);
    XSync(m_display, False);
}

void XClient::cover(const RECT& area)
{
    XSetWindowAttributes attributes {};
    // Keeps a window manager from intercepting the mapping, so the window lands exactly on the
    // area.
    attributes.override_redirect = True;
    Window cover = XCreateWindow(m_display, root(), area.left, area.top,
        static_cast<unsigned>(area.right - area.left),
        static_cast<unsigned>(area.bottom - area.top), 0, CopyFromParent, InputOutput,
        CopyFromParent, CWOverrideRedirect, &attributes);
    XMapRaised(m_display, cover);
    XSync(m_display, False);
    XDestroyWindow(m_display, cover);
    XSync(m_display, False);
}

void XClient::request_close(unsigned long window)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(atom("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window. It is only
    // a request: the window may still be open on return.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XSync(m_display, False);
}

// On return the server has handled the mapping, but the window's owner may not have painted yet.
void XClient::map(unsigned long window)
{
    XMapWindow(m_display, window);
    XSync(m_display, False);
}

void XClient::unmap(unsigned long window)
{
    XUnmapWindow(m_display, window);
    XSync(m_display, False);
}

std::vector<unsigned long> XClient::cardinals(unsigned long window, const char* property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> result;
    // The length counts 32-bit units, so at most 1,048,576 items are read and the rest is dropped.
    // A property that is missing or has another format gives an empty vector.
    if (XGetWindowProperty(m_display, window, atom(property), 0, 1 << 20, False, AnyPropertyType,
            &type, &format, &count, &after, &data)
            == Success
        && data && format == 32) {
        // Xlib hands 32-bit items over as longs.
        auto* items = reinterpret_cast<unsigned long*>(data);
        result.assign(items, items + count);
    }
    if (data)
        XFree(data);
    return result;
}

std::pair<std::string, std::string> XClient::window_class(unsigned long window)
{
    XClassHint hint {};
    if (!XGetClassHint(m_display, window, &hint))
        return {};
    std::pair<std::string, std::string> names(
        hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : "");
    XFree(hint.res_name);
    XFree(hint.res_class);
    return names;
}

// Replaces the whole string. Xlib reads it when a connection opens, so a client using Xlib's copy
// has to connect afterwards to see it.
void XClient::set_resources(const std::string& text)
{
    XChangeProperty(m_display, root(), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    XSync(m_display, False);
}

void XClient::set_xsettings(const std::vector<uint8_t>& property)
{
    Atom settings = atom("_XSETTINGS_SETTINGS");
    XChangeProperty(m_display, m_window, settings, settings, 8, PropModeReplace, property.data(),
        static_cast<int>(property.size()));
    // Ownership is taken after the property is written, so a client that finds the owner also
    // finds its settings.
    XSetSelectionOwner(m_display, atom("_XSETTINGS_S0"), m_window, CurrentTime);
    XSync(m_display, False);
}

void XClient::bind_keys_for(const std::string& utf8)
{
    int first = 0;
    int last = 0;
    XDisplayKeycodes(m_display, &first, &last);
    int per_code = 0;
    KeySym* map = XGetKeyboardMapping(m_display, first, last - first + 1, &per_code);
    // The table is flat, with per_code symbols for each keycode: if first is 8 and per_code 7,
    // keycode 10 starts at index 14.
    auto symbols_of = [&](int code) { return map + (code - first) * per_code; };
    // Searches the local table, which the loop below updates as it binds keys, so a character
    // repeated in the text takes only one key.
    auto typeable = [&](KeySym sym) {
        for (int code = first; code <= last; ++code)
            for (int i = 0; i < per_code; ++i)
                if (symbols_of(code)[i] == sym)
                    return true;
        return false;
    };
    int free_code = first;
    for (size_t at = 0; at < utf8.size(); at = base::utf8_next(utf8, at)) {
        char32_t c = base::utf8_char_at(utf8, at).code_point;
        // Latin-1 keysyms are the code points themselves; the rest of Unicode sits above.
        KeySym sym = c < 0x100 ? KeySym(c) : KeySym(0x01000000 + c);
        if (c < 0x20 || typeable(sym))
            continue;
        // A keycode is free if its first symbol is empty. The search only moves forward, as a key
        // bound here is no longer free.
        while (free_code <= last && symbols_of(free_code)[0] != NoSymbol)
            ++free_code;
        // With no free keycode left, the remaining characters stay unbound and no error is
        // reported.
        if (free_code > last)
            break;
        KeySym* symbols = symbols_of(free_code);
        // The first two columns are plain and Shift, so the key types the same character with
        // either.
        for (int i = 0; i < per_code; ++i)
            symbols[i] = i < 2 ? sym : NoSymbol;
        XChangeKeyboardMapping(m_display, free_code, per_code, symbols, 1);
    }
    XFree(map);
    XSync(m_display, False);
}

void XClient::set_monitor_size(int mm_wide, int mm_high)
{
    XRRMonitorInfo* monitor = XRRAllocateMonitor(m_display, 0);
    monitor->name = atom("TEST-MONITOR");
    monitor->primary = True;
    monitor->automatic = False;
    monitor->width = DisplayWidth(m_display, DefaultScreen(m_display));
    monitor->height = DisplayHeight(m_display, DefaultScreen(m_display));
    // Clients can derive the dpi from this: 1024 pixels over 271 mm is about 96.
    monitor->mwidth = mm_wide;
    monitor->mheight = mm_high;
    XRRSetMonitor(m_display, root(), monitor);
    XRRFreeMonitors(monitor);
    XSync(m_display, False);
}

// No window manager runs: the requests SDL sends to the root for it arrive here.
void XClient::watch_window_manager_requests()
{
    // SDL names its requests only with atoms that exist already, as a window manager
    // would have made them.
    for (const char* name : { "_NET_WM_MOVERESIZE", "WM_CHANGE_STATE" })
        atom(name);
    // Many clients may select this mask, whereas the redirect mask is for one client and would
    // hold back other clients' map requests. Call this before the program sends its request, or
    // the message is lost.
    XSelectInput(m_display, root(), SubstructureNotifyMask);
    XSync(m_display, False);
}

// Discards events ahead of the match, including client messages of other types, so wait for
// requests in the order they are sent. Events behind the match stay queued. With 0 seconds the
// queue is not read.
std::optional<XClient::Request> XClient::wait_for_request(const std::string& type, int seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (before(deadline)) {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != ClientMessage)
                continue;
            char* name = XGetAtomName(m_display, event.xclient.message_type);
            std::string message_type = name ? name : "";
            if (name)
                XFree(name);
            if (message_type != type)
                continue;
            Request request { event.xclient.window, message_type, {} };
            for (int i = 0; i < 5; ++i)
                request.data[i] = event.xclient.data.l[i];
            return request;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

std::optional<std::string> XClient::clipboard(int seconds)
{
    Atom property = atom("PRISMROW_TEST_CLIPBOARD");
    // Removes an earlier answer so that it cannot be taken for the new one.
    XDeleteProperty(m_display, m_window, property);
    XConvertSelection(
        m_display, atom("CLIPBOARD"), atom("UTF8_STRING"), property, m_window, CurrentTime);
    XFlush(m_display);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (before(deadline)) {
        XEvent event;
        // Takes only this event type from the queue and leaves window manager requests for
        // wait_for_request().
        if (XCheckTypedWindowEvent(m_display, m_window, SelectionNotify, &event)) {
            // None means that the clipboard has no owner or the owner cannot supply UTF-8.
            if (event.xselection.property == None)
                return std::nullopt;
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            std::optional<std::string> text;
            // Reading also deletes the property. Only 8-bit data counts as text, so an owner that
            // announces an incremental transfer, which has format 32, gives nullopt.
            if (XGetWindowProperty(m_display, m_window, property, 0, 1 << 20, True, AnyPropertyType,
                    &type, &format, &count, &after, &data)
                    == Success
                && data && format == 8)
                text = std::string(reinterpret_cast<char*>(data), count);
            if (data)
                XFree(data);
            return text;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

}
