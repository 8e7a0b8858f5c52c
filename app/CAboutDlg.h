#pragma once
// The about box.

#include "platform/Dialog.h"

class CAboutDlg : public platform::Dialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;
};
