// The event display against simulated controllers: the reading sequence in both request
// forms, what the lists and combo boxes show, the confirmed commands with the re-read,
// Retry and Cancel after a failed request, and the clipboard text.
#include "functions/CEventDisplay.h"

#include <deque>
#include <mutex>

#include "functions/FunctionStatus.h"
#include "functions/testing/FunctionWindowTest.h"
#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/ListBox.h"
#include "protocol/ModelFamily.h"
#include "protocol/OpenControllerLine.h"
#include "resources/ids/EventIds.h"
#include "resources/ids/FunctionIds.h"
#include "sim/ControllerDescription.h"
#include "sim/ControllerDevice.h"
#include "sim/FrameCodec.h"

namespace functions::testing {
namespace {

using Texts = std::vector<std::string>;

// Expected trace rows from the default irlend controller, numbered 009 down to 000, where 000 is
// the trailer row with the last element position. The first read, Read Again, Retry and the
// unreadable-gate case must all reproduce these exact rows.
const Texts kTessivaTrace = {
    "009:0101",
    "008:2001 : 12.05",
    "007:3003 : 26",
    "006:2001 : --.--",
    "005:3007 : 02:11.07",
    "004:3009 : 0.03 <-> 12.05",
    "003:7001",
    "002:9101",
    "001:2002 : 3.16",
    "000:0102 : 0003 at 123456 min. Last Element Pos:3.16",
};

// An Irlend controller at id 5 whose reply to the gate value request holds no number.
class UnreadableGateController final : public sim::LineDevice {
public:
    UnreadableGateController() : inner_(*sim::parseControllerDescription("controller:5:irlend")) {}
    // A request is treated as the gate value request when its bytes contain "1235", the first
    // request the display sends. Every other request goes to the wrapped controller, so only the
    // gate value changes.
    sim::TransmissionPlan hear(std::span<const std::uint8_t> bytes) override {
        const std::string_view heard(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (heard.find("1235") == std::string_view::npos) return inner_.hear(bytes);
        // The reply keeps the normal layout: the address byte the display runs with, the echoed
        // request, status "00", then four gate characters. "ZZZZ" is not hexadecimal, so the gate
        // value cannot be read and the display takes its unreadable path.
        const std::string body =
            "\x85"
            "123500"
            "ZZZZ";
        // The frame goes out with no delay. encodeFrame adds the framing and checksum, so the line
        // accepts the reply and only its content is wrong.
        return {{std::chrono::milliseconds(0), sim::encodeFrame(std::vector<std::uint8_t>(body.begin(), body.end()))}};
    }
    // The line routes requests for id 5 here; the display's address 0x85 carries that id in its
    // low bits.
    std::optional<unsigned> answersToId() const override { return 5; }

private:
    sim::ControllerDevice inner_;
};

// Drives a modal CEventDisplay through a queue of actions, one for each time the display settles,
// and closes it when the queue runs out.
class EventDisplayTest : public FunctionWindowTest {
protected:
    EventDisplayTest() {
        // atRest is queued with step rather than called inside the status callback, so the action
        // runs after the display has finished reporting Settled.
        setFunctionListener([this](platform::Window&, FunctionStatus status) {
            if (status == FunctionStatus::Settled) step([this] { atRest(); });
        });
    }
    // Clears the listener so a late Settled status cannot reach atRest once the fixture is gone.
    ~EventDisplayTest() override { setFunctionListener({}); }

    void addDevice(const std::string& description) {
        const auto parsed = sim::parseControllerDescription(description);
        // ASSERT_TRUE here returns only from addDevice. The test still goes on, with no controller
        // on the line.
        ASSERT_TRUE(parsed) << parsed.error();
        addController(*parsed);
    }

    // Runs the display; each time it comes to rest the next action acts on it, and after
    // the last one it is closed.
    void run(std::uint8_t address, int family) {
        CEventDisplay dialog(address, family);
        // display_ is set only while doModal runs; atRest ignores any Settled status that comes
        // outside that span.
        display_ = &dialog;
        runDevices();
        dialog.doModal();
        display_ = nullptr;
    }

