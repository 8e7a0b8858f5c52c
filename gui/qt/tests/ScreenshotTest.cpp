// Renders every dialog template of the language module and the main frame to PNG files in
// the build folder, and checks that each has its size and shows something.
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QSet>
#include <QToolBar>

#include "resources/ids/AutodetectIds.h"
#include "resources/ids/EventIds.h"
#include "resources/ids/ReferenceIds.h"
#include "resources/ids/SelfTestIds.h"
#include "resources/ids/SerialIds.h"
#include "resources/ids/ShellIds.h"
#include "QtAppTest.h"
#include "TestFrame.h"
#include "platform/Dialog.h"
#include "platform/ProgressBar.h"

namespace platform::qt::testing {
namespace {

// Each test starts with the language module loaded and the screenshot folder present.
class ScreenshotTest : public QtAppTest {
protected:
    void SetUp() override {
        loadResources(TOSQUEL_MODULE);
        QDir().mkpath(SCREENSHOT_DIR);
    }
    // For example, "frame" becomes SCREENSHOT_DIR/frame.png.
    static QString path(const QString& name) { return QStringLiteral(SCREENSHOT_DIR "/") + name + ".png"; }
};

// Share of pixels that differ from the most common colour, and the number of colours.
struct Content {
    double marked = 0;
    int colours = 0;
};

// Counts each exact pixel value. marked is the fraction of pixels that are not the most frequent
// value; for a 100×100 image with 9000 background pixels it is 0.1. colours is the number of
// distinct values.
Content contentOf(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    }
    int most = 0;
    for (int n : counts) most = std::max(most, n);
    const double all = static_cast<double>(image.width()) * image.height();
    // A zero-sized image gives marked 0 instead of dividing by zero.
    return {all > 0 ? (all - most) / all : 0, static_cast<int>(counts.size())};
}

TEST_F(ScreenshotTest, EveryDialogTemplateRendersAtItsSizeWithContent) {
    const unsigned templates[] = {ids::kIddAbout,
                                  ids::kIddInterface,
                                  ids::kIddTransferProgress,
                                  ids::kIddReferencePellora,
                                  ids::kIddEventDisplay,
                                  ids::kIddParameters,
                                  ids::kIddSelfTest,
                                  ids::kIddReferenceTessiva,
                                  ids::kIddAutodetect,
                                  ids::kIddReferenceVarnis,
                                  ids::kIddWait};
    for (unsigned id : templates) {
        SCOPED_TRACE(id);
        Dialog dialog(id);
        ASSERT_TRUE(dialog.create(0, true));
        // Texts the program fills in, so the pictures show them.
        if (id == ids::kIddWait)
            dialog.setItemText(ids::kIdcWaitText, "The controller prepares itself for the download. Please wait.");
        // Range 0..16 at position 5, so the progress bar appears partly filled rather than empty
        // or full.
        if (id == ids::kIddAutodetect) {
            dialog.setItemText(ids::kIdcScanStatus, "Asking device 5 of 16 on COM1...");
            dialog.item<ProgressBar>(ids::kIdcScanProgress)->setRange(0, 16);
            dialog.item<ProgressBar>(ids::kIdcScanProgress)->setPosition(5);
        }
        QDialog* widget = widgetOf<QDialog>(dialog);
        ASSERT_TRUE(waitUntil([&] { return widget->isVisible(); }));
        const QImage image = widget->grab().toImage();
        ASSERT_TRUE(image.save(path(QStringLiteral("dialog-%1").arg(id))));

        const ResDialog* resource = dialog.dialogTemplate();
        const DialogUnits& units = backend.dialogUnits();
        // The expected pixel size is the template's cx and cy converted through the backend's
        // dialog units.
        EXPECT_EQ(image.size(), QSize(units.x(resource->cx), units.y(resource->cy)));
        const Content content = contentOf(image);
        // More than 1% non-background pixels and more than 8 colours are required, so a blank or
        // flat dialog fails.
        EXPECT_GT(content.marked, 0.01);
        EXPECT_GT(content.colours, 8);
        // Each dialog is destroyed before the next template is created.
        dialog.destroyWindow();
    }
}

TEST_F(ScreenshotTest, MainFrameShowsMenuToolBarImagesAndStatusBar) {
    TestFrame frame;
    ASSERT_TRUE(frame.create("MainMenu", kMainToolBar));
    auto* main = widgetOf<QMainWindow>(frame);
    ASSERT_TRUE(waitUntil([&] { return main->isVisible(); }));
    const QImage image = main->grab().toImage();
    ASSERT_TRUE(image.save(path("frame")));
    EXPECT_EQ(image.size(), QSize(390, 320));
    EXPECT_GT(contentOf(image).marked, 0.05);
    // The client area shows the background pattern.
    const QImage pattern = main->centralWidget()->grab().toImage();
    QSet<QRgb> patternColours;
    // Reads the top-left 8×8 pixels of the central widget. The mask drops alpha so only RGB is
    // compared, and the set must be exactly these three greys.
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) patternColours.insert(pattern.pixel(x, y) & 0xFFFFFFu);
    }
    EXPECT_EQ(patternColours, (QSet<QRgb>{0xC8C8C8u, 0xBCBCBCu, 0xD4D4D4u}));

    auto* bar = main->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    const auto actions = bar->actions();
    ASSERT_EQ(actions.size(), 12);
    QSet<qint64> images;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        // Index 10 is the 0 entry of kMainToolBar, which becomes a separator and has no icon.
        if (i == 10) {
            EXPECT_TRUE(actions[i]->isSeparator());
            continue;
        }
        const QImage icon = actions[i]->icon().pixmap(QSize(16, 15)).toImage();
        EXPECT_EQ(icon.size(), QSize(16, 15)) << i;
        EXPECT_GT(contentOf(icon).colours, 1) << i;
        // The key is a hash of the icon's pixel bytes; an image with cacheKey 0 counts as -1.
        // Eleven distinct keys means no two of the eleven buttons share an image.
        images.insert(icon.cacheKey() == 0
                          ? -1
                          : static_cast<qint64>(qHashBits(icon.constBits(), static_cast<size_t>(icon.sizeInBytes()))));
    }
    EXPECT_EQ(images.size(), 11);  // every button its own image
    const QImage toolbar = bar->grab().toImage();
    ASSERT_TRUE(toolbar.save(path("toolbar")));
    frame.destroyWindow();
}

}  // namespace
}  // namespace platform::qt::testing
