// CObject: the root of the class library's classes. Only what the program relies on:
// a virtual destructor, so wrappers are deleted through their base.
#pragma once

#define afx_msg
#define AFXAPI

class CObject {
public:
    virtual ~CObject() = default;

protected:
    CObject() = default;

public:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};
