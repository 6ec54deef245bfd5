// The accessibility bridge's cost, with a screen reader listening to every event and
// holding the list's cells, on the main dialog: a repaint of the list, and a row
// insert (the "insert" command up to its frame), each without the bridge and then with
// it, and a key offered to the clients before the window system sees it. The bridge
// tells its client of the new row when the host waits after the frame; that time is
// shown apart (then_idle_us). Then a row inserted at the top of a list of a hundred
// thousand rows whose every cell a client has been handed once, as a client's
// GetChildren hands them (last: the list stays long). Needs a session bus that starts
// the accessibility bus (scripts/bench runs this under dbus-run-session).
#include "controls/Controls.h"
#include "dialog/DemoDlg.h"
#include "host/atk/Bridge.h"
#include "res/resource.h"
#include "user/Host.h"

#include <atk/atk.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The main dialog as the program opens it, modeless, painted.
class Scene {
public:
    Scene()
    {
        RegisterControlClasses();
        dialog.Create(CDemoDlg::IDD);
        pump();
    }
    ~Scene() { dialog.DestroyWindow(); }

    // Everything queued, painting included, as the modal loop runs it before it waits.
    static void pump()
    {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    // The "insert" button's command, and the frame that follows it.
    void insert_row()
    {
        HWND button = ::GetDlgItem(dialog.m_hWnd, IDC_INSERT);
        dialog.SendMessage(
            WM_COMMAND, MAKEWPARAM(IDC_INSERT, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        pump();
        benchmark::DoNotOptimize(user::ComposeScreen());
    }

    void repaint()
    {
        dialog.m_list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        benchmark::DoNotOptimize(user::ComposeScreen());
    }

    // Back to the ten opening rows, outside the timing.
    void trim()
    {
        while (dialog.m_list.GetItemCount() > 10)
            dialog.m_list.DeleteItem(dialog.m_list.GetItemCount() - 1);
        pump();
    }

    CDemoDlg dialog;
};

// The dialog of the rounds without the bridge; gone before the bridge starts, so that
// each round composes one dialog.
std::unique_ptr<Scene> g_plain;

Scene& PlainScene()
{
    if (!g_plain)
        g_plain = std::make_unique<Scene>();
    return *g_plain;
}

// The bridge with its listening client, started once, for the "with" rounds.
class Listening {
public:
    static Listening* Get()
    {
        static Listening* listening = new Listening;
        return listening->m_ready ? listening : nullptr;
    }
    void serve() { m_bridge->serve_pending(); }
    host::atk::Bridge& bridge() { return *m_bridge; }

private:
    Listening()
    {
        g_plain.reset();
        m_bridge = host::atk::Bridge::Start("Prismrow");
        if (!m_bridge)
            return;
        m_scene = std::make_unique<Scene>();
        m_ready = start_client();
    }

    // The client speaks on the accessibility bus while the bridge is served.
    bool start_client()
    {
        int to_client[2], from_client[2];
        if (pipe2(to_client, O_CLOEXEC) != 0 || pipe2(from_client, O_CLOEXEC) != 0)
            return false;
        pid_t pid = fork();
        if (pid == 0) {
            dup2(to_client[0], 0);
            dup2(from_client[1], 1);
            execl("/usr/bin/python3", "python3", PRISMROW_LISTENER, "Prismrow", nullptr);
            _exit(127);
        }
        close(to_client[0]);
        close(from_client[1]);
        m_client_input = to_client[1]; // closed at exit, which ends the client
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string said;
        while (std::chrono::steady_clock::now() < deadline
            && said.find("ready") == std::string::npos) {
            serve();
            pollfd fd { from_client[0], POLLIN, 0 };
            if (poll(&fd, 1, 10) > 0) {
                char buffer[64];
                ssize_t n = read(from_client[0], buffer, sizeof buffer);
                if (n <= 0)
                    break;
                said.append(buffer, size_t(n));
            }
        }
        return said.find("ready") != std::string::npos;
    }

    std::unique_ptr<host::atk::Bridge> m_bridge;
    std::unique_ptr<Scene> m_scene; // what the client reads
    int m_client_input = -1;
    bool m_ready = false;

public:
    Scene& scene() { return *m_scene; }
};

void RepaintWithout(benchmark::State& state)
{
    Scene& scene = PlainScene();
    for (auto _ : state)
        scene.repaint();
}

void RepaintWith(benchmark::State& state)
{
    Listening* listening = Listening::Get();
    if (!listening) {
        state.SkipWithError("no accessibility bus or no client");
        return;
    }
    for (auto _ : state) {
        listening->scene().repaint();
        listening->serve();
    }
}

void InsertWithout(benchmark::State& state)
{
    Scene& scene = PlainScene();
    for (auto _ : state) {
        scene.insert_row();
        state.PauseTiming();
        scene.trim();
        state.ResumeTiming();
    }
}

void InsertWith(benchmark::State& state)
{
    Listening* listening = Listening::Get();
    if (!listening) {
        state.SkipWithError("no accessibility bus or no client");
        return;
    }
    double idle = 0;
    for (auto _ : state) {
        listening->scene().insert_row();
        state.PauseTiming();
        auto start = std::chrono::steady_clock::now();
        listening->serve();
        idle += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        listening->scene().trim();
        listening->serve();
        state.ResumeTiming();
    }
    // What the bridge then does while the host waits: telling the client of the row.
    state.counters["then_idle_us"] = idle * 1e6 / double(state.iterations());
}

// A key as the hosts offer each one before the window system sees it, pressed and
// released: with a client on the bus the bridge asks the registry, which asks the
// clients that listen to keys (this one listens to none), and waits for the answer.
// Without a client the bridge has no key listener and a key costs one test of that.
void KeyOfferedWith(benchmark::State& state)
{
    Listening* listening = Listening::Get();
    if (!listening || !listening->bridge().hears_keys()) {
        state.SkipWithError("no accessibility bus or no client");
        return;
    }
    host::atk::Bridge& bridge = listening->bridge();
    const host::atk::KeyEvent keys[] = { host::atk::KeyEventOf(VK_DOWN, true, 0, 0, 0),
        host::atk::KeyEventOf(VK_DOWN, false, 0, 0, 0) };
    for (auto _ : state)
        for (const auto& key : keys)
            benchmark::DoNotOptimize(bridge.hears_keys() && bridge.offer_key(key));
}

// The table's object, as a client finds it from the root.
AtkObject* FindTable(AtkObject* object)
{
    if (atk_object_get_role(object) == ATK_ROLE_TABLE)
        return object;
    for (int i = 0, n = atk_object_get_n_accessible_children(object); i < n; ++i) {
        AtkObject* child = atk_object_ref_accessible_child(object, i);
        AtkObject* found = child ? FindTable(child) : nullptr;
        if (child)
            g_object_unref(child);
        if (found)
            return found;
    }
    return nullptr;
}

void InsertAtTopAfterWalk(benchmark::State& state)
{
    Listening* listening = Listening::Get();
    if (!listening) {
        state.SkipWithError("no accessibility bus or no client");
        return;
    }
    Scene& scene = listening->scene();
    CStringArray texts;
    texts.Add("Item");
    texts.Add("Sub1");
    texts.Add("Sub2");
    while (scene.dialog.m_list.GetItemCount() < 100000)
        scene.dialog.m_list.InsertRow(&texts, -1);
    scene.pump();
    listening->serve();
    AtkObject* table = FindTable(atk_get_root());
    if (!table) {
        state.SkipWithError("no table");
        return;
    }
    for (int i = 0, n = atk_object_get_n_accessible_children(table); i < n; ++i)
        g_object_unref(atk_object_ref_accessible_child(table, i));
    for (auto _ : state) {
        scene.dialog.m_list.InsertRow(&texts, 0);
        scene.pump();
        benchmark::DoNotOptimize(user::ComposeScreen());
        state.PauseTiming();
        listening->serve();
        scene.dialog.m_list.DeleteRow(0);
        scene.pump();
        listening->serve();
        state.ResumeTiming();
    }
}

// Without the bridge first: once started it stays for the rest of the run.
BENCHMARK(RepaintWithout)->Unit(benchmark::kMicrosecond);
BENCHMARK(InsertWithout)->Unit(benchmark::kMicrosecond);
BENCHMARK(RepaintWith)->Unit(benchmark::kMicrosecond);
BENCHMARK(InsertWith)->Unit(benchmark::kMicrosecond);
BENCHMARK(KeyOfferedWith)->Unit(benchmark::kMicrosecond);
BENCHMARK(InsertAtTopAfterWalk)->Unit(benchmark::kMicrosecond);

}
