/*
 * Builds a dialog window from its resource template and runs it. build looks up the template,
 * creates the hidden window with the template's caption and rectangle, and makes one Control per
 * template entry, leaving out entries that cannot be created. doModal disables the owner, calls
 * onInitDialog, shows the window and runs the application's modal loop until endDialog sets ended_
 * or the window disappears; it then re-enables the owner and destroys the window and its controls.
 * IDOK and IDCANCEL clicks go to onOK and onCancel; onOK ends the dialog only when
 * updateData(true) accepts every value.
 */
#include "Dialog.h"

#include "Application.h"
#include "Button.h"
#include "ComboBox.h"
#include "DataExchange.h"
#include "Debug.h"
#include "Edit.h"
#include "ListBox.h"
#include "ProgressBar.h"
#include "ResourceModule.h"
#include "ScrollBar.h"
#include "StaticText.h"

namespace platform {
namespace {

// Maps a template entry's kind to its control class; an unknown kind gives nullptr, which build
// treats as a control that cannot be created.
std::unique_ptr<Control> makeControl(const ResControl& entry) {
    const auto kind = static_cast<ResControlKind>(entry.kind);
    switch (kind) {
    case kResStatic:
    case kResGroupBox: return std::make_unique<StaticText>(kind, entry.style);
    case kResEdit: return std::make_unique<Edit>(entry.style);
    case kResPushButton:
    case kResDefButton:
    case kResRadio:
    case kResCheckBox: return std::make_unique<Button>(kind, entry.style);
    case kResListBox: return std::make_unique<ListBox>(entry.style);
    case kResComboBox:
    case kResDropList: return std::make_unique<ComboBox>(kind, entry.style);
    case kResScrollBar: return std::make_unique<ScrollBar>(entry.style);
    case kResProgress: return std::make_unique<ProgressBar>(entry.style);
    }
    return nullptr;
}

}  // namespace

Dialog::Dialog(unsigned templateId, Handle parent) : templateId_(templateId), parentHandle_(parent) {}

bool Dialog::build(const WindowParams& params) {
    ResourceModule* module = resources();
    template_ = module != nullptr ? module->dialog(templateId_) : nullptr;
    if (template_ == nullptr) {
        debugTraceF("Dialog: template %u not found\n", templateId_);
        return false;
    }
    WindowParams p = params;
    p.text = template_->caption != nullptr ? template_->caption : "";
    // The template gives position and size, and the rect stores the far corner, e.g. x 10 and cx
    // 200 give right 210.
    p.rect = {template_->x, template_->y, template_->x + template_->cx, template_->y + template_->cy};
    // Kept hidden while the controls are added; doModal or create shows it afterwards.
    p.visible = false;
    if (!createWindow(p)) return false;
    for (std::uint32_t i = 0; i < template_->controlCount; ++i) {
        const ResControl& entry = template_->controls[i];
        auto control = makeControl(entry);
        if (control == nullptr || !control->createControl(*this, entry)) {
            debugTraceF("Dialog: control %u of template %u cannot be created\n", entry.id, templateId_);
            // A control that fails is logged and left out, so control(id) returns nullptr for it
            // and setItemText or enableItem then do nothing.
            continue;
        }
        controls_.push_back(std::move(control));
    }
    return true;
}

int Dialog::doModal() {
    Application& app = Application::current();
    modal_ = true;
    ended_ = false;
    // Stays -1 when the build fails or when the window goes away without endDialog.
    result_ = -1;
    const Handle ownerHandle = parentHandle_ != 0 ? parentHandle_ : app.mainWindow();
    WindowParams params;
    params.owner = ownerHandle;
    if (!build(params)) return -1;

    Window* owner = ownerHandle != 0 ? app.find(ownerHandle) : nullptr;
    // The owner is re-enabled at the end only if it was enabled here, so an owner that was already
    // disabled stays disabled.
    const bool ownerWasEnabled = owner != nullptr && owner->isEnabled();
    if (ownerWasEnabled) owner->enable(false);

    // onInitDialog may call endDialog itself; only a false return without that ends the dialog as
    // IDCANCEL.
    if (!onInitDialog() && !ended_) {
        // A dialog that could not initialise ends as cancelled.
        ended_ = true;
        result_ = IDCANCEL;
    }
    if (!ended_ && exists()) {
        show(true);
        const Handle self = handle();
        // The loop also stops once the window no longer exists, so a dialog destroyed elsewhere
        // cannot leave the loop running.
        app.runModalLoop([this, &app, self] { return ended_ || app.find(self) == nullptr; });
    }
    if (ownerWasEnabled) {
        // The owner is looked up again because it may have been destroyed during the loop.
        if (Window* o = app.find(ownerHandle)) o->enable(true);
    }
    destroyWindow();
    // The controls are dropped after the window, so a later doModal or create builds fresh ones.
    controls_.clear();
    modal_ = false;
    return result_;
}

bool Dialog::create(Handle parent, bool visible) {
    modal_ = false;
    ended_ = false;
    // A parent of 0 keeps the one given to the constructor.
    if (parent != 0) parentHandle_ = parent;
    WindowParams params;
    params.parent = parentHandle_;
    if (!build(params)) return false;
    onInitDialog();
    if (exists() && visible) show(true);
    return exists();
}

void Dialog::endDialog(int result) {
    result_ = result;
    ended_ = true;
    // Only a modeless dialog is hidden here; a modal one is destroyed by doModal after its loop
    // sees ended_.
    if (!modal_) show(false);
    Application::current().wakeUp();
}

bool Dialog::updateData(bool saveAndValidate) {
    DataExchange dx(*this, saveAndValidate);
    doDataExchange(dx);
    return !dx.failed();
}

Control* Dialog::control(unsigned id) const {
    for (const auto& c : controls_) {
        // Only controls whose window still exists are found; with duplicate ids the first in
        // template order wins.
        if (c->exists() && c->id() == id) return c.get();
    }
    return nullptr;
}

void Dialog::setItemText(unsigned id, const std::string& text) {
    if (Control* c = control(id)) c->setText(text);
}

std::string Dialog::itemText(unsigned id) const {
    const Control* c = control(id);
    return c != nullptr ? c->text() : std::string();
}

void Dialog::enableItem(unsigned id, bool enabled) {
    if (Control* c = control(id)) c->enable(enabled);
}

Control* Dialog::defaultButton() const {
    for (const auto& c : controls_) {
        if (c->exists() && c->controlKind() == kResDefButton) return c.get();
    }
    return nullptr;
}

void Dialog::userPressEnter() {
    Control* button = defaultButton();
    if (button == nullptr) {
        // Without a default button, Enter is sent as an IDOK click; a disabled default button
        // makes Enter do nothing.
        sendMessage(handle(), msg::Command, makeCommandParam(IDOK, notify::ButtonClicked), 0);
    } else if (button->isEnabled()) {
        // The cast holds because makeControl builds every kResDefButton entry as a Button.
        static_cast<Button*>(button)->userClick();
    }
}

void Dialog::userPressEscape() {
    sendMessage(handle(), msg::Command, makeCommandParam(IDCANCEL, notify::ButtonClicked), 0);
}

void Dialog::userPressArrow(Handle focused, bool up) { onArrowKey(focused, up); }

bool Dialog::onInitDialog() {
    // Loading does not validate, so the result of updateData is not checked.
    updateData(false);
    return true;
}

void Dialog::onOK() {
    // A rejected value keeps the dialog open; the validation message has already been shown.
    if (!updateData(true)) return;
    endDialog(IDOK);
}

void Dialog::onCancel() { endDialog(IDCANCEL); }

bool Dialog::onCommand(unsigned id, std::uint16_t code, Handle) {
    if (code != notify::ButtonClicked) return false;
    if (id == IDOK) {
        onOK();
        return true;
    }
    if (id == IDCANCEL) {
        onCancel();
        return true;
    }
    return false;
}

// Passed to windowProc as an IDCANCEL click, the same command that userPressEscape sends.
void Dialog::onClose() {
    // The close box of a dialog is Cancel.
    windowProc(msg::Command, makeCommandParam(IDCANCEL, notify::ButtonClicked), 0);
}

}  // namespace platform
