// The host of the unit tests: input (and time) put into the window system's waits, one
// queued step per wait, so modal loops run as a user would drive them.
#pragma once

#include "user/Host.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace test {

// Runs queued steps, one per wait, and then reports that input has ended. Its clock is
// virtual: a wait step runs it.
class QueuedInputHost : public user::Host {
public:
    void add(std::function<void()> step) { m_steps.push_back(std::move(step)); }
    // A step in which `ms` milliseconds pass, timers firing on the way.
    void add_wait(uint64_t ms)
    {
        add([this, ms] { run_clock(ms); });
    }
    void run_clock(uint64_t ms) { m_clock.run_for(ms); }
    void jump_clock(uint64_t ms) { m_clock.jump(ms); }
    bool wait_for_input(std::optional<uint64_t> deadline) override;
    uint64_t now() override { return m_clock.now(); }
    void present(const gdi::Bitmap& screen, const gdi::Region& dirty) override;
    void set_clipboard_text(const std::string& text) override { m_clipboard = text; }
    std::string clipboard_text() override { return m_clipboard; }
    void set_primary_selection(const std::string& text) override { m_primary = text; }
    std::string primary_selection() override { return m_primary; }
    int presents() const { return m_presents; }

private:
    user::VirtualClock m_clock;
    std::deque<std::function<void()>> m_steps;
    std::string m_clipboard;
    std::string m_primary;
    int m_presents = 0;
};

// A queued-input host that is the window system's host for its lifetime; the one before
// comes back afterwards.
class QueuedInput : public QueuedInputHost {
public:
    QueuedInput();
    ~QueuedInput() override;
    QueuedInput(const QueuedInput&) = delete;
    QueuedInput& operator=(const QueuedInput&) = delete;

private:
    user::Host* m_previous;
};

// Runs a message loop, as a modal loop would, with one step of input each time the queue
// runs dry, until the steps are used up. Each run comes a good while after the one before,
// as separate gestures do: presses of two runs never make a double click.
void run_input(std::vector<std::function<void()>> steps);
// A step of run_input in which `ms` milliseconds pass.
std::function<void()> wait_step(uint64_t ms);

}
