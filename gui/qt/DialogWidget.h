#pragma once
// The top-level widget of a dialog: Enter presses the default button, Escape is Cancel,
// Up and Down go to the dialog with the focused control, and the close box sends the
// close request, all decided by the dialog object.

#include <QDialog>

#include "platform/Types.h"

namespace platform::qt {

class DialogWidget final : public QDialog {
public:
    explicit DialogWidget(Handle dialog);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Handle dialog_;
};

}  // namespace platform::qt
