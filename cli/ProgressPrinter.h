#pragma once
// Draws the progress bars of the function windows on the console: a backend that passes
// everything on to the backend that runs the loops, and watches the changes of progress
// controls and of the transfer progress dialog on the way. The label is the caption of
// the window the bar sits in.

#include <chrono>
#include <cstdint>

#include "platform/Types.h"
#include "platform/UiBackend.h"

class CTransProg;

namespace cli {

class Console;

class ProgressPrinter final : public platform::UiBackend {
public:
    ProgressPrinter(platform::UiBackend& inner, Console& console);

    void attach(platform::LoopDriver& loop) override { inner_.attach(loop); }
    void wake() override { inner_.wake(); }
    void runLoop(const std::function<bool()>& done) override { inner_.runLoop(done); }

    void windowCreated(platform::Window& window) override { inner_.windowCreated(window); }
    void windowDestroyed(platform::Window& window) override;
    void windowChanged(platform::Window& window) override;
    void invalidate(platform::Window& window) override { inner_.invalidate(window); }
    void timersChanged() override { inner_.timersChanged(); }

private:
    // The transfer progress dialog of save and load: its count of its total, and the time
    // the rest will take at the pace so far.
    void showTransfer(const CTransProg& transfer);

    platform::UiBackend& inner_;
    Console& console_;
    platform::Handle shown_ = 0;                       // the bar drawn last
    std::chrono::steady_clock::time_point started_{};  // of the transfer shown
    std::uint32_t lastCount_ = 0;
};

}  // namespace cli
