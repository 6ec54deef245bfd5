// Canvases for text: paper colour, ink as the text colour, a blue background colour for
// opaque text, the questions text tests ask of them, and one with the dialog face.
#pragma once

#include "support/Canvas.h"

#include <string_view>

namespace test {

constexpr COLORREF kInk = RGB(10, 20, 30);
constexpr COLORREF kPaper = RGB(200, 210, 220);

// A canvas in paper colour with ink as text colour and a transparent background.
struct TextCanvas : Canvas {
    TextCanvas(int width, int height, int mode = TRANSPARENT)
        : Canvas(width, height, kPaper)
    {
        SetTextColor(dc(), kInk);
        SetBkColor(dc(), kBlue);
        SetBkMode(dc(), mode);
    }
    TEXTMETRIC metrics() const
    {
        TEXTMETRIC tm;
        GetTextMetrics(dc(), &tm);
        return tm;
    }
    int extent(std::string_view text) const
    {
        SIZE size;
        GetTextExtentPoint32(dc(), text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    int draw(const char* text, RECT rect, UINT format)
    {
        return DrawText(dc(), text, -1, &rect, format);
    }
};

// The dialog face, regular or bold, selected into a text canvas.
struct FaceCanvas : TextCanvas {
    FaceCanvas(int width, int height, LONG weight = FW_NORMAL)
        : TextCanvas(width, height)
        , m_font(CreateFont(
              -11, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif"))
    {
        m_old = SelectObject(dc(), m_font);
    }
    ~FaceCanvas()
    {
        SelectObject(dc(), m_old);
        DeleteObject(m_font);
    }
    void text_out(int x, int y, std::string_view text)
    {
        TextOut(dc(), x, y, text.data(), static_cast<int>(text.size()));
    }

private:
    HFONT m_font;
    HGDIOBJ m_old;
};

}
