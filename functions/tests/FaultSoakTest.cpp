// A long run of every function window of the controller line against controllers that
// fail at random: no answer, a wrong checksum, noise before the reply, an error status,
// the reply in small pieces. Each failure box is answered Retry or Cancel at random. For
// each seed the window is first run once without faults, which shows what it must show;
// then round after round with faults, and every round must end by the success path
// (showing or saving exactly what the device holds) or by the Cancel path, within a
// bound of manual-clock time, with the idle flag back at 1, no message sent to a window
// that is gone, no thread left behind and no memory kept.
//
// A failure names the function and the seed; ZOLVANE_SOAK_SEED=N runs that seed alone.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "functions/CAutodetect.h"
#include "functions/CEventDisplay.h"
#include "functions/CFRAMAccess.h"
#include "functions/CReference.h"
#include "functions/CResetUIPasswords.h"
#include "functions/CSelftestDisplay.h"
#include "functions/FunctionStatus.h"
#include "functions/testing/ModelessFunctionTest.h"
#include "platform/testing/SoakRounds.h"
#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/ListBox.h"
#include "protocol/JB_V24.h"
#include "protocol/ModelFamily.h"
#include "resources/ids/AutodetectIds.h"
#include "resources/ids/EventIds.h"
#include "platform/TextFormat.h"
#include "resources/ids/FramIds.h"
#include "resources/ids/ReferenceIds.h"
#include "sim/ControllerDescription.h"
#include "sim/ControllerDevice.h"

namespace functions::testing {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<std::string>;

// A round that runs longer than this on the manual clock is stuck (the longest time-out
// is 80 s; a FRAM load of 256 blocks could meet a few dozen of 10 s).
constexpr auto kRoundClockBound = std::chrono::milliseconds(3h);
// ... or in real time, for a window that waits without letting any time pass.
constexpr auto kRoundRealBound = 60s;
// What the heap may grow from the end of the first faulty round to the end of the run:
// less than one line with its buffers and thread left behind per round.
constexpr std::size_t kHeapGrowthBound = 64 * 1024;

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

// A controller on the line that the test replaces with a fresh one for each seed.
class SoakController final : public sim::LineDevice {
public:
    explicit SoakController(unsigned id) : id_(id) {}

    void reset(const std::string& description) {
        auto config = sim::parseControllerDescription(description);
        ASSERT_TRUE(config) << config.error();
        device_ = std::make_unique<sim::ControllerDevice>(*config);
    }
    sim::ControllerState& state() { return device_->state(); }

    sim::TransmissionPlan hear(std::span<const std::uint8_t> bytes) override {
        return device_ ? device_->hear(bytes) : sim::TransmissionPlan{};
    }
    std::optional<unsigned> answersToId() const override { return id_; }

private:
    unsigned id_;
    std::unique_ptr<sim::ControllerDevice> device_;
};

enum class Function { Autodetect, Events, SelfTest, Reference, FramSave, FramLoad, FramMarker, PasswordReset };

struct SoakCase {
    const char* name;
    Function function;
    unsigned id;       // of the controller
    const char* kind;  // irlend, halvex or jostra, and options
    int family;
    int rounds;             // with faults, per seed
    unsigned faultPercent;  // requests that fail
    unsigned retryPercent;  // failure boxes answered Retry
};

void PrintTo(const SoakCase& c, std::ostream* out) { *out << c.name; }

// What the event display shows.
struct EventView {
    std::string gate;
    Texts operations;
    Texts trace;
    std::vector<Texts> groups;

    static EventView of(const CEventDisplay& d) {
        EventView view{
            d.itemText(ids::kIdcGateValue), rows(d, ids::kIdcOperationCounters), rows(d, ids::kIdcTraceBuffer), {}};
        for (unsigned group : {ids::kIdcEventsDoor, ids::kIdcEventsDriveLoader, ids::kIdcEventsMailSlot,
                               ids::kIdcEventsSwitch, ids::kIdcEventsPicker, ids::kIdcEventsLift}) {
            view.groups.push_back(d.item<platform::ComboBox>(group)->items());
        }
        return view;
    }
    static Texts rows(const CEventDisplay& d, unsigned list) {
        Texts texts;
        for (const auto& row : d.item<platform::ListBox>(list)->items()) texts.push_back(row.text);
        return texts;
    }
};

class FaultSoakTest : public ModelessFunctionTest, public ::testing::WithParamInterface<SoakCase> {
protected:
    FaultSoakTest() {
        controller_ = &line.add(std::make_unique<SoakController>(GetParam().id));
        // The auto-detection has a second controller of the other request form to find.
        if (GetParam().function == Function::Autodetect) {
            second_ = &line.add(std::make_unique<SoakController>(kSecondId));
        }
        shell.setBoxFallback([this](const platform::MessageBoxRequest& box) { return answer(box); });
        shell.setFileFallback([this](const platform::FileDialogRequest&) { return std::optional(file_.string()); });
    }
    ~FaultSoakTest() override { setFunctionListener({}); }

