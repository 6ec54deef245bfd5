#include "dialog/AboutDlg.h"

// No entries: OK and Cancel are the dialog's own.
BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg()
    : CDialog(IDD, nullptr)
{
}

// Nothing on the box is bound to a value.
void CAboutDlg::DoDataExchange(CDataExchange*) { }
