/*
 * Owns the program's start-up and shut-down order. initInstance opens the resource module and
 * publishes it, runs the base set-up, creates the shared drawing objects and then the main frame.
 * exitInstance undoes these steps in reverse order. The about command is handled here rather than
 * by the frame.
 */
#include "CServiceApp.h"

#include "CAboutDlg.h"
#include "CMainFrame.h"
#include "DrawingObjects.h"
#include "platform/Debug.h"
#include "platform/Shell.h"

CServiceApp::CServiceApp(std::string moduleName) : CTarquilWinApp(ids::kAppTitle), moduleName_(std::move(moduleName)) {}

CServiceApp::~CServiceApp() {
    // The frame goes before the module whose resources it shows.
    frame_.reset();
    // Release resets the set to its defaults, so running it after exitInstance has no further
    // effect.
    app::drawingObjects().release();
}

bool CServiceApp::initInstance() {
    std::string error;
    // On failure the reason is written to `error` and only goes to the debug trace.
    m_hResourceModule = platform::ResourceModule::open(moduleName_, &error);
    if (!m_hResourceModule) {
        platform::debugTraceF("CServiceApp::InitInstance(): %s\n", error.c_str());
        platform::messageBox("Failed to load resources from Tosquel.dll", "Fatal Error", platform::MessageIcon::Error);
        return false;
    }
    // The module must be published before the drawing objects and the frame, which load their
    // bitmaps from it.
    platform::setResources(m_hResourceModule.get());

    if (!CTarquilWinApp::initInstance()) return false;
    app::drawingObjects().create();

    frame_ = std::make_unique<CMainFrame>();
    if (!frame_->Create()) {
        // A frame that failed to create is dropped, so mainFrame() returns null.
        frame_.reset();
        return false;
    }
    setMainWindow(frame_.get());
    return true;
}

int CServiceApp::exitInstance() {
    // The window is destroyed while resources and drawing objects still exist for its handlers.
    if (frame_ && frame_->exists()) frame_->destroyWindow();
    frame_.reset();
    app::drawingObjects().release();
    // The global pointer is cleared before the module closes, so nothing reads from a closed
    // module.
    platform::setResources(nullptr);
    m_hResourceModule.reset();
    return CTarquilWinApp::exitInstance();
}

bool CServiceApp::onAppCommand(unsigned id) {
    if (id == ids::kCmdAbout) {
        CAboutDlg about;
        about.doModal();
        return true;
    }
    return CTarquilWinApp::onAppCommand(id);
}

CMainFrame* CServiceApp::mainFrame() const { return frame_.get(); }
