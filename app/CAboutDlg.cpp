#include "CAboutDlg.h"

#include "ResourceIds.h"

CAboutDlg::CAboutDlg() : platform::Dialog(app::kIddAbout) {}

CAboutDlg::~CAboutDlg() = default;
