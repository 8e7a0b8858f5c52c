/*
 * Builds and tears down the fixture's application on the Qt backend, and lets tests run Qt's loop
 * while they wait. The constructor hands the clock, backend and shell to the Application. The
 * destructor settles pending work, drops the application, clears the resources and then flushes
 * deferred widget deletions, in that order. waitUntil and whenBoxShows both poll from QTimers, so
 * they only make progress while an event loop is running, whether their own or a modal one.
 */
#include "QtAppTest.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

namespace platform::qt::testing {

QtAppTest::QtAppTest() : backend(QApplication::font()), shell(backend) {
    app = std::make_unique<Application>(clock, backend, shell);
}

QtAppTest::~QtAppTest() {
    settle();
    app.reset();
    setResources(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QtAppTest::loadResources(const std::string& path) {
    std::string error;
    module_ = ResourceModule::open(path, &error);
    ASSERT_NE(module_, nullptr) << error;
    setResources(module_.get());
}

void QtAppTest::whenBoxShows(std::function<void(QMessageBox&)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box == nullptr || !box->isVisible()) continue;
            act(*box);
            poll->deleteLater();
            return;
        }
    });
    poll->start(5);
}

bool QtAppTest::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done() || std::chrono::steady_clock::now() > deadline) loop.quit();
    });
    check.start(2);
    // The loop is skipped when done() already holds. The final done() makes a deadline timeout
    // report false.
    if (!done()) loop.exec();
    return done();
}

void QtAppTest::settle() {
    app->wakeUp();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace platform::qt::testing