    void atRest() {
        // Guards against a status arriving after Escape or after the window is destroyed.
        if (display_ == nullptr || !display_->exists() || display_->isEnded()) return;
        if (!actions.empty()) {
            auto action = std::move(actions.front());
            actions.pop_front();
            action(*display_);
        }
        // This check also holds when the queue was empty from the start, so a test with no actions
        // closes the display at its first rest. Devices are stopped before Escape so nothing
        // answers during the close.
        if (actions.empty()) {
            stopDevices();
            display_->userPressEscape();
        }
    }

    static Texts listRows(const CEventDisplay& d, unsigned id) {
        Texts rows;
        for (const auto& row : d.item<platform::ListBox>(id)->items()) rows.push_back(row.text);
        return rows;
    }
    static Texts comboRows(const CEventDisplay& d, unsigned id) { return d.item<platform::ComboBox>(id)->items(); }
    // True only if all four command buttons are enabled. Tests use it to see the buttons disabled
    // while a read runs and given back afterwards.
    static bool buttonsEnabled(const CEventDisplay& d) {
        for (unsigned id :
             {ids::kIdcResetEventCounters, ids::kIdcClearTraceBuffer, ids::kIdcReadAgain, ids::kIdcCopyToClipboard}) {
            if (!d.item<platform::Button>(id)->isEnabled()) return false;
        }
        return true;
    }
    static void click(CEventDisplay& d, unsigned id) { d.item<platform::Button>(id)->userClick(); }

