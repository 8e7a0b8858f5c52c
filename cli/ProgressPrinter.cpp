#include "ProgressPrinter.h"

#include "Console.h"
#include "platform/ProgressBar.h"

namespace cli {

ProgressPrinter::ProgressPrinter(platform::UiBackend& inner, Console& console) : inner_(inner), console_(console) {}

void ProgressPrinter::windowChanged(platform::Window& window) {
    inner_.windowChanged(window);
    const auto* bar = dynamic_cast<const platform::ProgressBar*>(&window);
    if (bar == nullptr || !bar->isVisible()) return;
    const platform::Window* owner = bar->parent();
    console_.showProgress(owner != nullptr ? owner->text() : std::string(), bar->position(), bar->minimum(),
                          bar->maximum());
    shown_ = bar->handle();
}

void ProgressPrinter::windowDestroyed(platform::Window& window) {
    if (shown_ != 0 && window.handle() == shown_) {
        console_.endProgress();
        shown_ = 0;
    }
    inner_.windowDestroyed(window);
}

}  // namespace cli
