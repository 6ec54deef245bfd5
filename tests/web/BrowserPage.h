// The page in Debian's Chromium, driven by driver.cjs through puppeteer-core: opened at an
// address, given real input as lines of the script language (screen pixels), read back
// as the canvas's pixels and the page's state. One browser per object; it ends with it.
#pragma once

#include "gdi/Bitmap.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/types.h>

namespace web {

using Json = nlohmann::json;

class BrowserPage {
public:
    // Nothing, with the reason, where the browser or puppeteer-core is not installed.
    static std::unique_ptr<BrowserPage> Start(std::string* why_not);
    ~BrowserPage();
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    // Opens index.html with `query` ("?script=..."; empty for none) in a viewport of CSS
    // pixels at a device pixel ratio, waits for the first frame (or a line of the page's
    // when none comes) and returns the state. `without` names a global the page's script
    // must not find ("WebAssembly"); `clipboard` grants or denies the clipboard.
    struct Open {
        std::string query;
        // Another page of the folder, and what it has once it is ready (a JS expression).
        std::string page = "index.html";
        std::string until;
        int width = 800;
        int height = 600;
        double ratio = 1;
        std::string without;
        bool clipboard = true;
    };
    Json open(const Open&);
    Json open() { return open(Open {}); }
    // Each line as the browser's own mouse and keyboard input; the state after.
    Json input(const std::string& lines);
    // window.prismrow, the page's lines, the end box, the title, where the canvas is.
    Json state();
    gdi::Bitmap canvas();
    // A file the program wrote in the page (a script's screenshot), as a picture.
    gdi::Bitmap file(const std::string& name);
    void screenshot(const std::string& path);
    // CPU seconds the page's renderer spends while `ms` milliseconds pass.
    double cpu_seconds(int ms);
    // `file` chosen in the page's file chooser (a script to run); the state once it runs.
    Json upload(const std::string& file);
    // A click on an element of the page ("#again"); the state after.
    Json click(const std::string& selector);
    Json evaluate(const std::string& expression);

private:
    BrowserPage(pid_t pid, int to, int from, std::string scratch);
    Json request(Json);

    pid_t m_pid;
    int m_to;
    int m_from;
    std::string m_scratch;
    std::string m_pending;
};

}
