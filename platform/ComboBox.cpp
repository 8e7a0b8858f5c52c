/*
 * Keeps a combo box's rows in items_ and data_, two parallel vectors that every edit keeps the
 * same length. Each model change calls notifyChanged() so the backend can redraw. The user...()
 * calls apply the change first and then send the parent its SelChange or EditChange. The creation
 * text seeds the list.
 */
#include "ComboBox.h"

#include <algorithm>
#include <cctype>

#include "Messages.h"

namespace platform {

bool ComboBox::onCreate() {
    const std::string initial = text();
    // The creation text is split at newlines into rows. "a\nb" gives "a" and "b". "a\n" gives "a"
    // and an empty row. Empty text gives no rows.
    for (std::size_t start = 0; !initial.empty() && start <= initial.size();) {
        const auto end = initial.find('\n', start);
        addString(initial.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // The text is cleared afterwards, so the row source does not stay as the edit text.
    setText({});
    return true;
}

int ComboBox::addString(const std::string& text) {
    items_.push_back(text);
    data_.push_back(0);
    notifyChanged();
    return count() - 1;
}

void ComboBox::resetContent() {
    items_.clear();
    data_.clear();
    selection_ = -1;
    if (hasEditField()) setText({});
    notifyChanged();
}

std::string ComboBox::getItemText(int index) const {
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : std::string();
}

std::uintptr_t ComboBox::getItemData(int index) const {
    return index >= 0 && index < count() ? data_[static_cast<std::size_t>(index)] : 0;
}

bool ComboBox::setItemData(int index, std::uintptr_t data) {
    if (index < 0 || index >= count()) return false;
    data_[static_cast<std::size_t>(index)] = data;
    return true;
}

bool ComboBox::setCurSel(int index) {
    if (index < -1 || index >= count()) return false;
    selection_ = index;
    // Clearing with -1 keeps the typed text in an edit field; a drop-down list's text becomes
    // empty.
    setText(index >= 0 ? items_[static_cast<std::size_t>(index)] : (hasEditField() ? text() : std::string()));
    notifyChanged();
    return true;
}

int ComboBox::selectString(int start, const std::string& prefix) {
    const auto matches = [&](const std::string& item) {
        return prefix.size() <= item.size() &&
               std::equal(prefix.begin(), prefix.end(), item.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (int n = 0; n < count(); ++n) {
        // The search starts after start and wraps around. With 4 rows and start 2, it checks 3, 0,
        // 1, 2. Any start below 0 begins at row 0, and an empty prefix matches the first row
        // checked.
        const int i = (std::max(-1, start) + 1 + n) % count();
        if (matches(items_[static_cast<std::size_t>(i)])) {
            setCurSel(i);
            return i;
        }
    }
    return -1;
}

void ComboBox::userSelect(int index) {
    // -1 is refused, so the user cannot clear the selection. An out-of-range index fails in
    // setCurSel and sends nothing.
    if (!isEnabled() || index < 0 || !setCurSel(index)) return;
    notifyParent(notify::SelChange);
}

void ComboBox::userSetEditText(const std::string& text) {
    if (!isEnabled() || !hasEditField()) return;
    // The selection is dropped without setCurSel so the typed text is kept.
    selection_ = -1;
    setText(text);
    notifyParent(notify::EditChange);
}

}  // namespace platform