    // First in, first out. An action that starts a read (a click) leaves the next action for the
    // next rest.
    std::deque<std::function<void(CEventDisplay&)>> actions;

private:
    CEventDisplay* display_ = nullptr;
};

TEST_F(EventDisplayTest, TessivaReadsGateCountersTraceAndEventsAndDescribesTheLastTraceRow) {
    addDevice("controller:5:irlend");
    actions.push_back([](CEventDisplay& d) {
        EXPECT_EQ(d.itemText(ids::kIdcGateValue), "0001");
        EXPECT_EQ(listRows(d, ids::kIdcTraceBuffer), kTessivaTrace);
        EXPECT_EQ(listRows(d, ids::kIdcOperationCounters),
                  (Texts{"0001 :     123456", "0002 :       5321", "0003 :        812", "0004 :       2044",
                         "0005 :         15", "0006 :      98765"}));
        EXPECT_EQ(comboRows(d, ids::kIdcEventsDoor), (Texts{"0101 : 00012", "0102 : 00003", "0103 : 00000"}));
        EXPECT_EQ(comboRows(d, ids::kIdcEventsLift), (Texts{"0601 : 00033", "0602 : 00001"}));  // 701 left out
        EXPECT_EQ(d.item<platform::ComboBox>(ids::kIdcEventsPicker)->getCurSel(), 0);
        // Index 9 is the trailer row, the last of the ten rows, so the description shown is that
        // of trailer code 102.
        EXPECT_EQ(d.item<platform::ListBox>(ids::kIdcTraceBuffer)->getCurSel(), 9);
        // The trailer row names code 102.
        EXPECT_EQ(d.itemText(ids::kIdcEventDescription), text(ids::kIdsEventDescriptionFirst + 2));
        EXPECT_TRUE(buttonsEnabled(d));
        EXPECT_TRUE(d.item<platform::ListBox>(ids::kIdcTraceBuffer)->font()->fixedPitch);

        // Selecting in the trace list, a combo box or the counter list all refresh the same
        // description field.
        d.item<platform::ListBox>(ids::kIdcTraceBuffer)->userSelect(6);  // 7001: no description
        EXPECT_EQ(d.itemText(ids::kIdcEventDescription), text(ids::kIdsNoDescription));
        d.item<platform::ComboBox>(ids::kIdcEventsDoor)->userSelect(1);  // 102
        EXPECT_EQ(d.itemText(ids::kIdcEventDescription), text(ids::kIdsEventDescriptionFirst + 2));
        d.item<platform::ListBox>(ids::kIdcOperationCounters)->userSelect(0);  // 1
        EXPECT_EQ(d.itemText(ids::kIdcEventDescription), text(ids::kIdsEventDescriptionFirst + 147));
    });
    run(0x85, protocol::kModelTessiva);
    // Gate value (1235), operation counters (1234, read because the gate value is nonzero), trace
    // (1230), events (1232).
    EXPECT_EQ(requestsTo(0x85), (Texts{"1235", "1234", "1230", "1232"}));
}

// Pellora sends the same four reads in the same order in letter form ("@00", "@05", "@01", "@03").
// Positions come out as letter texts such as DA, MS and D2 instead of numbers.
TEST_F(EventDisplayTest, PelloraUsesTheLetterFormAndItsPositionTexts) {
    addDevice("controller:63:jostra");
    actions.push_back([](CEventDisplay& d) {
        const Texts rows = listRows(d, ids::kIdcTraceBuffer);
        ASSERT_EQ(rows.size(), 10u);
        EXPECT_EQ(rows[2], "007:3003 : DA");
        EXPECT_EQ(rows[3], "006:2001 : MS");
        EXPECT_EQ(rows[4], "005:3007 : D2:11.07");
        EXPECT_EQ(rows[5], "004:3009 : D3 <-> 12.05");
        EXPECT_EQ(comboRows(d, ids::kIdcEventsDoor)[0], "0101 : 00012");
    });
    run(0xBF, protocol::kModelPellora);
    EXPECT_EQ(requestsTo(0xBF), (Texts{"@00", "@05", "@01", "@03"}));
}

// With gate value 0 the counter request 1234 is skipped. Read Again does not ask for the gate
// value again; it reuses the zero and sends only 1230 and 1232.
TEST_F(EventDisplayTest, GateValueZeroSkipsTheOperationCountersAlsoOnReadAgain) {
    addDevice("controller:5:irlend:gate=0");
    actions.push_back([](CEventDisplay& d) {
        EXPECT_EQ(d.itemText(ids::kIdcGateValue), "0000");
        EXPECT_TRUE(listRows(d, ids::kIdcOperationCounters).empty());
        click(d, ids::kIdcReadAgain);
        // Right after the click the re-read is running, so all four buttons are disabled.
        EXPECT_FALSE(buttonsEnabled(d));
    });
    // Runs at the rest after the re-read and checks that the re-read gave the same trace.
    actions.push_back([](CEventDisplay& d) { EXPECT_EQ(listRows(d, ids::kIdcTraceBuffer), kTessivaTrace); });
    run(0x85, protocol::kModelTessiva);
    EXPECT_EQ(requestsTo(0x85), (Texts{"1235", "1230", "1232", "1230", "1232"}));
}

TEST_F(EventDisplayTest, AGateValueThatCannotBeReadIsShownAsUnreadableAndSkipsTheCounters) {
    line.add(std::make_unique<UnreadableGateController>());
    actions.push_back([](CEventDisplay& d) {
        // A gate reply without a number shows a text instead of digits, and, like zero, skips
        // 1234.
        EXPECT_EQ(d.itemText(ids::kIdcGateValue), text(ids::kIdsGateValueUnreadable));
        EXPECT_EQ(listRows(d, ids::kIdcTraceBuffer), kTessivaTrace);
    });
    run(0x85, protocol::kModelTessiva);
    EXPECT_EQ(requestsTo(0x85), (Texts{"1235", "1230", "1232"}));
}

TEST_F(EventDisplayTest, ConfirmedCommandsAreSentAndEverythingButTheGateValueIsReadAgain) {
    addDevice("controller:5:irlend");
    actions.push_back([this](CEventDisplay& d) {
        // Box answers are queued in order. The first confirmation is declined, so nothing is sent
        // for it; the second is accepted.
        shell.answerBox(platform::IDNO);
        click(d, ids::kIdcResetEventCounters);  // declined: nothing sent
        shell.answerBox(platform::IDYES);
        click(d, ids::kIdcResetEventCounters);
    });
    actions.push_back([this](CEventDisplay& d) {
        // After reset (1233) the event counters read back as zero. The re-read skips 1235 and runs
        // 1234, 1230, 1232.
        EXPECT_EQ(comboRows(d, ids::kIdcEventsDoor), (Texts{"0101 : 00000", "0102 : 00000", "0103 : 00000"}));
        shell.answerBox(platform::IDYES);
        click(d, ids::kIdcClearTraceBuffer);
    });
    actions.push_back(
        [](CEventDisplay& d) { EXPECT_EQ(listRows(d, ids::kIdcTraceBuffer), Texts{"000:0102 : 0003 at 123456 min"}); });
    run(0x85, protocol::kModelTessiva);
    EXPECT_EQ(requestsTo(0x85),
              (Texts{"1235", "1234", "1230", "1232", "1233", "1234", "1230", "1232", "1231", "1234", "1230", "1232"}));
    const auto boxes = shell.boxes();
    // Three boxes: the declined reset, the accepted reset and the clear. Hence the clear
    // confirmation is at index 2.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, text(ids::kIdsConfirmResetEventCounters));
    EXPECT_EQ(boxes[0].caption, text(ids::kIdsConfirmCaption));
    EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(boxes[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(boxes[2].text, text(ids::kIdsConfirmClearTraceBuffer));
}

TEST_F(EventDisplayTest, RetryAfterATimeOutInTheTraceReadStartsAgainWithTheGateValue) {
    // The controller stays silent once, at the first 1230. The time-out box is answered Retry, and
    // the whole sequence restarts from 1235, so 1235 and 1234 appear twice.
    addDevice("controller:5:irlend:silent@1230#once");
    shell.answerBox(platform::IDRETRY);
    actions.push_back([](CEventDisplay& d) { EXPECT_EQ(listRows(d, ids::kIdcTraceBuffer), kTessivaTrace); });
    run(0x85, protocol::kModelTessiva);
    EXPECT_EQ(requestsTo(0x85), (Texts{"1235", "1234", "1230", "1235", "1234", "1230", "1232"}));
    ASSERT_EQ(shell.boxes().size(), 1u);
    EXPECT_EQ(shell.boxes()[0].text, text(ids::kIdsLineFailureTimeout));
    EXPECT_EQ(shell.boxes()[0].buttons, platform::MessageButtons::RetryCancel);
}

TEST_F(EventDisplayTest, CancelKeepsWhatWasReadAndGivesTheButtonsBack) {
    // The controller answers 1232 with error status 07. Cancel ends the read: the trace already
    // read stays, the event combos stay empty and the buttons return.
    addDevice("controller:5:irlend:status=07@1232");
    shell.answerBox(platform::IDCANCEL);
    actions.push_back([](CEventDisplay& d) {
        EXPECT_TRUE(buttonsEnabled(d));
        EXPECT_EQ(listRows(d, ids::kIdcTraceBuffer), kTessivaTrace);
        EXPECT_TRUE(comboRows(d, ids::kIdcEventsDoor).empty());
    });
    run(0x85, protocol::kModelTessiva);
    ASSERT_EQ(shell.boxes().size(), 1u);
    // The failure box names the controller's status.
    EXPECT_NE(shell.boxes()[0].text.find("07"), std::string::npos) << shell.boxes()[0].text;
}

TEST_F(EventDisplayTest, ClipboardHoldsEverythingUnderTheEightHeadings) {
    addDevice("controller:5:irlend");
    actions.push_back([](CEventDisplay& d) { click(d, ids::kIdcCopyToClipboard); });
    run(0x85, protocol::kModelTessiva);
    const std::string clip = shell.clipboardText();
    // Rows are joined with CRLF. Each section is its heading followed by its rows, starting with
    // Trace Buffer.
    EXPECT_EQ(clip.rfind("Trace Buffer:\r\n009:0101\r\n008:2001 : 12.05\r\n", 0), 0u) << clip;
    // The trailer row with its position ends the trace section, and the operation counter heading
    // follows at once.
    EXPECT_NE(clip.find("Last Element Pos:3.16\r\nOperation Counters:\r\n0001 :     123456\r\n"), std::string::npos);
    EXPECT_NE(clip.find("Group 1xx (Door) Event Counters:\r\n0101 : 00012\r\n0102 : 00003\r\n0103 : 00000\r\n"
                        "Group 2xx (Drive Loader) Event Counters:\r\n"),
              std::string::npos);
    EXPECT_TRUE(clip.ends_with("Group 6xx (Lift) Event Counters:\r\n0601 : 00033\r\n0602 : 00001\r\n")) << clip;
    // A depth of 0 means no wait cursor is left on after the copy.
    EXPECT_EQ(shell.waitCursorDepth(), 0);
}

TEST_F(EventDisplayTest, ClipboardOfAnEmptyDisplayIsTheHeadingsAlone) {
    // The controller never answers 1235 and the failure is cancelled, so nothing is read. The
    // clipboard then holds all eight headings with no rows.
    addDevice("controller:5:irlend:silent@1235");
    shell.answerBox(platform::IDCANCEL);
    actions.push_back([](CEventDisplay& d) { click(d, ids::kIdcCopyToClipboard); });
    run(0x85, protocol::kModelTessiva);
    EXPECT_EQ(shell.clipboardText(),
              "Trace Buffer:\r\nOperation Counters:\r\nGroup 1xx (Door) Event Counters:\r\n"
              "Group 2xx (Drive Loader) Event Counters:\r\nGroup 3xx (Mailslot) Event Counters:\r\n"
              "Group 4xx (Switch) Event Counters:\r\nGroup 5xx (Picker) Event Counters:\r\n"
              "Group 6xx (Lift) Event Counters:\r\n");
}

// What a trace window would show: every received byte in order.
class ReceivedBytes final : public protocol::TraceSink {
public:
    void AddRecord(serial::TraceRecord record) override {
        // The mutex guards bytes_ between AddRecord, called from the line, and bytes(), called by
        // the test.
        const std::lock_guard lock(mutex_);
        for (std::uint8_t byte : record.bytes()) bytes_.push_back(static_cast<char>(byte));
    }
    std::string bytes() {
        const std::lock_guard lock(mutex_);
        return bytes_;
    }

private:
    std::mutex mutex_;
    std::string bytes_;
};

TEST_F(EventDisplayTest, ItsLineFeedsTheTraceWindowWithEveryReply) {
    addDevice("controller:5:irlend");
    ReceivedBytes traced;
    // The trace window is set before run and cleared after, so the line never holds a pointer to
    // traced once the test leaves.
    protocol::setTraceWindow(&traced);
    run(0x85, protocol::kModelTessiva);
    protocol::setTraceWindow(nullptr);
    const std::string received = traced.bytes();
    // Address byte, echoed request, status "00" and gate value "0001". It must open the received
    // bytes because the gate value is the first request.
    const std::string gateReply = std::string("\x85") + "1235" + "00" + "0001";
    EXPECT_EQ(received.rfind(gateReply, 0), 0u) << received.size();  // the gate value's reply first
    // The other replies are matched only by address, echoed request and status "00", in any
    // position.
    for (const char* reply : {"\x85"
                              "123400",
                              "\x85"
                              "123000",
                              "\x85"
                              "123200"}) {
        EXPECT_NE(received.find(reply), std::string::npos) << reply;
    }
}

}  // namespace
}  // namespace functions::testing
