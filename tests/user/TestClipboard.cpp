// The clipboard: CF_TEXT in global memory over the host's (the desktop's) clipboard, read
// when asked for and set once, when the clipboard closes.
#include "WindowTest.h"

#include "base/winbase.h"
#include "support/QueuedInputHost.h"

#include <cstring>
#include <string>

namespace {

using test::WindowTest;

// The desktop's clipboard, counting what the window system hands it.
class DesktopClipboard : public test::QueuedInputHost {
public:
    void set_clipboard_text(const std::string& text) override
    {
        // Only calls through this override are counted. Tests seed the desktop with the qualified
        // QueuedInputHost::set_clipboard_text, which goes past it and leaves sets at 0.
        ++sets;
        QueuedInputHost::set_clipboard_text(text);
    }
    int sets = 0;
};

// The caller owns the block until SetClipboardData accepts it; after that the clipboard frees it.
// The size includes the zero byte, so "text" asks for 5 bytes.
HGLOBAL text_block(const char* text)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    std::strcpy(static_cast<char*>(GlobalLock(block)), text);
    GlobalUnlock(block);
    return block;
}

std::string text_of(HANDLE block)
{
    auto* bytes = static_cast<const char*>(GlobalLock(block));
    // The length is bounded by the block's size, so a block without a zero byte is not read past
    // its end. A block that cannot be locked reads as "(none)", which fails a comparison instead
    // of crashing.
    std::string text = bytes ? std::string(bytes, strnlen(bytes, GlobalSize(block))) : "(none)";
    GlobalUnlock(block);
    return text;
}

class Clipboard : public WindowTest {
protected:
    void SetUp() override
    {
        // The window system keeps pointing at this member, so TearDown has to detach it before the
        // fixture is destroyed.
        user::SetHost(&host);
        owner = top_level();
    }
    void TearDown() override
    {
        // A test may end with the clipboard open, as the first one does. It is closed while the
        // host is still attached; the result is ignored because it fails when the test closed it
        // already.
        CloseClipboard();
        user::SetHost(nullptr);
        WindowTest::TearDown();
    }

    DesktopClipboard host;
    HWND owner = nullptr;
};

TEST_F(Clipboard, ReadsTheDesktopsTextIntoABlockKeptUntilItCloses)
{
    host.QueuedInputHost::set_clipboard_text("Grüß");
    ASSERT_TRUE(OpenClipboard(owner));
    HANDLE block = GetClipboardData(CF_TEXT);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(text_of(block), "Grüß");
    // G and r take one byte each, ü and ß two each: 6, plus the zero byte.
    EXPECT_EQ(GlobalSize(block), 7u) << "UTF-8, with its zero byte";
    EXPECT_EQ(GetClipboardData(CF_TEXT), block) << "asked again";
    EXPECT_TRUE(CloseClipboard());
    // The handle is stale by now; a size of 0 is how these tests recognise a freed block.
    EXPECT_EQ(GlobalSize(block), 0u) << "freed on closing";
    EXPECT_EQ(host.sets, 0) << "reading changes nothing on the desktop";

    host.QueuedInputHost::set_clipboard_text("");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr) << "no text on the desktop";
}

TEST_F(Clipboard, WhatIsSetReachesTheDesktopOnceWhenItCloses)
{
    host.QueuedInputHost::set_clipboard_text("old");
    ASSERT_TRUE(OpenClipboard(owner));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr) << "emptied";
    HGLOBAL first = text_block("first");
    EXPECT_EQ(SetClipboardData(CF_TEXT, first), first);
    HGLOBAL second = text_block("second");
    EXPECT_EQ(SetClipboardData(CF_TEXT, second), second);
    EXPECT_EQ(GlobalSize(first), 0u) << "replaced, and freed by the clipboard";
    EXPECT_EQ(GetClipboardData(CF_TEXT), second);
    EXPECT_EQ(host.sets, 0);
    // Until the clipboard closes, the new text is visible through GetClipboardData only.
    EXPECT_EQ(host.clipboard_text(), "old");
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(host.sets, 1);
    EXPECT_EQ(host.clipboard_text(), "second");
    EXPECT_EQ(GlobalSize(second), 0u);

    // Emptied and closed, the desktop's clipboard is emptied too.
    ASSERT_TRUE(OpenClipboard(owner));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(host.sets, 2);
    EXPECT_EQ(host.clipboard_text(), "");
}

// Text crosses to and from the desktop as valid UTF-8: each malformed sequence, either
// way, is one U+FFFD.
TEST_F(Clipboard, MalformedTextCrossesAsReplacementCharacters)
{
    // 0xFF can never occur in UTF-8 and gives one U+FFFD. 0xE2 0x82 begins a three-byte sequence
    // that "!" cuts short, and the two bytes together give one more.
    host.QueuedInputHost::set_clipboard_text("ok\xFF\xE2\x82!");
    ASSERT_TRUE(OpenClipboard(owner));
    EXPECT_EQ(text_of(GetClipboardData(CF_TEXT)), "ok\uFFFD\uFFFD!");
    EXPECT_TRUE(EmptyClipboard());
    // The hex escape stops at y, which is no hex digit. 0xC0 is replaced alone and the y after it
    // survives.
    SetClipboardData(CF_TEXT, text_block("x\xC0y 日本"));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(host.clipboard_text(), "x\uFFFDy 日本");
}

TEST_F(Clipboard, BadRequestsFailAndLeaveTheBlockToTheCaller)
{
    HGLOBAL block = text_block("text");
    EXPECT_FALSE(CloseClipboard()) << "not open";
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_FALSE(OpenClipboard(reinterpret_cast<HWND>(0x1234))) << "no such window";

    ASSERT_TRUE(OpenClipboard(owner));
    EXPECT_FALSE(OpenClipboard(owner)) << "open already";
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_EQ(SetClipboardData(2, block), nullptr) << "a format other than CF_TEXT";
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr) << "no block";
    EXPECT_EQ(SetClipboardData(CF_TEXT, reinterpret_cast<HANDLE>(0x1234)), nullptr);
    EXPECT_EQ(GetClipboardData(2), nullptr);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(host.sets, 0) << "nothing was put there";
    // Each refused SetClipboardData left ownership here, so the test can still read the block and
    // must free it.
    EXPECT_EQ(text_of(block), "text") << "still the caller's";
    GlobalFree(block);

    // Without a host there is no desktop clipboard: nothing to read, nowhere to write.
    user::SetHost(nullptr);
    ASSERT_TRUE(OpenClipboard(owner));
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    HGLOBAL lost = text_block("lost");
    EXPECT_EQ(SetClipboardData(CF_TEXT, lost), lost);
    EXPECT_EQ(GetClipboardData(CF_TEXT), lost);
    // The accepted block now belongs to the clipboard even without a host, so it is not freed
    // here.
    EXPECT_TRUE(CloseClipboard());
}

}
