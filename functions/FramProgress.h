#pragma once
// The FRAM access's progress in the transfer progress dialog (CTransProg), counted in the
// line's hexadecimal digits, two for each FRAM byte: while the FRAM is read, as the line
// reports the reply coming in; while an image is written, every 128 bytes and once more
// at the end. A save's Cancel ends it at once; a load's asks it to stop after the block
// under way, and works only while the blocks go out.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "CTransProg.h"

namespace functions {

class FramProgress {
public:
    // Shows the dialog from 0. `cancelSave` is what Cancel does; empty for a load.
    void start(std::function<void()> cancelSave);
    // The FRAM holds `bytes`: the total.
    void setFramSize(std::size_t bytes) { m_dialog.SetTotal(2u * static_cast<std::uint32_t>(bytes)); }
    // A read of the whole FRAM begins: the count from 0.
    void reading() { m_dialog.ResetCount(); }
    // Reply bytes received so far.
    void received(std::size_t count) { m_dialog.Report(static_cast<std::uint32_t>(count)); }
    // The blocks begin to go out: the count from 0, and Cancel stops the load after a block.
    void writing();
    // The block that ends at FRAM address `end` went out.
    void blockSent(std::size_t end);
    // Every block of an image of `size` bytes is written: Cancel no longer stops anything.
    void allWritten(std::size_t size);
    // Cancel asked the load to stop after the block under way.
    bool stopAfterBlock() const { return m_stopAfterBlock; }
    void hide() { m_dialog.Hide(); }
    // Shows the dialog again for a request sent once more, when it exists.
    void showAgain();

private:
    CTransProg m_dialog;
    bool m_stopAfterBlock = false;
};

}  // namespace functions
