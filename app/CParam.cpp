/*
 * Edits the device text, the model name and the password reset value. The constructor loads them
 * from the profile and the reset value store, and doDataExchange moves them between members and
 * controls, refusing a reset value that protocol::isValidResetValue rejects. onOK checks the
 * device text, writes device and model in one call, then stores the reset value and closes. The
 * auto-detect button runs a modal scan that fills the members, which are then pushed back into the
 * controls.
 */
#include "CParam.h"

#include "resources/ids/ProfileIds.h"
#include "resources/ids/ShellIds.h"

#include "DeviceSettings.h"
#include "functions/CAutodetect.h"
#include "functions/PasswordResetValue.h"
#include "platform/Edit.h"
#include "protocol/ControllerRequests.h"
#include "resources/ids/FramIds.h"
#include "platform/Shell.h"
#include "platform/TextFormat.h"
#include "platform/DataExchange.h"
#include "platform/Messages.h"
#include "platform/ResourceModule.h"
#include "platform/WinApp.h"
#include "protocol/ModelFamily.h"

namespace {

// The section name is the resource module's string, loaded again on each call.
std::string section() { return platform::loadString(ids::kIdsSectionDevice); }

}  // namespace

CParam::CParam(platform::Handle parent) : platform::Dialog(ids::kIddParameters, parent) {
    platform::WinApp& app = *platform::WinApp::current();
    // A missing device text or model name falls back to the defaults the frame also uses, so both
    // sides read the same values.
    m_strDevice = app.getProfileString(section(), platform::loadString(ids::kIdsValueDeviceText), "Pavona");
    m_strModel = app.getProfileString(section(), platform::loadString(ids::kIdsValueModelName),
                                      std::string(protocol::kDefaultModelName));
    m_strResetValue = functions::passwordResetValue();
}

CParam::~CParam() = default;

void CParam::doDataExchange(platform::DataExchange& dx) {
    platform::ddxComboString(dx, ids::kIdcParamModel, m_strModel);
    platform::ddxComboString(dx, ids::kIdcParamDevice, m_strDevice);
    platform::ddxText(dx, ids::kIdcParamResetValue, m_strResetValue);
    // The value is checked only when controls are read into members, and only if no earlier
    // exchange failed, so at most one failure is reported.
    if (dx.saving() && !dx.failed() && !protocol::isValidResetValue(m_strResetValue)) {
        dx.fail(ids::kIdcParamResetValue, platform::loadString(ids::kIdsPasswordResetValueRule));
    }
}

bool CParam::onInitDialog() {
    Dialog::onInitDialog();
    // The four-character limit matches the four-digit value. If the control is absent, no limit is
    // set.
    if (auto* resetValue = item<platform::Edit>(ids::kIdcParamResetValue)) resetValue->setLimitText(4);
    return true;
}

// A device text the frame could not read right is refused, and a store that failed says
// why; the dialog stays open either way.
void CParam::onOK() {
    // If the exchange failed, the dialog stays open on the failing control.
    if (!updateData(true)) return;
    const std::string caption = platform::loadString(ids::kIdsAppCaption);
    if (!app::isDeviceText(m_strDevice)) {
        platform::messageBox(platform::formatText(platform::loadString(ids::kIdsParamDeviceInvalid), m_strDevice),
                             caption, platform::MessageIcon::Error, platform::MessageButtons::Ok, handle());
        return;
    }
    platform::WinApp& app = *platform::WinApp::current();
    // Device and model go in one call. The reset value is stored only after that call succeeds, so
    // a failed store leaves it unchanged as well.
    const auto stored =
        app.writeProfileStrings(section(), {{platform::loadString(ids::kIdsValueDeviceText), m_strDevice},
                                            {platform::loadString(ids::kIdsValueModelName), m_strModel}});
    if (!stored) {
        platform::messageBox(platform::loadString(ids::kIdsSettingsNotSaved) + "\n\n" + stored.error(), caption,
                             platform::MessageIcon::Error, platform::MessageButtons::Ok, handle());
        return;
    }
    functions::setPasswordResetValue(m_strResetValue);
    endDialog(platform::IDOK);
}

bool CParam::onCommand(unsigned id, std::uint16_t code, platform::Handle control) {
    if (id == ids::kIdcParamAutodetect && code == platform::notify::ButtonClicked) {
        // The scan starts from the member texts as last exchanged with the controls.
        CAutodetect autodetect(handle(), m_strDevice, m_strModel);
        autodetect.doModal();
        // Whatever the scan ended with, the combo boxes show the texts as they are now.
        updateData(false);
        return true;
    }
    // Every other command, OK and Cancel included, goes to the base dialog.
    return Dialog::onCommand(id, code, control);
}
