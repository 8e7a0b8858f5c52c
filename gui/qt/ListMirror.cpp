// List boxes with text rows: the rows, the selection and the first row shown follow the
// list object; a row the user picks goes to userSelect.
#include <QListWidget>
#include <QSignalBlocker>

#include "Mirrors.h"
#include "platform/ListBox.h"

namespace platform::qt {
namespace {

class ListMirror final : public WidgetMirror {
public:
    ListMirror(ListBox& list, QWidget* parent, const DialogUnits& units) : WidgetMirror(list.handle()), units_(units) {
        list_ = new QListWidget(parent);
        list_->setUniformItemSizes(true);
        list_->setSelectionMode(list.hasStyle(kResStyleNoSel) ? QAbstractItemView::NoSelection
                                                              : QAbstractItemView::SingleSelection);
        list_->setHorizontalScrollBarPolicy(list.hasStyle(kResStyleHScroll) ? Qt::ScrollBarAsNeeded
                                                                            : Qt::ScrollBarAlwaysOff);
        QObject::connect(list_, &QListWidget::currentRowChanged, context(), [this](int row) {
            if (auto* l = model<ListBox>(); l != nullptr && row >= 0) l->userSelect(row);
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
        if (list_->currentRow() != list.getCurSel()) {
            list_->setCurrentRow(list.getCurSel());
            if (list.getCurSel() < 0) list_->clearSelection();
        }
        if (list.topIndex() != shownTop_ && list.topIndex() < list_->count()) {
            list_->scrollToItem(list_->item(list.topIndex()), QAbstractItemView::PositionAtTop);
        }
        shownTop_ = list.topIndex();
    }

private:
    const DialogUnits& units_;
    QListWidget* list_;
    int shownTop_ = 0;
};

}  // namespace

std::unique_ptr<WidgetMirror> makeListMirror(Control& control, QWidget* parent, const DialogUnits& units) {
    return std::make_unique<ListMirror>(static_cast<ListBox&>(control), parent, units);
}

}  // namespace platform::qt
