// A frame as a fixed-size main window: title, icon, menu with the entries' enable state,
// accelerators, and the client area painted with the frame's background pattern.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <vector>

#include "CommandTexts.h"
#include "FrameWidget.h"
#include "ImageConversion.h"
#include "Mirrors.h"
#include "Mnemonics.h"
#include "PaintedArea.h"
#include "platform/FrameWindow.h"

namespace platform::qt {
namespace {

// F1 plus up to 34 more function keys map one to one onto Qt::Key_F1 onward; for example,
// kResKeyF1+4 gives Qt::Key_F5. Codes below 0x80 pass through unchanged. Anything else gives an
// empty sequence.
QKeySequence keySequence(const ResAccel& accel) {
    int key = 0;
    if (accel.key >= kResKeyF1 && accel.key < kResKeyF1 + 35) {
        key = Qt::Key_F1 + static_cast<int>(accel.key - kResKeyF1);
    } else if (accel.key < 0x80) {
        key = static_cast<int>(accel.key);  // letters and digits are their Qt keys
    }
    if (key == 0) return {};
    int modifiers = 0;
    if ((accel.modifiers & kResAccelCtrl) != 0) modifiers |= Qt::CTRL;
    if ((accel.modifiers & kResAccelShift) != 0) modifiers |= Qt::SHIFT;
    if ((accel.modifiers & kResAccelAlt) != 0) modifiers |= Qt::ALT;
    // The key code and the modifier flags combine by OR into the single int that QKeySequence
    // takes.
    return QKeySequence(key | modifiers);
}

class FrameMirror final : public WidgetMirror {
public:
    // The painted client area is the central widget. Position and size come from the frame's
    // rectangle; an empty rectangle leaves placement to Qt.
    explicit FrameMirror(FrameWindow& frame) : WidgetMirror(frame.handle()) {
        widget_ = new FrameWidget(frame.handle());
        area_ = new PaintedArea(frame.handle(), widget_);
        widget_->setCentralWidget(area_);
        setWidget(widget_);
        const Rect& rect = frame.rect();
        if (rect.width() > 0 && rect.height() > 0) {
            widget_->move(rect.left, rect.top);
            // A frame without a sizing border keeps the size it was created with.
            if (frame.isResizable()) {
                widget_->resize(rect.width(), rect.height());
            } else {
                widget_->setFixedSize(rect.width(), rect.height());
            }
        }
    }

    // Returns the client area rather than the main window, so anything placed in it sits below the
    // menu bar.
    QWidget* childArea() const override { return area_; }
    void repaint() override { area_->update(); }

    void refresh(Window& window) override {
        auto& frame = static_cast<FrameWindow&>(window);
        widget_->setWindowTitle(QString::fromStdString(frame.text()));
        // An empty icon leaves the current window icon in place.
        if (!frame.icon().empty()) widget_->setWindowIcon(toIcon(frame.icon()));
        refreshMenu(frame);
        refreshAccelerators(frame);
        area_->update();
    }

private:
    // The menu is rebuilt only when the sequence of commands and texts changes, but enable states
    // are applied on every refresh. Entries with a null action or command 0 are skipped.
    void refreshMenu(const FrameWindow& frame) {
        const auto& entries = frame.menu();
        std::vector<std::pair<unsigned, std::string>> shape;
        for (const auto& entry : entries) shape.emplace_back(entry.command, entry.text);
        if (shape != menuShape_) buildMenu(frame);
        // Both sizes bound the loop; actions_ is indexed by menu entry, with one slot per entry.
        for (std::size_t i = 0; i < entries.size() && i < actions_.size(); ++i) {
            if (actions_[i] != nullptr && entries[i].command != 0) actions_[i]->setEnabled(entries[i].enabled);
        }
    }

