// CGdiObject: the class library's wrapper over a GDI object handle. Wrappers attached by
// their owners are permanent and delete their objects; FromHandle gives temporary ones
// that live until the next idle point of a message loop and never delete anything.
#pragma once

#include "base/windef.h"
#include "gdi/wingdi.h"

class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    // Deletes the object it holds, as the class library does.
    virtual ~CGdiObject();

    HGDIOBJ m_hObject = nullptr;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    // The permanent wrapper attached to the handle, else a temporary one of the object's
    // kind (a CPen for a pen, a CBrush for a brush).
    static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
    // Frees the temporary wrappers made at the current modal depth or deeper.
    static void PASCAL DeleteTempMap();

    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int nCount, LPVOID lpObject) const;
    UINT GetObjectType() const;
};
