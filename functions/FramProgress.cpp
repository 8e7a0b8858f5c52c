#include "FramProgress.h"

namespace functions {
namespace {

// Written bytes per progress message while an image is loaded.
constexpr std::size_t kWriteProgressStep = 128;

std::uint32_t digits(std::size_t bytes) { return 2u * static_cast<std::uint32_t>(bytes); }

}  // namespace

void FramProgress::start(std::function<void()> cancelSave) {
    m_dialog.Restart();
    m_dialog.SetCancel(std::move(cancelSave));
}

void FramProgress::writing() {
    m_dialog.ResetCount();
    // A block under way is let finish: the load stops after its answer.
    m_dialog.SetCancel([this] {
        m_stopAfterBlock = true;
        m_dialog.SetCancel({});
    });
}

void FramProgress::blockSent(std::size_t end) {
    if (end % kWriteProgressStep == 0) m_dialog.Report(digits(end));
}

void FramProgress::allWritten(std::size_t size) {
    m_dialog.Report(digits(size));
    m_dialog.SetCancel({});
}

void FramProgress::showAgain() {
    if (m_dialog.exists()) m_dialog.show(true);
}

}  // namespace functions
