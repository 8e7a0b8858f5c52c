/*
 * Drives an owner-drawn list box from a Qt scroll area, looking the list up by handle on each use
 * so nothing happens once it is gone. The vertical bar and the list's top index follow each other,
 * and painting goes to the list's paintRows. Clicks and keys pass through rowAt and select, which
 * scrolls the row into view before userSelect.
 */
#include "OwnerDrawnList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "QtDrawContext.h"
#include "platform/Application.h"
#include "platform/ListBox.h"

namespace platform::qt {
namespace {

// Null without an application, without a window of that handle, or when the window is not a
// ListBox.
ListBox* findList(Handle handle) {
    return Application::exists() ? dynamic_cast<ListBox*>(Application::current().find(handle)) : nullptr;
}

}  // namespace

OwnerDrawnList::OwnerDrawnList(Handle listHandle, QWidget* parent) : QAbstractScrollArea(parent), list_(listHandle) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // User scrolling sets the list's first row shown; updateScrollBars blocks this signal so its
    // own setValue does not write back.
    QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (ListBox* list = findList(list_)) list->setTopIndex(value);
        viewport()->update();
    });
    QObject::connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { viewport()->update(); });
}

void OwnerDrawnList::updateScrollBars() {
    ListBox* list = findList(list_);
    if (list == nullptr) return;
    const int rowHeight = std::max(1, list->rowHeight());
    const int rowsShown = std::max(1, viewport()->height() / rowHeight);
    QScrollBar* vertical = verticalScrollBar();
    const QSignalBlocker blocker(vertical);
    // Example: 10 rows of 20 pixels in a 100-pixel viewport show 5 rows, so the bar runs 0 to 5
    // with a page of 5.
    vertical->setRange(0, std::max(0, list->count() - rowsShown));
    vertical->setPageStep(rowsShown);
    vertical->setValue(list->topIndex());
    horizontalScrollBar()->setRange(0, std::max(0, list->horizontalExtent() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    viewport()->update();
}

void OwnerDrawnList::paintEvent(QPaintEvent*) {
    ListBox* list = findList(list_);
    if (list == nullptr) return;
    QPainter painter(viewport());
    painter.setFont(font());
    // Shifting the painter scrolls rows sideways; the width passed grows by the same offset so
    // rows still reach the viewport's right edge.
    painter.translate(-horizontalScrollBar()->value(), 0);
    QtDrawContext dc(painter);
    list->paintRows(dc, viewport()->width() + horizontalScrollBar()->value(), viewport()->height());
}

int OwnerDrawnList::rowAt(int y) const {
    const ListBox* list = findList(list_);
    if (list == nullptr || list->rowHeight() <= 0) return -1;
    // Example: first row 3, rows 16 pixels high, y 40 gives row 3 + 2 = 5; past the last row gives
    // -1.
    const int row = list->topIndex() + y / list->rowHeight();
    return row < list->count() ? row : -1;
}

void OwnerDrawnList::select(int row) {
    ListBox* list = findList(list_);
    if (list == nullptr || row < 0 || row >= list->count()) return;
    // Keep the row in view.
    const int rowsShown = std::max(1, viewport()->height() / std::max(1, list->rowHeight()));
    // Example: 5 rows shown from row 0, selecting row 7 makes row 3 the first, so row 7 is the
    // last shown.
    if (row < list->topIndex()) list->setTopIndex(row);
    if (row >= list->topIndex() + rowsShown) list->setTopIndex(row - rowsShown + 1);
    list->userSelect(row);
    Application::current().wakeUp();
}

void OwnerDrawnList::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) select(rowAt(event->position().toPoint().y()));
}

void OwnerDrawnList::mouseDoubleClickEvent(QMouseEvent* event) {
    const int row = rowAt(event->position().toPoint().y());
    ListBox* list = findList(list_);
    if (list != nullptr && row >= 0 && event->button() == Qt::LeftButton) {
        list->userDoubleClick(row);
        Application::current().wakeUp();
    }
}

void OwnerDrawnList::keyPressEvent(QKeyEvent* event) {
    ListBox* list = findList(list_);
    if (list == nullptr || list->count() == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // When getCurSel returns -1, Down reaches row 0 and Up clamps to 0; count is at least 1 here,
    // so the clamp range is valid.
    const int current = list->getCurSel();
    const int rowsShown = std::max(1, viewport()->height() / std::max(1, list->rowHeight()));
    int row = current;
    switch (event->key()) {
    case Qt::Key_Up: row = current - 1; break;
    case Qt::Key_Down: row = current + 1; break;
    case Qt::Key_PageUp: row = current - rowsShown; break;
    case Qt::Key_PageDown: row = current + rowsShown; break;
    case Qt::Key_Home: row = 0; break;
    case Qt::Key_End: row = list->count() - 1; break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    row = std::clamp(row, 0, list->count() - 1);
    // Only a real move selects, so Up on the first row does nothing.
    if (row != current) select(row);
}

void OwnerDrawnList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

}  // namespace platform::qt
