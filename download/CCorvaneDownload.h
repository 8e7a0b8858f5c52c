#pragma once
// The network board firmware download: the controller download's two-stage dialogue with
// the board's boot loader, which is started through the modem control lines instead of a
// request: DTR high and RTS low at once, and nothing sent. The device address and model
// family are kept but play no part.

#include "CDownload.h"

class CCorvaneDownload final : public CDownload {
public:
    CCorvaneDownload();

protected:
    void StartBootLoader(download::Download_V24& line) override;
};
