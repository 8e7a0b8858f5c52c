// A frame's toolbar: one button per command with its image from the strip, separators,
// tool tips and fly-by texts; the buttons' enable state follows the toolbar object.
#include <QAction>
#include <QMainWindow>
#include <QToolBar>
#include <vector>

#include "CommandTexts.h"
#include "ImageConversion.h"
#include "Mirrors.h"
#include "platform/FrameWindow.h"
#include "platform/ToolBar.h"

namespace platform::qt {
namespace {

// Mirrors a ToolBar as a fixed QToolBar with one action per button, separators included. Actions
// are rebuilt only when the button layout changes; each refresh otherwise only copies enable state
// and tips.
class ToolBarMirror final : public WidgetMirror {
public:
    ToolBarMirror(ToolBar& toolBar, WidgetMirror& frame) : WidgetMirror(toolBar.handle()) {
        bar_ = new QToolBar(frame.widget());
        bar_->setObjectName(QStringLiteral("toolbar"));
        bar_->setMovable(false);
        bar_->setFloatable(false);
        bar_->setIconSize(QSize(ToolBar::kImageWidth, ToolBar::kImageHeight));
        bar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // Only a QMainWindow frame docks the bar at the top; any other frame widget just holds it
        // as a child.
        if (auto* main = dynamic_cast<QMainWindow*>(frame.widget())) {
            main->addToolBar(Qt::TopToolBarArea, bar_);
        }
        setWidget(bar_);
    }

    void refresh(Window& window) override {
        auto& toolBar = static_cast<ToolBar&>(window);
        std::vector<unsigned> commands;
        for (const auto& button : toolBar.buttons()) commands.push_back(button.command);
        // Rebuilds only when the command list or the strip width changes; a button that is merely
        // enabled or disabled keeps its action.
        if (commands != commands_ || stripWidth_ != toolBar.strip().width) build(toolBar, commands);
        const auto* frame = dynamic_cast<const FrameWindow*>(toolBar.parent());
        // Bounded by both sizes, so a toolbar that gained buttons since the last build cannot
        // index past actions_.
        for (std::size_t i = 0; i < toolBar.buttons().size() && i < actions_.size(); ++i) {
            const auto& button = toolBar.buttons()[i];
            actions_[i]->setEnabled(button.enabled);
            // Separators (command 0) carry no tips.
            if (button.command == 0) continue;
            // Tips may be switched on after the buttons are set.
            const CommandTexts texts = toolBar.showsTips() ? commandTexts(button.command, frame) : CommandTexts{};
            actions_[i]->setToolTip(texts.toolTip);
            actions_[i]->setStatusTip(texts.flyBy);
        }
    }

private:
    // Separators are pushed as actions too, so actions_[i] always belongs to button i. Each lambda
    // captures that index and reports it to userClick().
    void build(const ToolBar& toolBar, const std::vector<unsigned>& commands) {
        bar_->clear();
        actions_.clear();
        commands_ = commands;
        stripWidth_ = toolBar.strip().width;
        for (std::size_t i = 0; i < toolBar.buttons().size(); ++i) {
            const auto& button = toolBar.buttons()[i];
            if (button.command == 0) {
                actions_.push_back(bar_->addSeparator());
                continue;
            }
            QAction* action = bar_->addAction(toIcon(toolBar.buttonImage(button.image)), QString());
            QObject::connect(action, &QAction::triggered, context(), [this, i] {
                if (auto* t = model<ToolBar>()) t->userClick(i);
                inputHandled();
            });
            actions_.push_back(action);
        }
    }

    QToolBar* bar_;
    std::vector<unsigned> commands_;
    // Starts at -1, so the first refresh builds for any strip width that is not -1.
    int stripWidth_ = -1;
    std::vector<QAction*> actions_;
};

}  // namespace

std::unique_ptr<WidgetMirror> makeToolBarMirror(ToolBar& toolBar, WidgetMirror& frame) {
    return std::make_unique<ToolBarMirror>(toolBar, frame);
}

}  // namespace platform::qt
