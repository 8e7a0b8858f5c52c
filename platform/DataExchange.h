#pragma once
// Data exchange between a dialog's members and its controls. Loading shows the members;
// saving reads the controls, validates numbers and, on a bad entry, shows the validation
// message, marks the exchange failed and skips the rest.

#include <cstdint>
#include <limits>
#include <string>

namespace platform {

class Dialog;

class DataExchange {
public:
    DataExchange(Dialog& dialog, bool saveAndValidate) : dialog_(dialog), saving_(saveAndValidate) {}
    Dialog& dialog() const { return dialog_; }
    bool saving() const { return saving_; }
    bool failed() const { return failed_; }
    unsigned failedControl() const { return failedControl_; }
    // Shows `message` as the validation message box and marks the exchange failed.
    void fail(unsigned controlId, const std::string& message);

private:
    Dialog& dialog_;
    bool saving_;
    bool failed_ = false;
    unsigned failedControl_ = 0;
};

void ddxText(DataExchange& dx, unsigned id, std::string& value);

// Numbers as decimal text. Saving accepts blanks around an optional sign and digits;
// anything else, or a value outside the member's type, shows the validation message.
void ddxNumber(DataExchange& dx, unsigned id, long long& value, long long minimum, long long maximum);

template <class T>
void ddxText(DataExchange& dx, unsigned id,
             T& value) requires(std::numeric_limits<T>::is_integer && !std::is_same_v<T, bool> &&
                                static_cast<unsigned long long>(std::numeric_limits<T>::max()) <=
                                    static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
    long long wide = static_cast<long long>(value);
    ddxNumber(dx, id, wide, static_cast<long long>(std::numeric_limits<T>::min()),
              static_cast<long long>(std::numeric_limits<T>::max()));
    if (dx.saving() && !dx.failed()) value = static_cast<T>(wide);
}

// Check box: 0 unchecked, 1 checked.
void ddxCheck(DataExchange& dx, unsigned id, int& value);
// Radio group beginning with control `firstId`: the index of the checked button, -1 none.
void ddxRadio(DataExchange& dx, unsigned firstId, int& value);
// Combo box: loading selects the first item that begins with the text, or puts the text in
// the edit field when none does; saving takes the edit field, or the selected item.
void ddxComboString(DataExchange& dx, unsigned id, std::string& value);
// Combo box selection index.
void ddxComboIndex(DataExchange& dx, unsigned id, int& value);
// List box: loading selects the first row that begins with the text (an empty text leaves
// the selection as it is); saving takes the selected row's text (empty without a selection).
void ddxListString(DataExchange& dx, unsigned id, std::string& value);

}  // namespace platform
