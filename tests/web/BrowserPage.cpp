/*
 * Runs a Node driver as a child process and talks to it through two pipes, one line of JSON each
 * way per request. Start checks what is installed, makes a scratch folder and forks; the object
 * then owns the process, its pipe ends and the folder until it is destroyed. Calls on the page go
 * through request(), which blocks until the answer line is in, so exchanges never overlap.
 * Pictures pass through files in the scratch folder, with only the path in the message.
 */
#include "BrowserPage.h"

#include "gdi/Png.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace web {

namespace {

bool on_path(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    // For "/a:/b" the first round takes "/a" and moves to 3, the second finds no colon, takes "/b"
    // and stops. After a trailing colon the position equals the size, which substr allows; the
    // empty entry is skipped.
    for (size_t at = 0; at <= dirs.size();) {
        size_t colon = dirs.find(':', at);
        std::string dir
            = dirs.substr(at, colon == std::string::npos ? std::string::npos : colon - at);
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0)
            return true;
        if (colon == std::string::npos)
            break;
        at = colon + 1;
    }
    return false;
}

// The first thing found lacking, as the reason to show; empty when nothing is.
std::string missing()
{
    if (!std::filesystem::exists(std::string(PRISMROW_BROWSER_MODULES) + "/puppeteer-core"))
        return "puppeteer-core is not in " PRISMROW_BROWSER_MODULES " (scripts/test installs it)";
    // With PRISMROW_CHROMIUM set the PATH is not searched, and the variable's value is not checked
    // here.
    if (!std::getenv("PRISMROW_CHROMIUM") && !on_path("chromium"))
        return "no chromium on PATH (scripts/test installs Debian's)";
    if (!std::filesystem::exists(std::string(PRISMROW_WEB_PAGE) + "/prismrow.wasm"))
        return "the page is not built in " PRISMROW_WEB_PAGE " (scripts/web builds it)";
    return "";
}

}

std::unique_ptr<BrowserPage> BrowserPage::Start(std::string* why_not)
{
    *why_not = missing();
    if (!why_not->empty())
        return nullptr;
    // An array rather than a literal, because mkdtemp writes the folder's real name into it.
    char pattern[] = "/tmp/prismrow-browser-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("cannot make a scratch folder");
    int to[2], from[2];
    // Close-on-exec keeps the driver from inheriting the write end of its own input, which would
    // hide the end of that input from it. The dup2 copies on 0 and 1 do not carry the flag.
    if (pipe2(to, O_CLOEXEC) != 0 || pipe2(from, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make the driver's pipes");
    std::string modules = PRISMROW_BROWSER_MODULES;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(to[0], 0);
        dup2(from[1], 1);
        setenv("NODE_PATH", modules.c_str(), 1);
        execlp("node", "node", PRISMROW_WEB_DRIVER, PRISMROW_WEB_PAGE, static_cast<char*>(nullptr));
        // Reached only when node could not be started. _exit leaves out the exit handlers and
        // buffered output copied from the parent.
        _exit(127);
    }
    close(to[0]);
    // While the parent held this write end, a read would never report that the driver has ended.
    close(from[1]);
    return std::unique_ptr<BrowserPage>(new BrowserPage(pid, to[1], from[0], pattern));
}

BrowserPage::BrowserPage(pid_t pid, int to, int from, std::string scratch)
    : m_pid(pid)
    , m_to(to)
    , m_from(from)
    , m_scratch(std::move(scratch))
{
}

// The driver closes the browser when its input ends; a driver that hangs is killed.
BrowserPage::~BrowserPage()
{
    close(m_to);
    close(m_from);
    // Up to 100 waits of 100 ms, about ten seconds.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            // Marks the process as reaped, so the kill below cannot hit another one that was given
            // the same id.
            m_pid = -1;
            break;
        }
        usleep(100'000);
    }
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    // With an error code, a folder that cannot be removed does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_scratch, ignored);
}

Json BrowserPage::request(Json message)
{
    // dump() without indentation escapes newlines inside strings, so a script of several lines
    // still makes one line and the added newline ends the message.
    std::string line = message.dump() + "\n";
    // A pipe may take only part of a long line; the rest goes in further rounds.
    for (size_t done = 0; done < line.size();) {
        ssize_t n = write(m_to, line.data() + done, line.size() - done);
        if (n <= 0)
            throw std::runtime_error("the browser's driver has gone");
        done += size_t(n);
    }
    size_t end;
    // An answer may come in pieces. What follows its newline stays in m_pending for the next call.
    while ((end = m_pending.find('\n')) == std::string::npos) {
        char buffer[65536];
        ssize_t n = read(m_from, buffer, sizeof buffer);
        if (n <= 0)
            throw std::runtime_error("the browser's driver has gone");
        m_pending.append(buffer, size_t(n));
    }
    Json answer = Json::parse(m_pending.substr(0, end));
    m_pending.erase(0, end + 1);
    // An answer without "ok" counts as a failure.
    if (!answer.value("ok", false))
        throw std::runtime_error("the browser: " + answer.value("error", std::string("?")));
    return answer;
}

Json BrowserPage::open(const Open& o)
{
    return request({ { "do", "open" }, { "page", o.page }, { "until", o.until },
        { "query", o.query }, { "width", o.width }, { "height", o.height }, { "ratio", o.ratio },
        { "without", o.without }, { "clipboard", o.clipboard } });
}

Json BrowserPage::input(const std::string& lines)
{
    return request({ { "do", "input" }, { "lines", lines } });
}

Json BrowserPage::state() { return request({ { "do", "state" } }); }

gdi::Bitmap BrowserPage::canvas()
{
    std::string path = m_scratch + "/canvas.png";
    request({ { "do", "canvas" }, { "file", path } });
    // The name is reused by each call, so the picture is read before another request can replace
    // it.
    auto picture = gdi::ReadPng(path);
    if (!picture)
        throw std::runtime_error("the canvas could not be read back");
    return *picture;
}

gdi::Bitmap BrowserPage::file(const std::string& name)
{
    std::string path = m_scratch + "/file.png";
    request({ { "do", "file" }, { "name", name }, { "to", path } });
    auto picture = gdi::ReadPng(path);
    if (!picture)
        throw std::runtime_error("the page's " + name + " is no picture");
    return *picture;
}

void BrowserPage::screenshot(const std::string& path)
{
    request({ { "do", "screenshot" }, { "file", path } });
}

double BrowserPage::cpu_seconds(int ms)
{
    return request({ { "do", "cpu" }, { "ms", ms } }).at("seconds").get<double>();
}

Json BrowserPage::upload(const std::string& file)
{
    return request({ { "do", "upload" }, { "selector", "#script-file" }, { "file", file } });
}

Json BrowserPage::click(const std::string& selector)
{
    return request({ { "do", "click" }, { "selector", selector } });
}

Json BrowserPage::evaluate(const std::string& expression)
{
    return request({ { "do", "evaluate" }, { "expression", expression } }).at("value");
}

}
