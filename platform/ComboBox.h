#pragma once
// A combo box: a list of strings with item data and one selection, with an edit field
// (kResComboBox) or a drop-down list only (kResDropList). Its text is the edit field's
// text, or the selected item's text for a drop-down list.

#include <cstdint>
#include <string>
#include <vector>

#include "Control.h"

namespace platform {

class ComboBox final : public Control {
public:
    explicit ComboBox(ResControlKind kind = kResComboBox, std::uint32_t style = 0) : Control(kind, style) {}

    bool hasEditField() const { return controlKind() == kResComboBox; }

    int count() const { return static_cast<int>(items_.size()); }
    int addString(const std::string& text);
    void resetContent();
    std::string getItemText(int index) const;
    std::uintptr_t getItemData(int index) const;
    bool setItemData(int index, std::uintptr_t data);
    const std::vector<std::string>& items() const { return items_; }

    int getCurSel() const { return selection_; }
    // Selects a row (its text goes to the edit field); -1 clears the selection.
    bool setCurSel(int index);
    // Selects the first row that begins with `prefix` (case-insensitive) after `start`;
    // returns its index or -1 (then the selection is unchanged).
    int selectString(int start, const std::string& prefix);

    // The user picked a row from the list: SelChange.
    void userSelect(int index);
    // The user typed into the edit field: EditChange; the selection is cleared.
    void userSetEditText(const std::string& text);

protected:
    bool onCreate() override;

private:
    std::vector<std::string> items_;
    std::vector<std::uintptr_t> data_;
    int selection_ = -1;
};

}  // namespace platform