    void soak();

private:
    static constexpr unsigned kSecondId = 12;

    void runSeed(std::uint32_t seed);
    // One run of the window; the first of each seed without faults shows what it must show.
    void round(bool faultFree);
    void autodetectRound(bool faultFree);
    void eventsRound(bool faultFree);
    void selfTestRound(bool faultFree);
    void referenceRound(bool faultFree);
    void framSaveRound();
    void framLoadRound();
    void framMarkerRound();
    void passwordResetRound();

    // Runs a modal function dialog; `onSettled` runs each time its dialogue comes to rest.
    int runModal(platform::Dialog& dialog, const std::function<void()>& onSettled);
    // Runs a modeless function window to its end.
    void runModeless(FunctionWindow* function);
    // Ends the round as stuck once it ran too long; repeats while `running`.
    void watch(const std::shared_ptr<bool>& running);
    // Lets the steps the round left queued run out.
    void drainSteps();
    int answer(const platform::MessageBoxRequest& box);

    std::uint8_t address() const { return static_cast<std::uint8_t>(0x80 | GetParam().id); }

    SoakController* controller_ = nullptr;
    SoakController* second_ = nullptr;
    std::mt19937 choices_;
    std::filesystem::path file_;

    // Of the current round.
    bool cancelled_ = false;
    std::function<void()> afterCancel_;  // a dialog that does not settle on Cancel is closed
    Texts outcomes_;                     // boxes other than failures and confirmations
    std::chrono::milliseconds roundClockStart_{};
    std::chrono::steady_clock::time_point roundRealStart_;
    bool stuck_ = false;

    // What the fault-free round of the seed showed.
    Texts foundEntries_;
    EventView events_;
    Texts selfTestFields_;

