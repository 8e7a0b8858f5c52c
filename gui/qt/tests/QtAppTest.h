#pragma once
// A test fixture with the layer's application on the Qt backend (Qt's offscreen platform):
// the steady clock, the Qt shell and, when asked for, a resource module.

#include <gtest/gtest.h>

#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "gui/qt/QtBackend.h"
#include "gui/qt/QtShell.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/ResourceModule.h"
#include "platform/Window.h"

class QMessageBox;

namespace platform::qt::testing {

class QtAppTest : public ::testing::Test {
protected:
    QtAppTest();
    ~QtAppTest() override;

    void loadResources(const std::string& path);
    // Runs Qt's loop (and with it the layer's) until done() is true; false after `bound`.
    bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = std::chrono::seconds(10));
    // Lets pending work and deferred widget deletions run.
    void settle();
    // Once a message box shows (looked for every 5 ms on Qt's loop), runs `act` on it.
    static void whenBoxShows(std::function<void(QMessageBox&)> act);
    // The widget that shows a window, as a T.
    template <class T>
    T* widgetOf(const Window& window) const {
        return dynamic_cast<T*>(backend.widgetFor(window.handle()));
    }

    SteadyClock clock;
    QtBackend backend;
    QtShell shell;
    std::unique_ptr<Application> app;

private:
    std::unique_ptr<ResourceModule> module_;
};

}  // namespace platform::qt::testing
