// Progress on the terminal: a bar of a window is drawn in place on standard error, wiped
// before other text and when the bar goes, and never drawn when standard error is not a
// terminal.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/Console.h"
#include "cli/ProgressPrinter.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/HeadlessBackend.h"
#include "platform/ProgressBar.h"
#include "platform/ScriptedShell.h"
#include "platform/Window.h"

namespace cli {
namespace {

TEST(ConsoleTest, ProgressIsRedrawnInPlaceAndWipedBeforeText) {
    std::ostringstream out, err;
    Console console(out, err, true);
    console.showProgress("Scan", 0, 0, 15);
    console.showProgress("Scan", 0, 0, 15);  // unchanged: not drawn again
    console.showProgress("Scan", 15, 0, 15);
    console.printLine("ID 03: Halvex");
    const std::string empty = "Scan [" + std::string(30, '.') + "]   0%";
    const std::string full = "Scan [" + std::string(30, '#') + "] 100%";
    EXPECT_EQ(err.str(), "\r" + empty + "\r" + full + "\r" + std::string(full.size(), ' ') + "\r");
    EXPECT_EQ(out.str(), "ID 03: Halvex\n");
}

TEST(ConsoleTest, ProgressOutOfRangeOrOnAnEmptyRangeStaysInTheBar) {
    std::ostringstream out, err;
    Console console(out, err, true);
    console.showProgress("", 40, 0, 15);
    EXPECT_NE(err.str().find(std::string(30, '#') + "] 100%"), std::string::npos);
    console.showProgress("", -3, 5, 5);
    EXPECT_NE(err.str().find(std::string(30, '.') + "]   0%"), std::string::npos);
}

// A narrow terminal: every line drawn leaves the last column free, so nothing wraps; the
// label gives way first, then the bar, and the percentage stays.
TEST(ConsoleTest, ProgressFitsTheTerminalsWidth) {
    const std::string label = "Automatic detection of the jukebox controllers";
    for (const int columns : {80, 40, 24, 12, 5}) {
        SCOPED_TRACE(columns);
        std::ostringstream out, err;
        Console console(out, err, true, [columns] { return columns; });
        for (const int position : {0, 7, 15}) console.showProgress(label, position, 0, 15);
        std::istringstream drawn(err.str());
        std::string line;
        std::getline(drawn, line, '\r');  // before the first carriage return: nothing
        int lines = 0;
        while (std::getline(drawn, line, '\r')) {
            ++lines;
            EXPECT_LT(static_cast<int>(line.size()), columns) << line;
            EXPECT_NE(line.find(lines == 3 ? "100%" : "%"), std::string::npos) << line;
        }
        EXPECT_EQ(lines, 3);
    }
}

TEST(ConsoleTest, NothingIsDrawnWhenStandardErrorIsNoTerminal) {
    std::ostringstream out, err;
    Console console(out, err, false);
    console.showProgress("Scan", 5, 0, 15);
    console.endProgress();
    console.printError("done");
    EXPECT_EQ(err.str(), "done\n");
}

// A headless application whose backend is the progress printer.
class ProgressPrinterTest : public ::testing::Test {
protected:
    static platform::WindowParams params(const std::string& text, platform::Handle parent, bool visible) {
        platform::WindowParams p;
        p.text = text;
        p.parent = parent;
        p.visible = visible;
        return p;
    }

    std::ostringstream out, err;
    Console console{out, err, true};
    platform::ManualClock clock;
    platform::HeadlessBackend inner;
    ProgressPrinter printer{inner, console};
    platform::ScriptedShell shell;
    platform::Application app{clock, printer, shell};
};

TEST_F(ProgressPrinterTest, BarOfAWindowIsDrawnWithItsCaptionAndWipedWhenItGoes) {
    platform::Window dialog;
    ASSERT_TRUE(dialog.createWindow(params("Auto-detection", 0, true)));
    platform::ProgressBar bar;
    ASSERT_TRUE(bar.createWindow(params("", dialog.handle(), true)));
    bar.setRange(0, 15);
    bar.setPosition(3);
    dialog.setText("Auto-detection (changed)");  // not a bar: nothing drawn for it
    const std::string drawn = "Auto-detection [" + std::string(6, '#') + std::string(24, '.') + "]  20%";
    EXPECT_NE(err.str().find("\r" + drawn), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("changed"), std::string::npos);

    dialog.destroyWindow();
    std::string wiped = "\r";
    wiped.append(drawn.size(), ' ').append("\r");
    EXPECT_TRUE(err.str().ends_with(wiped)) << err.str();
}

TEST_F(ProgressPrinterTest, HiddenBarIsNotDrawn) {
    platform::ProgressBar bar;
    ASSERT_TRUE(bar.createWindow(params("", 0, false)));
    bar.setPosition(50);
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace cli
