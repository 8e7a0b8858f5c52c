// A frame's status bar: the message pane shows the status bar's first pane ("Ready" when
// it is empty); while the pointer rests on a menu item or toolbar button, the command's
// fly-by text covers it. Further panes sit at the right.
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <vector>

#include "Mirrors.h"
#include "platform/StatusBar.h"

namespace platform::qt {
namespace {

class StatusBarMirror final : public WidgetMirror {
public:
    StatusBarMirror(StatusBar& statusBar, WidgetMirror& frame) : WidgetMirror(statusBar.handle()) {
        bar_ = new QStatusBar(frame.widget());
        bar_->setSizeGripEnabled(false);
        if (auto* main = dynamic_cast<QMainWindow*>(frame.widget())) main->setStatusBar(bar_);
        setWidget(bar_);
    }

    void refresh(Window& window) override {
        auto& statusBar = static_cast<StatusBar&>(window);
        while (panes_.size() < statusBar.paneCount()) {
            auto* pane = new QLabel(bar_);
            pane->setIndent(3);
            if (panes_.empty()) {
                bar_->addWidget(pane, 1);
            } else {
                pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                bar_->addPermanentWidget(pane);
            }
            panes_.push_back(pane);
        }
        for (std::size_t i = 0; i < panes_.size(); ++i) {
            QString text = QString::fromStdString(statusBar.paneText(i));
            if (i == 0 && text.isEmpty()) text = QStringLiteral("Ready");
            panes_[i]->setText(text);
            panes_[i]->setVisible(i < statusBar.paneCount());
        }
    }

private:
    QStatusBar* bar_;
    std::vector<QLabel*> panes_;
};

}  // namespace

std::unique_ptr<WidgetMirror> makeStatusBarMirror(StatusBar& statusBar, WidgetMirror& frame) {
    return std::make_unique<StatusBarMirror>(statusBar, frame);
}

}  // namespace platform::qt