    // Over the whole soak.
    std::size_t exchanges_ = 0;
    std::size_t failures_ = 0;
    std::size_t cancels_ = 0;
    std::size_t successes_ = 0;
};

void FaultSoakTest::soak() {
    const SoakCase& c = GetParam();
    const std::ptrdiff_t heapGrowth = platform::testing::runSoakRounds(
        *app, {.name = c.name,
               .rounds = c.rounds,
               .warmUpRound = 1,
               .heapGrowthBound = kHeapGrowthBound,
               .startSeed = [this](std::uint32_t seed) { runSeed(seed); },
               .round = [this](bool faultFree) { round(faultFree); },
               // The line for the faults of this seed.
               .afterFaultFreeRound =
                   [this, &c](std::uint32_t seed) {
                       const std::string faults =
                           ":random=" + std::to_string(seed) + "/" + std::to_string(c.faultPercent);
                       controller_->reset("controller:" + std::to_string(c.id) + ":" + c.kind + faults);
                       if (second_ != nullptr) {
                           second_->reset("controller:" + std::to_string(kSecondId) + ":jostra:random=" +
                                          std::to_string(seed + 1) + "/" + std::to_string(c.faultPercent));
                       }
                   },
               .leftBehind = [] { return protocol::Line::openLines().empty() ? "" : "the controller line"; },
               .stuck = [this] { return stuck_; }});
    if (::testing::Test::HasFailure()) return;
    std::printf("%s: %zu requests, %zu failed, %zu cancelled, %zu rounds ended in success; heap %+zd bytes\n", c.name,
                exchanges_, failures_, cancels_, successes_, heapGrowth);
}

void FaultSoakTest::runSeed(std::uint32_t seed) {
    const SoakCase& c = GetParam();
    choices_.seed(seed);
    controller_->reset("controller:" + std::to_string(c.id) + ":" + c.kind);
    if (second_ != nullptr) second_->reset("controller:" + std::to_string(kSecondId) + ":jostra");
}

void FaultSoakTest::round(bool faultFree) {
    wire.plugNew();
    cancelled_ = false;
    outcomes_.clear();
    shell.clearLog();
    roundClockStart_ = clock.now();
    roundRealStart_ = std::chrono::steady_clock::now();
    switch (GetParam().function) {
    case Function::Autodetect: autodetectRound(faultFree); break;
    case Function::Events: eventsRound(faultFree); break;
    case Function::SelfTest: selfTestRound(faultFree); break;
    case Function::Reference: referenceRound(faultFree); break;
    case Function::FramSave: framSaveRound(); break;
    case Function::FramLoad: framLoadRound(); break;
    case Function::FramMarker: framMarkerRound(); break;
    case Function::PasswordReset: passwordResetRound(); break;
    }
    afterCancel_ = {};
    drainSteps();
    if (faultFree) {
        EXPECT_FALSE(cancelled_);
        const auto boxes = shell.boxes();
        EXPECT_TRUE(std::none_of(boxes.begin(), boxes.end(), [](const platform::MessageBoxRequest& box) {
            return box.buttons == platform::MessageButtons::RetryCancel;
        })) << "a failure without faults";
    }
    exchanges_ += requests().size();
    clearRequests();
    if (!cancelled_ && !stuck_) ++successes_;
}

int FaultSoakTest::answer(const platform::MessageBoxRequest& box) {
    switch (box.buttons) {
    case platform::MessageButtons::RetryCancel:
        ++failures_;
        if (choices_() % 100 < GetParam().retryPercent) return platform::IDRETRY;
        cancelled_ = true;
        ++cancels_;
        if (afterCancel_) {
            stopDevices();
            step(afterCancel_);
        }
        return platform::IDCANCEL;
    case platform::MessageButtons::YesNo: return platform::IDYES;
    default: outcomes_.push_back(box.text); return platform::IDOK;
    }
}

int FaultSoakTest::runModal(platform::Dialog& dialog, const std::function<void()>& onSettled) {
    setFunctionListener([this, onSettled](platform::Window&, FunctionStatus status) {
        if (status != FunctionStatus::Settled) return;
        // At rest the clock stands still while the technician looks.
        stopDevices();
        step(onSettled);
    });
    runDevices();
    const auto running = std::make_shared<bool>(true);
    watch(running);
    const int result = dialog.doModal();
    *running = false;
    setFunctionListener({});
    stopDevices();
    return result;
}

void FaultSoakTest::runModeless(FunctionWindow* function) {
    const auto running = std::make_shared<bool>(true);
    watch(running);
    ASSERT_TRUE(runFunction(function, address(), GetParam().family));
    *running = false;
    ASSERT_FALSE(idleFlags().empty());
    EXPECT_EQ(idleFlags().back(), 1);
    EXPECT_EQ(std::count(idleFlags().begin(), idleFlags().end(), 0),
              std::count(idleFlags().begin(), idleFlags().end(), 1));
}

void FaultSoakTest::watch(const std::shared_ptr<bool>& running) {
    step([this, running] {
        if (!*running) return;
        if (clock.now() - roundClockStart_ > kRoundClockBound ||
            std::chrono::steady_clock::now() - roundRealStart_ > kRoundRealBound) {
            ADD_FAILURE() << "the window did not end";
            stuck_ = true;
            app->quit(1);
            return;
        }
        watch(running);
    });
}

void FaultSoakTest::drainSteps() {
    stopDevices();
    app->runModalLoop([this] { return backend.pendingSteps() == 0; });
}

// --- the rounds of each window ---

void FaultSoakTest::autodetectRound(bool faultFree) {
    std::string device = "Pavona";
    std::string model = "Tessiva";
    CAutodetect dialog(0, device, model);
    Texts entries;
    bool completed = false;
    runModal(dialog, [&] {
        completed = dialog.scanCompleted();
        for (const auto& entry : dialog.item<platform::ListBox>(ids::kIdcScanList)->items()) {
            entries.push_back(entry.text);
        }
        dialog.userPressEscape();
    });
    EXPECT_TRUE(completed);
    EXPECT_TRUE(shell.boxes().empty());
    if (faultFree) {
        EXPECT_EQ(entries.size(), 2u);
        foundEntries_ = entries;
        return;
    }
    // A controller whose answer failed is not found; one that is found is listed right.
    for (const std::string& entry : entries) {
        EXPECT_NE(std::find(foundEntries_.begin(), foundEntries_.end(), entry), foundEntries_.end()) << entry;
    }
}

void FaultSoakTest::eventsRound(bool faultFree) {
    CEventDisplay dialog(address(), GetParam().family);
    int readsLeft = faultFree ? 0 : 2;
    runModal(dialog, [&] {
        const EventView view = EventView::of(dialog);
        EXPECT_TRUE(dialog.item<platform::Button>(ids::kIdcReadAgain)->isEnabled());
        if (faultFree) {
            events_ = view;
        } else if (!cancelled_) {
            // The operation counters are read only once a gate value was.
            EXPECT_EQ(view.trace, events_.trace);
            EXPECT_EQ(view.groups, events_.groups);
            if (view.gate == events_.gate) {
                EXPECT_EQ(view.operations, events_.operations);
            }
        }
        cancelled_ = false;
        if (readsLeft-- > 0) {
            runDevices();
            dialog.item<platform::Button>(ids::kIdcReadAgain)->userClick();
        } else {
            dialog.userPressEscape();
        }
    });
    EXPECT_TRUE(outcomes_.empty());
}

void FaultSoakTest::selfTestRound(bool faultFree) {
    CSelftestDisplay dialog(address(), GetParam().family);
    afterCancel_ = [&] { dialog.userPressEscape(); };
    Texts fields;
    runModal(dialog, [&] {
        for (unsigned control : CSelftestDisplay::fieldControls()) fields.push_back(dialog.itemText(control));
        dialog.userPressEscape();
    });
    if (faultFree) {
        selfTestFields_ = fields;
    } else if (!cancelled_) {
        EXPECT_EQ(fields, selfTestFields_);
    }
    EXPECT_TRUE(outcomes_.empty());
}

void FaultSoakTest::referenceRound(bool faultFree) {
    const auto dialog = makeReferenceDialog(address(), GetParam().family);
    afterCancel_ = [&] { dialog->userPressEscape(); };
    sim::ControllerState& state = controller_->state();
    std::vector<std::int8_t> offsets;
    std::array<std::uint16_t, 3> values{};
    bool writing = false;
    const int result = runModal(*dialog, [&] {
        // The set shown is the controller's.
        const ReferenceVariant& variant = dialog->variant();
        ASSERT_EQ(variant.offsets.size(), state.offsets.size());
        for (std::size_t k = 0; k < variant.offsets.size(); ++k) {
            EXPECT_EQ(dialog->itemText(variant.offsets[k].edit), std::to_string(state.offsets[k])) << k;
        }
        for (std::size_t j = 0; j < values.size(); ++j) {
            EXPECT_EQ(dialog->itemText(variant.values[j].edit), std::to_string(state.references[j])) << j;
        }
        if (faultFree) {
            dialog->userPressEscape();
            return;
        }
        // A new set, typed in and written.
        for (std::size_t k = 0; k < variant.offsets.size(); ++k) {
            offsets.push_back(static_cast<std::int8_t>(choices_()));
            dialog->item<platform::Edit>(variant.offsets[k].edit)->userSetText(std::to_string(offsets[k]));
        }
        for (std::size_t j = 0; j < values.size(); ++j) {
            values[j] = static_cast<std::uint16_t>(choices_());
            dialog->item<platform::Edit>(variant.values[j].edit)->userSetText(std::to_string(values[j]));
        }
        writing = true;
        runDevices();
        dialog->item<platform::Button>(variant.writeButton)->userClick();
    });
    if (!writing || cancelled_) {
        EXPECT_TRUE(outcomes_.empty());
        return;
    }
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(state.offsets, offsets);
    EXPECT_EQ(state.references, values);
    EXPECT_EQ(outcomes_, Texts{text(ids::kIdsReferenceWritten) + "\n\n" + text(ids::kIdsReferenceReadBackSame)});
}

void FaultSoakTest::framSaveRound() {
    file_ = tempDir() / "saved.fram";
    std::filesystem::remove(file_);
    runModeless(new CFRAMAccess(CFRAMAccess::Mode::Save));
    if (cancelled_) {
        EXPECT_TRUE(outcomes_.empty());
        EXPECT_FALSE(std::filesystem::exists(file_));
    } else {
        EXPECT_EQ(outcomes_,
                  Texts{platform::formatText(text(ids::kIdsFramSaved),
                                             static_cast<int>(controller_->state().fram.size()), file_.string())});
        EXPECT_EQ(readFile(file_), controller_->state().fram);
    }
}

void FaultSoakTest::framLoadRound() {
    file_ = tempDir() / "image.fram";
    Bytes image(controller_->state().fram.size());
    for (std::uint8_t& byte : image) byte = static_cast<std::uint8_t>(choices_());
    {
        std::ofstream out(file_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    runModeless(new CFRAMAccess(CFRAMAccess::Mode::Load));
    // A load cancelled while its blocks went out says the FRAM is partly written; one that
    // completed says it was read back, and where its backup is.
    const std::string partly = text(ids::kIdsFramPartlyWritten).substr(0, 28);
    const std::string verified = platform::formatText(text(ids::kIdsFramWrittenVerified), "");
    if (cancelled_) {
        EXPECT_TRUE(outcomes_.empty() || (outcomes_.size() == 1 && outcomes_[0].rfind(partly, 0) == 0))
            << ::testing::PrintToString(outcomes_);
    } else {
        EXPECT_EQ(controller_->state().fram, image);
        ASSERT_EQ(outcomes_.size(), 1u);
        EXPECT_EQ(outcomes_[0].rfind(verified, 0), 0u) << outcomes_[0];
    }
}

void FaultSoakTest::framMarkerRound() {
    sim::ControllerState& state = controller_->state();
    const std::size_t markerAt = GetParam().family == protocol::kModelPellora ? 511 : 0;
    state.fram[markerAt] = 0;
    const unsigned commitsBefore = state.markerCommits;
    runModeless(new CFRAMAccess(CFRAMAccess::Mode::Marker));
    if (cancelled_) {
        EXPECT_TRUE(outcomes_.empty());
    } else {
        EXPECT_EQ(state.fram[markerAt], 0x20);
        EXPECT_GT(state.markerCommits, commitsBefore);
        EXPECT_EQ(outcomes_, Texts{text(ids::kIdsMarkerWritten)});
    }
}

void FaultSoakTest::passwordResetRound() {
    const unsigned resetsBefore = controller_->state().passwordResets;
    runModeless(new CResetUIPasswords);
    if (cancelled_) {
        EXPECT_TRUE(outcomes_.empty());
    } else {
        EXPECT_GT(controller_->state().passwordResets, resetsBefore);
        EXPECT_EQ(outcomes_, Texts{text(ids::kIdsPasswordsReset)});
    }
}

TEST_P(FaultSoakTest, EveryRoundEndsBySuccessOrCancelAndLeavesNothingBehind) { soak(); }

constexpr int kTessiva = protocol::kModelTessiva;
constexpr int kPellora = protocol::kModelPellora;
constexpr int kVarnis = protocol::kModelVarnis;

INSTANTIATE_TEST_SUITE_P(
    Functions, FaultSoakTest,
    ::testing::Values(SoakCase{"Autodetect", Function::Autodetect, 3, "halvex", kVarnis, 16, 20, 80},
                      SoakCase{"EventsTessiva", Function::Events, 5, "irlend", kTessiva, 24, 20, 80},
                      SoakCase{"EventsPellora", Function::Events, 63, "jostra", kPellora, 24, 20, 80},
                      SoakCase{"SelfTestTessiva", Function::SelfTest, 5, "irlend", kTessiva, 80, 30, 70},
                      SoakCase{"SelfTestPellora", Function::SelfTest, 12, "jostra", kPellora, 80, 30, 70},
                      SoakCase{"ReferenceTessiva", Function::Reference, 4, "irlend", kTessiva, 30, 20, 80},
                      SoakCase{"ReferenceVarnis", Function::Reference, 5, "halvex", kVarnis, 30, 20, 80},
                      SoakCase{"ReferencePellora", Function::Reference, 3, "jostra", kPellora, 30, 20, 80},
                      SoakCase{"FramSaveVarnis", Function::FramSave, 5, "halvex:fram=2048", kVarnis, 20, 30, 70},
                      SoakCase{"FramSavePellora", Function::FramSave, 12, "jostra", kPellora, 20, 30, 70},
                      SoakCase{"FramLoadVarnis", Function::FramLoad, 5, "halvex:fram=2048", kVarnis, 8, 4, 95},
                      SoakCase{"FramLoadPellora", Function::FramLoad, 12, "jostra", kPellora, 16, 10, 90},
                      SoakCase{"FramMarkerTessiva", Function::FramMarker, 5, "irlend", kTessiva, 50, 30, 70},
                      SoakCase{"FramMarkerPellora", Function::FramMarker, 12, "jostra", kPellora, 50, 30, 70},
                      SoakCase{"PasswordResetVarnis", Function::PasswordReset, 5, "halvex", kVarnis, 50, 30, 70}),
    [](const ::testing::TestParamInfo<SoakCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace functions::testing
