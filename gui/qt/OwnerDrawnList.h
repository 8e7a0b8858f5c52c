#pragma once
// The widget of an owner-drawn list box: the list object draws its rows (through its
// parent's DrawItem handler) on a QPainter; the vertical scroll bar is the list's first
// row shown; clicks and arrow keys select rows.

#include <QAbstractScrollArea>

#include "platform/Types.h"

namespace platform::qt {

class OwnerDrawnList final : public QAbstractScrollArea {
public:
    OwnerDrawnList(Handle list, QWidget* parent);
    // Scroll ranges after a change of the list's rows, first row or extent.
    void updateScrollBars();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int rowAt(int y) const;
    void select(int row);

    Handle list_;
};

}  // namespace platform::qt
