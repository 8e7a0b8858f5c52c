/*
 * Test windows for the Qt backend that expose what a window or dialog receives. ProbeWindow passes
 * each timer tick and each message reaching onMessage to std::function hooks that the test fills
 * in. RecordingDialog appends every arrow key, command notification, vertical-scroll code and
 * drawn owner-drawn row to public vectors for the test to check. Commands, and messages other than
 * measure and draw, still go on to Dialog, so the dialog's normal handling runs as usual.
 */
#pragma once
// Small windows for the Qt backend's tests.

#include <functional>
#include <thread>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Window.h"

namespace platform::qt::testing {

// A hidden window that hands its user messages and timer ticks to the test.
class ProbeWindow : public Window {
public:
    std::function<LResult(std::uint32_t, WParam, LParam)> onUser;
    std::function<void(unsigned)> onTick;

    bool create() { return createWindow(WindowParams{}); }

protected:
    void onTimer(unsigned id) override {
        if (onTick) onTick(id);
    }
    LResult onMessage(std::uint32_t message, WParam wParam, LParam lParam) override {
        // With no onUser hook set, every message is answered with 0.
        return onUser ? onUser(message, wParam, lParam) : 0;
    }
};

// A dialog that records the notifications its controls send.
class RecordingDialog : public Dialog {
public:
    struct Notification {
        unsigned id;
        std::uint16_t code;
        friend bool operator==(const Notification&, const Notification&) = default;
    };
    using Dialog::Dialog;
    std::vector<Notification> commands;
    std::vector<std::uint16_t> scrolls;
    std::vector<int> drawnRows;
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
        // Every measure request gets 18, so all owner-drawn rows share one fixed height.
        if (message == msg::MeasureItem) return 18;
        if (message == msg::DrawItem) {
            // lParam carries a pointer to the DrawItem. The row index is recorded before painting,
            // so drawnRows lists rows in the order they were drawn.
            auto* item = reinterpret_cast<DrawItem*>(lParam);
            drawnRows.push_back(item->itemIndex);
            // Selected rows are painted dark blue with white text; other rows are white with black
            // text.
            item->dc->fillRect(item->rect, item->selected ? rgb(0, 0, 128) : rgb(255, 255, 255));
            item->dc->setTextColor(item->selected ? rgb(255, 255, 255) : rgb(0, 0, 0));
            item->dc->setBackgroundOpaque(false);
            // The label "row N" is drawn 2 units right of and 1 unit below the row's corner.
            // Returning 1 marks the item as drawn.
            item->dc->textOut(item->rect.left + 2, item->rect.top + 1, "row " + std::to_string(item->itemIndex));
            return 1;
        }
        return Dialog::onMessage(message, wParam, lParam);
    }
};

}  // namespace platform::qt::testing
