/*
 * Builds the about box from its dialog template and adds no behaviour of its own.
 */
#include "CAboutDlg.h"

#include "resources/ids/ShellIds.h"

CAboutDlg::CAboutDlg() : platform::Dialog(ids::kIddAbout) {}

CAboutDlg::~CAboutDlg() = default;
