/*
 * Implements a list box's rows, selection and painting. Items live in items_, and selection_ and
 * top_ are indices into it that every insert and delete shifts to follow their row, clears, or
 * clamps. Changes that affect what is shown call notifyChanged(). The user actions userSelect()
 * and userDoubleClick() notify the parent only after a valid selection. Owner-drawn lists ask the
 * parent for the row height at creation and for each row's drawing at paint time.
 */
#include "ListBox.h"

#include <algorithm>
#include <cctype>

#include "Application.h"
#include "Messages.h"

namespace platform {
namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

bool ListBox::onCreate() {
    // The template text holds the initial rows separated by newlines; e.g. "a\n\nb" adds "a", ""
    // and "b", and a trailing newline adds a final empty row. An empty text adds nothing.
    for (std::size_t start = 0; !text().empty() && start <= text().size();) {
        const auto end = text().find('\n', start);
        addString(text().substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    setText({});  // the template's text held the initial rows
    if (isOwnerDrawn() && parentHandle() != 0) {
        // The parent's MeasureItem answer replaces the default height of 16 only when it is
        // positive.
        const auto height = Application::current().send(parentHandle(), msg::MeasureItem, id(), 0);
        if (height > 0) rowHeight_ = static_cast<int>(height);
    }
    return true;
}

int ListBox::addString(const std::string& text) {
    if (hasStyle(kResStyleSort)) {
        // upper_bound places a new string after equal ones, so duplicates keep their insertion
        // order; the order is case-sensitive byte order, unlike findString().
        const auto at = std::upper_bound(items_.begin(), items_.end(), text,
                                         [](const std::string& t, const Item& item) { return t < item.text; });
        return insertString(static_cast<int>(at - items_.begin()), text);
    }
    return insertString(-1, text);
}

int ListBox::insertString(int index, const std::string& text) {
    // Any index out of range, including -1, appends.
    if (index < 0 || index > count()) index = count();
    items_.insert(items_.begin() + index, Item{text, 0});
    // The selection follows its row when the insert is at or before it; e.g. selection 2 with an
    // insert at 1 becomes 3. No selection (-1) stays -1, because index is never negative here.
    if (selection_ >= index) ++selection_;
    notifyChanged();
    return index;
}

int ListBox::addItemData(std::uintptr_t data) {
    items_.push_back(Item{{}, data});
    notifyChanged();
    return count() - 1;
}

bool ListBox::deleteString(int index) {
    if (index < 0 || index >= count()) return false;
    items_.erase(items_.begin() + index);
    // Deleting the selected row clears the selection; deleting a row above it moves it up by one.
    if (selection_ == index)
        selection_ = -1;
    else if (selection_ > index)
        --selection_;
    // top_ is clamped to the last row, or to 0 once the list is empty.
    if (top_ >= count()) top_ = std::max(0, count() - 1);
    notifyChanged();
    return true;
}

void ListBox::resetContent() {
    items_.clear();
    selection_ = -1;
    top_ = 0;
    notifyChanged();
}

std::string ListBox::getText(int index) const {
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)].text : std::string();
}

std::uintptr_t ListBox::getItemData(int index) const {
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)].data : 0;
}

bool ListBox::setItemData(int index, std::uintptr_t data) {
    if (index < 0 || index >= count()) return false;
    items_[static_cast<std::size_t>(index)].data = data;
    return true;
}

bool ListBox::setCurSel(int index) {
    // -1 means no selection. notifyChanged() runs only on a real change, but true is returned
    // either way.
    if (index < -1 || index >= count()) return false;
    if (selection_ != index) {
        selection_ = index;
        notifyChanged();
    }
    return true;
}

int ListBox::findString(int start, const std::string& prefix) const {
    // The search wraps around: first from start + 1 to the end, then from 0 up to start itself.
    // E.g. with 5 rows and start 2 the order is 3, 4, 0, 1, 2; start -1 searches every row once.
    // An empty prefix matches the first row searched.
    for (int i = std::max(0, start + 1); i < count(); ++i) {
        if (startsWithNoCase(items_[static_cast<std::size_t>(i)].text, prefix)) return i;
    }
    for (int i = 0; i <= start && i < count(); ++i) {
        if (startsWithNoCase(items_[static_cast<std::size_t>(i)].text, prefix)) return i;
    }
    return -1;
}

void ListBox::setTopIndex(int index) {
    // An empty list clamps to 0.
    const int clamped = std::clamp(index, 0, std::max(0, count() - 1));
    setShown(top_, clamped);
}

void ListBox::setHorizontalExtent(int pixels) { setShown(horizontalExtent_, pixels); }

void ListBox::userSelect(int index) {
    // A disabled list or an out-of-range index notifies nothing, while choosing the already
    // selected row still sends SelChange.
    if (!isEnabled() || !setCurSel(index)) return;
    notifyParent(notify::SelChange);
}

void ListBox::userDoubleClick(int index) {
    if (!isEnabled() || !setCurSel(index)) return;
    notifyParent(notify::DoubleClick);
}

void ListBox::paintRows(DrawContext& dc, int widthPixels, int heightPixels) {
    // The count rounds up so a partly visible last row is drawn; e.g. a height of 40 with rows of
    // 16 gives 3. A row height of 0 draws nothing.
    const int rowsShown = rowHeight_ > 0 ? (heightPixels + rowHeight_ - 1) / rowHeight_ : 0;
    // Rows are at least as wide as the horizontal extent, so they span a list that scrolls
    // sideways.
    const int width = std::max(widthPixels, horizontalExtent_);
    for (int row = 0; row < rowsShown && top_ + row < count(); ++row) {
        const int index = top_ + row;
        const Rect rect{0, row * rowHeight_, width, (row + 1) * rowHeight_};
        if (isOwnerDrawn()) {
            DrawItem item;
            item.controlId = id();
            item.itemIndex = index;
            item.itemData = getItemData(index);
            item.selected = index == selection_;
            item.rect = rect;
            item.dc = &dc;
            // The DrawItem the parent receives points to a local that lasts only for this call.
            Application::current().send(parentHandle(), msg::DrawItem, id(), reinterpret_cast<LParam>(&item));
        } else {
            const bool selected = index == selection_;
            dc.fillRect(rect, selected ? rgb(0, 0, 128) : rgb(255, 255, 255));
            dc.setTextColor(selected ? rgb(255, 255, 255) : rgb(0, 0, 0));
            dc.setBackgroundOpaque(false);
            dc.setTextAlign(kAlignLeft | kAlignTop);
            dc.textOut(rect.left + 2, rect.top, getText(index));
        }
    }
}

}  // namespace platform
