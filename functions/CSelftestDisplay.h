#pragma once
// The self-test display: asks the controller for the result of its self test (1241, or
// F00 in the letter form) as soon as it opens and shows the reply in eight fields, from
// the result text down to the two-character module code. A failed request offers Retry,
// which asks again; Cancel leaves the fields as they are.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "FunctionDialog.h"

class CSelftestDisplay : public functions::FunctionDialog {
public:
    // `parent` 0: the main window owns the dialog.
    CSelftestDisplay(std::uint8_t deviceAddress, int modelFamily, platform::Handle parent = 0);
    ~CSelftestDisplay() override;

    // The controls of the eight fields, in the order of the reply.
    static const std::array<unsigned, 8>& fieldControls();

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;

private:
    void onLineFrame(std::vector<std::uint8_t> reply) override;
    // Retry asks again; Cancel leaves the fields as they are and the dialog open.
    void retry() override;
    void cancelled() override {}
    // Fills the field texts from the reply; a field the reply does not hold stays empty.
    void decodeReply(const std::vector<std::uint8_t>& reply);

    std::array<std::string, 8> m_fields;
};
