#pragma once
// Factories of the widget mirrors, one per kind of window.

#include <memory>

#include "DialogUnits.h"
#include "WidgetMirror.h"

class QWidget;

namespace platform {
class Control;
class Dialog;
class FrameWindow;
class StatusBar;
class ToolBar;
}  // namespace platform

namespace platform::qt {

// Top-level windows.
std::unique_ptr<WidgetMirror> makeFrameMirror(FrameWindow& frame);
std::unique_ptr<WidgetMirror> makeDialogMirror(Dialog& dialog, const DialogUnits& units);
std::unique_ptr<WidgetMirror> makeWindowMirror(Window& window, QWidget* parent);

// Control bars of a frame.
std::unique_ptr<WidgetMirror> makeToolBarMirror(ToolBar& toolBar, WidgetMirror& frame);
std::unique_ptr<WidgetMirror> makeStatusBarMirror(StatusBar& statusBar, WidgetMirror& frame);

// Controls, inside `parent`, by kind.
std::unique_ptr<WidgetMirror> makeControlMirror(Control& control, QWidget* parent, const DialogUnits& units);
std::unique_ptr<WidgetMirror> makeStaticMirror(Control& control, QWidget* parent, const DialogUnits& units);
std::unique_ptr<WidgetMirror> makeEditMirror(Control& control, QWidget* parent, const DialogUnits& units);
std::unique_ptr<WidgetMirror> makeButtonMirror(Control& control, QWidget* parent, const DialogUnits& units);
std::unique_ptr<WidgetMirror> makeListMirror(Control& control, QWidget* parent, const DialogUnits& units);
std::unique_ptr<WidgetMirror> makeOwnerDrawnListMirror(Control& control, QWidget* parent, const DialogUnits& units);
std::unique_ptr<WidgetMirror> makeComboMirror(Control& control, QWidget* parent, const DialogUnits& units);
std::unique_ptr<WidgetMirror> makeSpinMirror(Control& control, QWidget* parent, const DialogUnits& units);
std::unique_ptr<WidgetMirror> makeProgressMirror(Control& control, QWidget* parent, const DialogUnits& units);

}  // namespace platform::qt

namespace platform::qt {

// Places a control's widget at its template rectangle.
void placeControl(QWidget& widget, const Rect& dialogUnits, const DialogUnits& units);
// Lets the control's parent choose the control's colours before each paint (msg::ControlColor).
void followControlColors(Handle control, QWidget& widget);

}  // namespace platform::qt
