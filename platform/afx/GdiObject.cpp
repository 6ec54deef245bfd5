#include "afx/GdiObject.h"

#include "afx/Brush.h"
#include "afx/Pen.h"
#include "afx/internal/AfxState.h"
#include "afx/internal/HandleMaps.h"

std::unique_ptr<CGdiObject> afx::GdiObjectKind::make(HGDIOBJ hObject)
{
    switch (::GetObjectType(hObject)) {
    case OBJ_PEN:
        return std::make_unique<CPen>();
    case OBJ_BRUSH:
        return std::make_unique<CBrush>();
    }
    return std::make_unique<CGdiObject>();
}

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return afx::gdi_object_map().from_handle(hObject);
}

void PASCAL CGdiObject::DeleteTempMap()
{
    afx::gdi_object_map().delete_temporaries(afx::state().modal_depth);
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) { return afx::gdi_object_map().attach(*this, hObject); }
HGDIOBJ CGdiObject::Detach() { return afx::gdi_object_map().detach(*this); }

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
