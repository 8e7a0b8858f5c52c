// List boxes with text rows: the rows, the selection and the first row shown follow the
// list object; a row the user picks goes to userSelect.
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>

#include "Mirrors.h"
#include "platform/ListBox.h"

namespace platform::qt {
namespace {

// A key that moves through the rows selects the row it reaches, also when it cannot move:
// in a list whose one row is current but unselected (as Tab leaves it), Down selects it.
class KeyboardList final : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        QListWidget::keyPressEvent(event);
        const bool moves = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up || event->key() == Qt::Key_Home ||
                           event->key() == Qt::Key_End || event->key() == Qt::Key_PageDown ||
                           event->key() == Qt::Key_PageUp;
        if (moves && count() > 0 && selectedItems().isEmpty() && selectionMode() != QAbstractItemView::NoSelection) {
            setCurrentRow(std::max(currentRow(), 0));
        }
    }
};

class ListMirror final : public WidgetMirror {
public:
    ListMirror(ListBox& list, QWidget* parent, const DialogUnits& units) : WidgetMirror(list.handle()), units_(units) {
        list_ = new KeyboardList(parent);
        list_->setUniformItemSizes(true);
        list_->setSelectionMode(list.hasStyle(kResStyleNoSel) ? QAbstractItemView::NoSelection
                                                              : QAbstractItemView::SingleSelection);
        list_->setHorizontalScrollBarPolicy(list.hasStyle(kResStyleHScroll) ? Qt::ScrollBarAsNeeded
                                                                            : Qt::ScrollBarAlwaysOff);
        // The selection, not Qt's current row: a list that gets the focus by Tab makes its
        // first row current without selecting it, and that is no choice of the user's.
        QObject::connect(list_, &QListWidget::itemSelectionChanged, context(), [this] {
            ListBox* l = model<ListBox>();
            if (l == nullptr) return;
            const int row = selectedRow();
            if (row < 0) {
                // A control-click took the mark away; a list box keeps its selection.
                const QSignalBlocker blocker(list_);
                list_->setCurrentRow(l->getCurSel());
                return;
            }
            l->userSelect(row);
            inputHandled();
        });
        QObject::connect(list_, &QListWidget::itemDoubleClicked, context(), [this](QListWidgetItem* item) {
            if (auto* l = model<ListBox>()) l->userDoubleClick(list_->row(item));
            inputHandled();
        });
        setWidget(list_);
    }

    void refresh(Window& window) override {
        auto& list = static_cast<ListBox&>(window);
        placeControl(*list_, window.rect(), units_);
        const QSignalBlocker blocker(list_);
        bool same = list_->count() == list.count();
        for (int i = 0; same && i < list.count(); ++i) {
            same = list_->item(i)->text().toStdString() == list.items()[static_cast<std::size_t>(i)].text;
        }
        if (!same) {
            list_->clear();
            for (const auto& item : list.items()) list_->addItem(QString::fromStdString(item.text));
        }
        if (selectedRow() != list.getCurSel()) {
            list_->setCurrentRow(list.getCurSel());
            if (list.getCurSel() < 0) list_->clearSelection();
        }
        if (list.topIndex() != shownTop_ && list.topIndex() < list_->count()) {
            list_->scrollToItem(list_->item(list.topIndex()), QAbstractItemView::PositionAtTop);
        }
        shownTop_ = list.topIndex();
    }

private:
    int selectedRow() const {
        const QList<QListWidgetItem*> selected = list_->selectedItems();
        return selected.isEmpty() ? -1 : list_->row(selected.front());
    }

    const DialogUnits& units_;
    QListWidget* list_;
    int shownTop_ = 0;
};

}  // namespace

std::unique_ptr<WidgetMirror> makeListMirror(Control& control, QWidget* parent, const DialogUnits& units) {
    return std::make_unique<ListMirror>(static_cast<ListBox&>(control), parent, units);
}

}  // namespace platform::qt
