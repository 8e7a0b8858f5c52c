/*
 * Runs the interface dialog. The constructor reads the COM number from the profile. onInitDialog
 * checks the matching radio button, loads the show-errors flag and the four device paths from the
 * port table, and fills the device combo boxes. On OK the dialog reads the radios and writes the
 * port number, then reads the controls back. It stores the flag and the paths only when no network
 * name is refused.
 */
#include "CKonfigSchnittStelle.h"

#include <cctype>

#include "InterfaceSettings.h"
#include "PortTableProfile.h"
#include "resources/ids/ProfileIds.h"
#include "resources/ids/SerialIds.h"
#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/DataExchange.h"
#include "platform/Messages.h"
#include "platform/ResourceModule.h"
#include "platform/WinApp.h"
#include "platform/Shell.h"
#include "platform/comm/NetworkPortName.h"
#include "platform/comm/SerialDeviceList.h"
#include "resources/ids/ShellIds.h"

namespace serial {
namespace {

constexpr int kComCount = 4;

platform::WinApp& theApp() { return *platform::WinApp::current(); }

std::string interfaceSection() { return platform::loadString(ids::kIdsSectionInterface); }

// Strips only leading and trailing spaces and tabs: "  COM\t" gives "COM". Text of blanks alone
// gives an empty string, which storeDevicePaths treats as a request for the default.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A network port name that cannot be used is said and not stored; above all one with a
// user name or password in it, which must never reach the profile.
bool refusedNetworkName(const std::string& name) {
    // A name that is not a network port name is not checked here. Only a network name whose parse
    // fails is refused, and its error is shown with a capital first letter.
    if (!platform::comm::isNetworkPortName(name)) return false;
    const auto parsed = platform::comm::parseNetworkPortName(name);
    if (parsed) return false;
    std::string reason = parsed.error();
    reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
    platform::messageBox(reason, platform::loadString(ids::kIdsAppCaption), platform::MessageIcon::Error);
    return true;
}

}  // namespace

CKonfigSchnittStelle::CKonfigSchnittStelle(platform::Handle parent, platform::comm::SystemRoots systemRoots)
    : platform::Dialog(ids::kIddInterface, parent),
      m_nPort(static_cast<std::uint16_t>(
          theApp().getProfileInt(interfaceSection(), platform::loadString(ids::kIdsValuePort), kDefaultComNumber))),
      m_systemRoots(std::move(systemRoots)) {}

CKonfigSchnittStelle::~CKonfigSchnittStelle() = default;

void CKonfigSchnittStelle::doDataExchange(platform::DataExchange& dx) {
    platform::ddxCheck(dx, ids::kIdcShowErrors, m_bShowErrors);
    for (int n = 0; n < kComCount; ++n) {
        // The device controls are taken to have consecutive ids from kIdcComDevice1, so control n
        // exchanges m_devicePaths[n] for COM n + 1.
        platform::ddxText(dx, ids::kIdcComDevice1 + static_cast<unsigned>(n),
                          m_devicePaths[static_cast<std::size_t>(n)]);
    }
}

bool CKonfigSchnittStelle::onInitDialog() {
    Dialog::onInitDialog();
    // A stored COM number from 2 to 4 checks the radio at that offset from kIdcCom1, so 3 checks
    // kIdcCom1 + 2. Any other value, such as 0 or 7, checks COM1.
    const unsigned checked = m_nPort >= 2 && m_nPort <= 4 ? ids::kIdcCom1 + m_nPort - 1 : ids::kIdcCom1;
    if (auto* radio = item<platform::Button>(checked)) radio->setChecked(true);
    m_bShowErrors = theApp().getProfileInt(interfaceSection(), platform::loadString(ids::kIdsValueShowErrors),
                                           kShowErrorsYes) == kShowErrorsYes;
    const auto table = portTableFromProfile(theApp());
    for (int n = 0; n < kComCount; ++n) {
        m_devicePaths[static_cast<std::size_t>(n)] = table.nameFor(n + 1).value_or("");
    }
    fillDeviceChoices();
    updateData(false);
    return true;
}

void CKonfigSchnittStelle::fillDeviceChoices() {
    const auto devices = platform::comm::listSerialDevices(m_systemRoots);
    for (int n = 0; n < kComCount; ++n) {
        // Each combo gets the same scanned list followed by "sim:". A combo the dialog lacks is
        // skipped.
        auto* combo = item<platform::ComboBox>(ids::kIdcComDevice1 + static_cast<unsigned>(n));
        if (combo == nullptr) continue;
        for (const auto& device : devices) combo->addString(device);
        combo->addString("sim:");  // the simulated demonstration line
    }
}

bool CKonfigSchnittStelle::onCommand(unsigned id, std::uint16_t code, platform::Handle control) {
    if (id >= ids::kIdcCom1 && id < ids::kIdcCom1 + kComCount && code == platform::notify::ButtonClicked) {
        // A click on kIdcCom1 + 2 sets port 3.
        m_nPort = static_cast<std::uint16_t>(id - ids::kIdcCom1 + 1);
        return true;
    }
    return Dialog::onCommand(id, code, control);
}

void CKonfigSchnittStelle::onOK() {
    // Only the first three radios are examined, and COM4 is taken when none of them is checked.
    int port = 4;
    for (int n = 0; n < 3; ++n) {
        const auto* radio = item<platform::Button>(ids::kIdcCom1 + static_cast<unsigned>(n));
        if (radio != nullptr && radio->isChecked()) {
            port = n + 1;
            break;
        }
    }
    m_nPort = static_cast<std::uint16_t>(port);
    theApp().writeProfileInt(interfaceSection(), platform::loadString(ids::kIdsValuePort), port);
    // When the controls cannot be read back, or a path is a refused network name, the dialog stays
    // open and neither the flag nor the paths are stored.
    if (!updateData(true)) return;
    for (const std::string& path : m_devicePaths) {
        if (refusedNetworkName(trimmed(path))) return;
    }
    theApp().writeProfileInt(interfaceSection(), platform::loadString(ids::kIdsValueShowErrors), m_bShowErrors ? 1 : 0);
    storeDevicePaths();
    endDialog(platform::IDOK);
}

void CKonfigSchnittStelle::storeDevicePaths() {
    // Only what differs from the built-in default is kept; an empty entry brings the
    // default back.
    const std::string section(kPortTableSection);
    for (int n = 0; n < kComCount; ++n) {
        const std::string path = trimmed(m_devicePaths[static_cast<std::size_t>(n)]);
        const std::string key = portTableKey(n + 1);
        if (path.empty() || path == platform::comm::ComPortTable::defaultFor(n + 1)) {
            if (theApp().profile().has(section, key)) (void)theApp().profile().remove(section, key);
        } else if (theApp().getProfileString(section, key, "") != path) {
            theApp().writeProfileString(section, key, path);
        }
    }
}

}  // namespace serial
