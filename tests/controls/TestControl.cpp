// The control base: the notifications that tell a control whether it survived its
// parent, and the font and text messages every control answers alike.
#include "TestEditComboSupport.h"

#include "controls/internal/Control.h"
#include "controls/internal/ControlWindow.h"
#include "support/QueuedInputHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace edit_combo_test;

namespace {

// Sends the notification wParam and answers whether the probe survived it.
constexpr UINT kNotify = WM_USER + 1;
// Sends WM_NOTIFY with the code wParam and answers with the parent's answer, or -1 when
// the probe did not survive it.
constexpr UINT kNotifyHeader = WM_USER + 2;

class Probe final : public controls::Control {
public:
    explicit Probe(HWND hwnd)
        : Control(hwnd)
    {
    }
    LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case kNotify:
            return notify(WORD(wParam));
        case kNotifyHeader: {
            NMHDR header {};
            LRESULT answer = 0;
            return notify(UINT(wParam), header, &answer) ? answer : -1;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(m_hwnd, &ps);
            EndPaint(m_hwnd, &ps);
            return 0;
        }
        }
        return Control::dispatch(message, wParam, lParam);
    }

    // What WM_SETTEXT had stored when the probe heard of it.
    static inline std::string text_seen;

private:
    void text_changed(LPCSTR) override { text_seen = window_text(m_hwnd); }
};

constexpr int kProbeId = 7;

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        controls::register_control_class<Probe>("ControlTestProbe");
        parent = std::make_unique<Parent>();
        probe = parent->add("ControlTestProbe", 0, { 10, 10, 60, 30 }, kProbeId);
        pump();
    }
    void TearDown() override { parent.reset(); }

    bool has_update_region() const { return GetUpdateRect(probe, nullptr, FALSE); }

    test::QueuedInput host;
    std::unique_ptr<Parent> parent;
    HWND probe = nullptr;
};

TEST_F(ControlTest, NotifyReportsWhetherTheSenderSurvived)
{
    HWND seen = nullptr;
    parent->on_command = [&](int, int, HWND control) { seen = control; };
    EXPECT_EQ(SendMessage(probe, kNotify, 42, 0), TRUE);
    EXPECT_EQ(parent->notifications, (std::vector<Notification> { { kProbeId, 42 } }));
    EXPECT_EQ(seen, probe);

    // The parent destroys the sender while it handles the notification; the sender
    // learns of it and, under the sanitizers, touches nothing of itself afterwards.
    parent->on_command = [](int, int, HWND control) { DestroyWindow(control); };
    EXPECT_EQ(SendMessage(probe, kNotify, 43, 0), FALSE);
    EXPECT_FALSE(IsWindow(probe));
    parent->on_command = nullptr;

    // Without a parent nothing is sent and the control lives on.
    HWND alone = CreateWindowEx(
        0, "ControlTestProbe", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    parent->notifications.clear();
    EXPECT_EQ(SendMessage(alone, kNotify, 44, 0), TRUE);
    EXPECT_TRUE(parent->notifications.empty());
    DestroyWindow(alone);
}

TEST_F(ControlTest, NotifyWithAHeaderNamesTheSenderAndBringsTheAnswerBack)
{
    WPARAM id = 0;
    NMHDR seen {};
    parent->on_notify = [&](WPARAM wParam, NMHDR& header) -> LRESULT {
        id = wParam;
        seen = header;
        return 5;
    };
    EXPECT_EQ(SendMessage(probe, kNotifyHeader, 123, 0), 5);
    EXPECT_EQ(id, WPARAM(kProbeId));
    EXPECT_EQ(seen.hwndFrom, probe);
    EXPECT_EQ(seen.idFrom, UINT_PTR(kProbeId));
    EXPECT_EQ(seen.code, 123u);

    parent->on_notify = [](WPARAM, NMHDR& header) -> LRESULT {
        DestroyWindow(header.hwndFrom);
        return 5;
    };
    EXPECT_EQ(SendMessage(probe, kNotifyHeader, 124, 0), -1);
    EXPECT_FALSE(IsWindow(probe));
    parent->on_notify = nullptr;
}

TEST_F(ControlTest, WmSetFontKeepsTheFontAndRepaintsOnlyWhenAsked)
{
    HFONT font = CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    EXPECT_EQ(SendMessage(probe, WM_GETFONT, 0, 0), 0);

    SendMessage(probe, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EXPECT_EQ(SendMessage(probe, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
    EXPECT_FALSE(has_update_region());

    SendMessage(probe, WM_SETFONT, 0, MAKELPARAM(TRUE, 0));
    EXPECT_EQ(SendMessage(probe, WM_GETFONT, 0, 0), 0);
    EXPECT_TRUE(has_update_region());
    DeleteObject(font);
}

TEST_F(ControlTest, WmSetTextStoresTheTextBeforeTheControlHearsOfIt)
{
    EXPECT_EQ(SendMessage(probe, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Probe")), TRUE);
    EXPECT_EQ(Probe::text_seen, "Probe");
    EXPECT_EQ(window_text(probe), "Probe");
}

}
