#include "V24.h"

#include <algorithm>
#include <cctype>
#include <cassert>
#include <cstdio>

#include "CV24WatchThread.h"
#include "InterfaceSettings.h"
#include "resources/ids/ProfileIds.h"
#include "resources/ids/SerialIds.h"
#include "resources/ids/ShellIds.h"
#include "PortTableProfile.h"
#include "platform/Debug.h"
#include "platform/ResourceModule.h"
#include "platform/Shell.h"
#include "platform/TextFormat.h"
#include "platform/WinApp.h"
#include "platform/comm/NetworkPortName.h"
#include "platform/comm/PortOpener.h"

namespace serial {

namespace {

// Why the port could not be opened, as a sentence of its own: the language module's
// words where the kind of failure has them, else the port layer's (the system's reason).
std::string openFailureReason(const std::string& device, const platform::comm::OpenError& error) {
    using platform::comm::OpenErrorKind;
    const auto sentence = [&device](unsigned id) { return platform::formatText(platform::loadString(id), device); };
    switch (error.kind) {
    case OpenErrorKind::DoesNotExist: return sentence(ids::kIdsPortReasonMissing);
    case OpenErrorKind::InUse:
        if (!error.holder.empty()) {
            return platform::formatText(platform::loadString(ids::kIdsPortReasonInUseBy), device, error.holder);
        }
        break;  // another line, or a lock file that is none: the port layer says which
    case OpenErrorKind::NotSerialPort: return sentence(ids::kIdsPortReasonNotSerial);
    case OpenErrorKind::NoPermission:  // the advice follows from the device's owner and mode
    case OpenErrorKind::UnknownName:
    case OpenErrorKind::Failed: break;
    }
    std::string reason = error.message;
    if (!reason.empty()) reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
    return reason;
}

// Why the port took no 9600 8N1: the device's name and the port layer's reason.
std::string configureFailureReason(const std::string& device, const std::string& error) {
    return platform::formatText(platform::loadString(ids::kIdsPortReasonSettingsRefused), device, error);
}

int profileInt(std::uint32_t section, std::uint32_t value, int fallback) {
    platform::WinApp* app = platform::WinApp::current();
    assert(app != nullptr && "the serial port reads its settings from the application's profile");
    if (app == nullptr) return fallback;
    return app->getProfileInt(platform::loadString(section), platform::loadString(value), fallback);
}

platform::comm::ComPortTable portTable() {
    platform::WinApp* app = platform::WinApp::current();
    return app != nullptr ? portTableFromProfile(*app) : platform::comm::ComPortTable();
}

}  // namespace

V24::V24() = default;

V24::~V24() {
    platform::debugTrace("V24::~V24\n");
    TerminateThread();
}

bool V24::Open() {
    assert(!m_connected.load() && !m_port && "a port is opened once");
    if (m_connected.load() || m_port) return false;

    const auto comNumber =
        static_cast<std::uint16_t>(profileInt(ids::kIdsSectionInterface, ids::kIdsValuePort, kDefaultComNumber));
    m_showErrors = profileInt(ids::kIdsSectionInterface, ids::kIdsValueShowErrors, kShowErrorsYes) == kShowErrorsYes;

    const auto name = portTable().nameFor(comNumber);
    if (!name) {
        ShowOpenFailure(
            platform::formatText(platform::loadString(ids::kIdsPortReasonNoDevice), "COM" + std::to_string(comNumber)));
        return false;
    }
    platform::comm::OpenResult opened = platform::comm::openPort(*name);
    if (!opened) {
        ShowOpenFailure(openFailureReason(*name, opened.error()));
        return false;
    }
    // 9600 baud, 8 data bits, no parity, 1 stop bit, binary, no flow control: DTR and RTS
    // stay with SetLines. A device that refuses them is told like one that cannot open.
    if (const auto configured = opened.value()->configure(platform::comm::LineSettings{}); !configured) {
        ShowOpenFailure(configureFailureReason(*name, configured.error()));
        return false;
    }
    opened.value()->purge();

    m_port = std::move(opened).value();
    m_portName = *name;
    m_receiveBuffer.clear();
    m_connected = true;
    m_gone = false;
    m_watchThread = std::make_unique<CV24WatchThread>(*this);
    m_watchThread->start();
    return true;
}

std::size_t V24::WriteBlock(std::span<const std::uint8_t> data) {
    if (!m_port) return 0;
    const std::size_t written = m_port->write(data, kWriteTimeout);
    // A port that has gone is told once, by the function it ends, not at every write.
    if (written < data.size() && !m_gone.load()) ShowLineErrors(m_port->takeErrors());
    return written;
}

bool V24::SetLines(bool dtr, bool rts) {
    if (!m_port) return false;
    const bool set = m_port->setDtr(dtr) && m_port->setRts(rts);
    // Raising DTR starts a device (the network board's boot loader, the PV monitor): on a
    // port that carries no modem lines the function would wait for it in vain.
    if (!set && dtr) {
        if (const auto why = platform::comm::whyNoModemLines(m_portName)) {
            platform::messageBox(*why, platform::loadString(ids::kIdsLineErrorCaption), platform::MessageIcon::Error);
        }
    }
    return set;
}

bool V24::SetOutputFlowControl(bool on) {
    if (!m_port) return false;
    platform::comm::LineSettings settings;
    settings.xonXoffOutput = on;
    return static_cast<bool>(m_port->configure(settings));
}

std::size_t V24::TakeReceived(std::span<std::uint8_t> out) {
    const std::size_t n = std::min(out.size(), m_receiveBuffer.size());
    std::copy_n(m_receiveBuffer.begin(), n, out.begin());
    m_receiveBuffer.erase(m_receiveBuffer.begin(), m_receiveBuffer.begin() + static_cast<std::ptrdiff_t>(n));
    return n;
}

void V24::TerminateThread() {
    if (!m_connected.load()) return;
    platform::debugTrace("V24::TerminateThread: Terminating WatchThread\n");
    // Clear the flag before waking the wait, so the woken thread sees it and ends at once.
    m_connected = false;
    m_port->wake();
    if (m_watchThread) {
        m_watchThread->waitDispatching();
        m_watchThread.reset();
    }
    m_port->purge();
    m_port.reset();
    platform::debugTrace("V24::TerminateThread: WatchThread terminated\n");
}

std::size_t V24::ReadBlock(std::span<std::uint8_t> out) {
    ShowLineErrors(m_port->takeErrors());
    const std::size_t n = std::min(out.size(), m_port->bytesWaiting());
    if (n == 0) return 0;
    return m_port->read(out.first(n));
}

void V24::AppendReceived(std::span<const std::uint8_t> bytes) {
    m_receiveBuffer.insert(m_receiveBuffer.end(), bytes.begin(), bytes.end());
}

void V24::ReportGone() {
    platform::debugTrace("CV24WatchThread::Run: the port has gone\n");
    m_gone = true;
    PortGone();
}

void V24::TellGone(platform::Handle owner) const {
    platform::messageBox(platform::formatText(platform::loadString(ids::kIdsPortGone), m_portName),
                         platform::loadString(ids::kIdsLineErrorCaption), platform::MessageIcon::Error,
                         platform::MessageButtons::Ok, owner);
}

void V24::ShowOpenFailure(const std::string& reason) {
    // Under the general text, which device and why, as a sentence of its own.
    platform::messageBox(platform::loadString(ids::kIdsPortOpenFailed) + "\n\n" + reason,
                         platform::loadString(ids::kIdsAppCaption), platform::MessageIcon::Error);
}

void V24::ShowLineErrors(std::uint32_t errors) const {
    if (errors == 0 || !m_showErrors) return;
    char text[32];
    std::snprintf(text, sizeof text, "Error Code 0x%X", static_cast<unsigned>(errors));
    platform::messageBox(text, platform::loadString(ids::kIdsLineErrorCaption), platform::MessageIcon::None);
}

}  // namespace serial
