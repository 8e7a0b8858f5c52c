/*
 * Takes the text of the control just before the field in the dialog's control list, if that
 * control is static text, and strips every '&' and any trailing ':' and spaces.
 */
#include "DialogLabels.h"

#include "Dialog.h"

namespace platform {

std::string labelOf(const Dialog& dialog, unsigned controlId) {
    std::string label;
    for (const auto& control : dialog.controls()) {
        if (control->id() == controlId) break;
        // Reset by every control that is not static text, so a label counts only when it directly
        // precedes the field.
        label = control->controlKind() == kResStatic ? control->text() : std::string();
    }
    std::string shown;
    for (char c : label) {
        if (c != '&') shown += c;
    }
    while (!shown.empty() && (shown.back() == ':' || shown.back() == ' ')) shown.pop_back();
    return shown;
}

}  // namespace platform
