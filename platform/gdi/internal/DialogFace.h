// The dialog face compiled into the program: "MS Sans Serif" at 8 pt, regular and bold,
// drawn pixel by pixel as the classic bitmap face is, so that dialogs, menus, captions and
// message boxes measure and look the same whatever fonts the system has.
#pragma once

#include "gdi/internal/RasterFont.h"

#include <cstdint>
#include <memory>
#include <span>

namespace gdi {

constexpr int k_face_cell = 13;
constexpr int k_face_ascent = 11;

// One character's whole cell, top row first: '#' ink, '.' paper, each row as wide as the
// character's advance.
struct FacePicture {
    uint8_t byte;
    const char* rows[k_face_cell];
};

std::span<const FacePicture> dialog_face_regular();
std::span<const FacePicture> dialog_face_bold();

// The compiled-in face when the LOGFONT asks for it (the face name at the 8-point size,
// upright); null otherwise.
std::shared_ptr<RasterFont> dialog_face(const LOGFONT& logfont);
// The face in the LOGFONT's weight, underline and strike-out, in place of a font that
// cannot be had: what a font mapper gives when it has nothing closer.
std::shared_ptr<RasterFont> dialog_face_in_place_of(const LOGFONT& logfont);

}
