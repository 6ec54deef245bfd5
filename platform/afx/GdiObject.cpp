#include "afx/GdiObject.h"

#include "afx/Brush.h"
#include "afx/Pen.h"
#include "afx/internal/AfxState.h"
#include "afx/internal/HandleMaps.h"

namespace {

// A temporary wrapper has the class of its object's kind, so CPen::FromHandle and a cast of
// SelectObject's result find what they expect.
std::unique_ptr<CGdiObject> make_wrapper(HGDIOBJ hObject)
{
    switch (::GetObjectType(hObject)) {
    case OBJ_PEN:
        return std::make_unique<CPen>();
    case OBJ_BRUSH:
        return std::make_unique<CBrush>();
    }
    return std::make_unique<CGdiObject>();
}

}

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    auto is_valid = [](HGDIOBJ h) { return ::GetObjectType(h) != 0; };
    return afx::gdi_object_map().from_handle(
        hObject, is_valid, make_wrapper, afx::state().modal_depth);
}

void PASCAL CGdiObject::DeleteTempMap()
{
    afx::gdi_object_map().delete_temporaries(afx::state().modal_depth);
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (m_hObject || !hObject)
        return FALSE;
    if (!afx::gdi_object_map().attach(hObject, this))
        return FALSE;
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (h)
        afx::gdi_object_map().detach(h, this);
    m_hObject = nullptr;
    return h;
}

// As in the class library, the wrapper lets go of the handle even when GDI refuses
// to delete it (a stock object, or one still selected).
BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObject(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const { return ::GetObjectType(m_hObject); }
