#pragma once
// A dialog for the tests of the controls and of the backends: it records the
// notifications its controls send, the scroll codes and the Up/Down keys it gets, and paints owner-drawn
// rows itself as "row N" (N the row's item data), red on grey, selected rows white on
// navy, recording which rows it drew.

#include <string>
#include <vector>

#include "platform/Control.h"
#include "platform/Dialog.h"
#include "platform/DrawContext.h"
#include "platform/Messages.h"

namespace platform::testing {

class RecordingDialog : public Dialog {
public:
    struct Notification {
        unsigned id;
        std::uint16_t code;
        friend bool operator==(const Notification&, const Notification&) = default;
    };

    // `rowHeight`: the height it gives owner-drawn rows.
    explicit RecordingDialog(unsigned templateId, int rowHeight = 18) : Dialog(templateId), rowHeight_(rowHeight) {}

    std::vector<Notification> commands;
    std::vector<std::uint16_t> scrolls;
    std::vector<int> drawnRows;  // item indexes, in the order drawn
    // The Up and Down keys pressed, with the control that had the focus.
    struct Arrow {
        Handle focused;
        bool up;
        friend bool operator==(const Arrow&, const Arrow&) = default;
    };
    std::vector<Arrow> arrows;

protected:
    void onArrowKey(Handle focused, bool up) override { arrows.push_back({focused, up}); }
    bool onCommand(unsigned id, std::uint16_t code, Handle control) override {
        commands.push_back({id, code});
        return Dialog::onCommand(id, code, control);
    }
    void onVScroll(std::uint16_t code, int, Handle) override { scrolls.push_back(code); }
    LResult onMessage(std::uint32_t message, WParam wParam, LParam lParam) override {
        if (message == msg::MeasureItem) return rowHeight_;
        if (message == msg::DrawItem) {
            auto* item = reinterpret_cast<DrawItem*>(lParam);
            drawnRows.push_back(item->itemIndex);
            item->dc->fillRect(item->rect, item->selected ? rgb(0, 0, 128) : rgb(192, 192, 192));
            item->dc->setTextColor(item->selected ? rgb(255, 255, 255) : rgb(255, 0, 0));
            item->dc->setBackgroundOpaque(false);
            item->dc->textOut(item->rect.left + 4, item->rect.top, "row " + std::to_string(item->itemData));
            return 1;
        }
        return Dialog::onMessage(message, wParam, lParam);
    }

private:
    int rowHeight_;
};

}  // namespace platform::testing
