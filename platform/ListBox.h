#pragma once
// A list box: rows of text with item data, one selection, an optional horizontal extent,
// and optionally owner-drawn rows of a fixed height that the parent draws.

#include <cstdint>
#include <string>
#include <vector>

#include "Control.h"

namespace platform {

class ListBox final : public Control {
public:
    explicit ListBox(std::uint32_t style = 0) : Control(kResListBox, style) {}

    struct Item {
        std::string text;
        std::uintptr_t data = 0;
    };

    int count() const { return static_cast<int>(items_.size()); }
    // Adds at the end (or in order, for a sorted list); returns the index.
    int addString(const std::string& text);
    int insertString(int index, const std::string& text);  // -1 appends
    // Owner-drawn lists without strings keep only item data.
    int addItemData(std::uintptr_t data);
    bool deleteString(int index);
    void resetContent();
    std::string getText(int index) const;
    std::uintptr_t getItemData(int index) const;
    bool setItemData(int index, std::uintptr_t data);
    const std::vector<Item>& items() const { return items_; }

    int getCurSel() const { return selection_; }
    // -1 clears the selection. Returns false for an index out of range.
    bool setCurSel(int index);
    // The first row that begins with `prefix` (case-insensitive), from `start` + 1 on; -1 if none.
    int findString(int start, const std::string& prefix) const;

    int topIndex() const { return top_; }
    void setTopIndex(int index);
    int horizontalExtent() const { return horizontalExtent_; }
    void setHorizontalExtent(int pixels);
    bool isOwnerDrawn() const { return hasStyle(kResStyleOwnerDraw); }
    // Fixed row height of an owner-drawn list, asked from the parent at creation.
    int rowHeight() const { return rowHeight_; }

    // The user selected a row: SelChange to the parent.
    void userSelect(int index);
    void userDoubleClick(int index);

    // Draws the visible rows of a list `heightPixels` high: owner-drawn rows through the
    // parent's DrawItem handler, plain rows as text.
    void paintRows(DrawContext& dc, int widthPixels, int heightPixels);

protected:
    bool onCreate() override;

private:
    std::vector<Item> items_;
    int selection_ = -1;
    int top_ = 0;
    int horizontalExtent_ = 0;
    int rowHeight_ = 16;
};

}  // namespace platform
