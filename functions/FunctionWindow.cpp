/*
 * Manages the life and messages of the modeless function windows. Create stores the device address
 * and family and creates the window, whose onCreate runs the function's onStart. SetBusy keeps the
 * host's idle flag in step with m_busy. finish posts WM_CLOSE_FUNCTION, so the window is destroyed
 * after the current message, and postNcDestroy then deletes the object.
 */
#include "FunctionWindow.h"

#include "FunctionHost.h"
#include "FunctionStatus.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "protocol/LineMessages.h"
#include "serial/V24.h"

namespace functions {

bool FunctionWindow::Create(platform::Handle parent, std::uint8_t deviceAddress, int modelFamily) {
    m_deviceAddress = deviceAddress;
    m_modelFamily = modelFamily;
    platform::WindowParams params;
    params.parent = parent;
    if (createWindow(params)) return true;
    // A failed creation leaves the object to its creator; a function window is its own.
    delete this;
    return false;
}

bool FunctionWindow::onCreate() { return onStart(); }

void FunctionWindow::SetBusy(bool busy) {
    m_busy = busy;
    // When the parent is not a FunctionHost, only m_busy changes.
    auto* host = dynamic_cast<FunctionHost*>(parent());
    if (host != nullptr) host->SetIdle(busy ? 0 : 1);
}

void FunctionWindow::finish(int /*result*/, const Notice& notice) {
    silenceLine();
    tell(notice, handle());
    SetBusy(false);
    // The close is posted rather than done here, so the handler that called finish still runs on a
    // live object.
    platform::postMessage(handle(), protocol::WM_CLOSE_FUNCTION);
}

void FunctionWindow::onDestroy() {
    // A window destroyed while busy gives the frame its idle flag back.
    if (m_busy) SetBusy(false);
    reportFunctionStatus(*this, FunctionStatus::Ended);
}

void FunctionWindow::postNcDestroy() {
    platform::debugTraceF("%s::PostNcDestroy\n", m_traceName);
    // This is the object's last step; nothing may touch it after the delete.
    delete this;
}

platform::LResult FunctionWindow::onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    if (message == protocol::WM_CLOSE_FUNCTION) {
        destroyWindow();
        return 0;
    }
    if (message == protocol::WM_LINE_LOST) {
        // The port's TellGone tells the technician, so finish gets an empty notice.
        if (const auto* port = reinterpret_cast<const serial::V24*>(lParam)) port->TellGone(handle());
        finish(platform::IDCANCEL, {});
        return 0;
    }
    if (routeLineMessage(message, wParam, lParam)) return 0;
    return Window::onMessage(message, wParam, lParam);
}

}  // namespace functions
