#pragma once
// A dialog built from a template of the resource module: modal (doModal runs a nested
// loop until endDialog) or modeless (create). Enter presses the default button, Escape
// and the close box send IDCANCEL.

#include <memory>
#include <optional>
#include <vector>

#include "Control.h"
#include "ResourceFormat.h"
#include "Window.h"

namespace platform {

class DataExchange;

class Dialog : public Window {
public:
    // `parent` is the owner of a modal dialog (the main window when 0) or the parent of a
    // modeless one.
    explicit Dialog(unsigned templateId, Handle parent = 0);
    const char* kind() const override { return "dialog"; }

    int doModal();
    // Modeless: creates the dialog and its controls; shown when `visible`.
    bool create(Handle parent = 0, bool visible = true);
    // Ends a modal loop with `result`; a modeless dialog is hidden (its owner destroys it).
    void endDialog(int result);

    bool isModal() const { return modal_; }
    bool isEnded() const { return ended_; }
    unsigned templateId() const { return templateId_; }
    const ResDialog* dialogTemplate() const { return template_; }

    // Moves values between members and controls: false when a value was rejected (the
    // validation message has been shown).
    bool updateData(bool saveAndValidate = true);

    Control* control(unsigned id) const;
    template <class T>
    T* item(unsigned id) const {
        return dynamic_cast<T*>(control(id));
    }
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    void setItemText(unsigned id, const std::string& text);
    std::string itemText(unsigned id) const;
    void enableItem(unsigned id, bool enabled);
    Control* defaultButton() const;

    // Keyboard of a dialog: Enter presses the default button, Escape is Cancel; the Up and
    // Down arrows go to the dialog with the control that has the focus (0: none).
    void userPressEnter();
    void userPressEscape();
    void userPressArrow(Handle focused, bool up);

protected:
    // Runs after the controls exist; the default exchanges members into controls.
    virtual bool onInitDialog();
    virtual void doDataExchange(DataExchange&) {}
    virtual void onOK();
    virtual void onCancel();
    // Up or Down pressed while `focused` has the focus; nothing by default.
    virtual void onArrowKey(Handle /*focused*/, bool /*up*/) {}

    bool onCommand(unsigned id, std::uint16_t code, Handle control) override;
    void onClose() override;

private:
    bool build(const WindowParams& params);

    unsigned templateId_;
    Handle parentHandle_;
    const ResDialog* template_ = nullptr;
    std::vector<std::unique_ptr<Control>> controls_;
    bool modal_ = false;
    bool ended_ = false;
    int result_ = 0;
};

}  // namespace platform
