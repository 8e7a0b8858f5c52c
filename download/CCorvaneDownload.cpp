#include "CCorvaneDownload.h"

#include "Download_V24.h"

CCorvaneDownload::CCorvaneDownload() : CDownload("CCorvaneDownload") {}

void CCorvaneDownload::StartBootLoader(download::Download_V24& line) {
    // The line opened with DTR low and RTS high; the reverse starts the board's boot loader.
    line.SetLines(true, false);
}