    void buildMenu(const FrameWindow& frame) {
        QMenuBar* bar = widget_->menuBar();
        bar->clear();
        actions_.clear();
        menuShape_.clear();
        // Resizing open to the entry's depth closes any deeper pop-ups. For example, after a
        // pop-up at depth 0, an entry at depth 1 goes into open[0]; the next entry at depth 0
        // empties open and lands on the bar.
        std::vector<QMenu*> open;  // the pop-up menu at each depth
        for (const auto& entry : frame.menu()) {
            menuShape_.emplace_back(entry.command, entry.text);
            open.resize(entry.depth);
            QMenu* into = open.empty() ? nullptr : open.back();
            QAction* action = nullptr;
            if (entry.popup) {
                QMenu* menu = into != nullptr ? into->addMenu(caption(entry.text)) : bar->addMenu(caption(entry.text));
                open.push_back(menu);
            } else if (entry.separator) {
                // A separator at the top level is dropped; the bar itself gets no separators.
                if (into != nullptr) into->addSeparator();
            } else {
                action = into != nullptr ? into->addAction(caption(entry.text)) : bar->addAction(caption(entry.text));
                action->setStatusTip(commandTexts(entry.command, &frame).flyBy);
                const unsigned command = entry.command;
                // The command is captured by value and the frame is looked up again when the
                // action is triggered, so nothing is called if the frame can no longer be found.
                QObject::connect(action, &QAction::triggered, context(), [this, command] {
                    if (auto* f = model<FrameWindow>()) f->userCommand(command);
                    inputHandled();
                });
            }
            // A slot is pushed for every entry, null ones included, so actions_ stays parallel to
            // the menu entries.
            actions_.push_back(action);
        }
        fitMenuBar(*bar);
    }

    // A fixed frame is often narrower than its menu bar in the desktop's font: the bar
    // takes the condensed face, then smaller sizes, until every menu is in view.
    void fitMenuBar(QMenuBar& bar) const {
        // Each fit starts again from the window's own font, which undoes any earlier shrink. Only
        // a frame whose minimum size equals its maximum size is fitted.
        QFont font = widget_->font();
        bar.setFont(font);
        if (!widget_->minimumSize().isValid() || widget_->minimumSize() != widget_->maximumSize()) return;
        const int room = widget_->width();
        font.setStretch(QFont::SemiCondensed);
        // There are at most four tries: a 9-point font is tried semi-condensed at 9, then 8.5, 8
        // and 7.5 points. The size never drops below 7 points.
        for (int step = 0; step < 4 && bar.sizeHint().width() > room; ++step) {
            bar.setFont(font);
            if (bar.sizeHint().width() <= room) break;
            if (font.pointSizeF() > 7) font.setPointSizeF(font.pointSizeF() - 0.5);
        }
    }

    void refreshAccelerators(const FrameWindow& frame) {
        // The shortcuts are rebuilt only when the number of accelerators differs from the number
        // of shortcuts held.
        if (frame.accelerators().size() == shortcuts_.size()) return;
        for (QShortcut* shortcut : shortcuts_) delete shortcut;
        shortcuts_.clear();
        for (const ResAccel& accel : frame.accelerators()) {
            // An accelerator with no Qt key still gets a shortcut, with an empty sequence, which
            // keeps the two counts equal. WindowShortcut lets it fire from any widget in the frame
            // window.
            auto* shortcut = new QShortcut(keySequence(accel), widget_);
            shortcut->setContext(Qt::WindowShortcut);
            const unsigned key = accel.key;
            const unsigned modifiers = accel.modifiers;
            // The accelerator's own key and modifiers are passed on, not the Qt sequence, so the
            // frame decides what they mean.
            QObject::connect(shortcut, &QShortcut::activated, context(), [this, key, modifiers] {
                if (auto* f = model<FrameWindow>()) f->userKey(key, modifiers);
                inputHandled();
            });
            shortcuts_.push_back(shortcut);
        }
    }

    FrameWidget* widget_;
    PaintedArea* area_;
    // The command and text of each entry as last built; refreshMenu compares against this list.
    std::vector<std::pair<unsigned, std::string>> menuShape_;
    std::vector<QAction*> actions_;  // one per menu entry; null for pop-ups and separators
    std::vector<QShortcut*> shortcuts_;
};

}  // namespace

std::unique_ptr<WidgetMirror> makeFrameMirror(FrameWindow& frame) { return std::make_unique<FrameMirror>(frame); }

}  // namespace platform::qt
