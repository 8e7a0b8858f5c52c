#include "DialogWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include "PaintedArea.h"
#include "WidgetMirror.h"
#include "platform/Application.h"
#include "platform/Dialog.h"

namespace platform::qt {
namespace {

Dialog* findDialog(Handle handle) {
    return Application::exists() ? dynamic_cast<Dialog*>(Application::current().find(handle)) : nullptr;
}

}  // namespace

DialogWidget::DialogWidget(Handle dialog) : QDialog(nullptr), dialog_(dialog) {}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    // A focused push button takes Enter itself; other keys that reach the dialog are its own.
    const bool noModifiers = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    Dialog* dialog = findDialog(dialog_);
    if (dialog == nullptr || !noModifiers) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: dialog->userPressEnter(); break;
    case Qt::Key_Escape: dialog->userPressEscape(); break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // An edit field passes the arrows on: the dialog decides what they step.
        const QWidget* focused = QApplication::focusWidget();
        const Handle control = focused != nullptr ? focused->property(kHandleProperty).toUInt() : 0;
        dialog->userPressArrow(control, event->key() == Qt::Key_Up);
        break;
    }
    default: QWidget::keyPressEvent(event); return;
    }
    Application::current().wakeUp();
}

void DialogWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    requestCloseFromDesktop(dialog_);
}

void DialogWidget::paintEvent(QPaintEvent*) { paintWindow(dialog_, *this); }

}  // namespace platform::qt
