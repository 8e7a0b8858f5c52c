#include "CParam.h"

#include "ResourceIds.h"
#include "functions/CAutodetect.h"
#include "platform/DataExchange.h"
#include "platform/Messages.h"
#include "platform/ResourceModule.h"
#include "platform/WinApp.h"

namespace {

std::string section() { return platform::loadString(app::kIdsSectionDevice); }

}  // namespace

CParam::CParam(platform::Handle parent) : platform::Dialog(kTemplateId, parent) {
    platform::WinApp& app = *platform::WinApp::current();
    m_strDevice = app.getProfileString(section(), platform::loadString(app::kIdsValueDeviceText), "Pavona");
    m_strModel = app.getProfileString(section(), platform::loadString(app::kIdsValueModelName), "Tessiva");
}

CParam::~CParam() = default;

void CParam::doDataExchange(platform::DataExchange& dx) {
    platform::ddxComboString(dx, kIdcModel, m_strModel);
    platform::ddxComboString(dx, kIdcDevice, m_strDevice);
}

bool CParam::onInitDialog() {
    Dialog::onInitDialog();
    return true;
}

void CParam::onOK() {
    if (!updateData(true)) return;
    platform::WinApp& app = *platform::WinApp::current();
    app.writeProfileString(section(), platform::loadString(app::kIdsValueDeviceText), m_strDevice);
    app.writeProfileString(section(), platform::loadString(app::kIdsValueModelName), m_strModel);
    endDialog(platform::IDOK);
}

bool CParam::onCommand(unsigned id, std::uint16_t code, platform::Handle control) {
    if (id == kIdcAutodetect && code == platform::notify::ButtonClicked) {
        CAutodetect autodetect(handle(), m_strDevice, m_strModel);
        autodetect.doModal();
        // Whatever the scan ended with, the combo boxes show the texts as they are now.
        updateData(false);
        return true;
    }
    return Dialog::onCommand(id, code, control);
}
