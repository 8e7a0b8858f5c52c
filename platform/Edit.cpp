/*
 * User input to an edit field is cut to the limit and reported to the parent as EditChange, unless
 * the field is read-only or disabled.
 */
#include "Edit.h"

#include "Messages.h"

namespace platform {

void Edit::setReadOnly(bool readOnly) { setShown(readOnly_, readOnly); }

void Edit::userSetText(const std::string& text) {
    if (readOnly_ || !isEnabled()) return;
    // With limit 5, "abcdefgh" becomes "abcde"; a limit of 0 keeps the whole text.
    setText(limit_ != 0 && text.size() > limit_ ? text.substr(0, limit_) : text);
    notifyParent(notify::EditChange);
}

}  // namespace platform
