// The FRAM access against simulated controllers: the requests of each mode in both forms,
// the files written and read, the progress shown, Retry and Cancel, and the idle flag of
// the window that started it.
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <fstream>
#include <iterator>

#include "functions/CFRAMAccess.h"
#include "functions/FramBackup.h"
#include "functions/SafetySettings.h"
#include "functions/testing/ModelessFunctionTest.h"
#include "platform/comm/PortOpener.h"
#include "platform/comm/VirtualWireEnd.h"
#include "platform/Debug.h"
#include "platform/ResourceModule.h"
#include "platform/Profile.h"
#include "platform/TextFormat.h"
#include "platform/WinApp.h"
#include "protocol/JB_V24.h"
#include "resources/ids/FramIds.h"
#include "resources/ids/FunctionIds.h"
#include "resources/ids/SerialIds.h"
#include "resources/ids/ShellIds.h"
#include "sim/ControllerDescription.h"
#include "sim/ControllerDevice.h"
#include "sim/FrameCodec.h"

namespace functions::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Mode = CFRAMAccess::Mode;

// Byte i is (i * 7 + seed) & 0xFF. For seed 3 that gives 3, 10, 17, and at i = 40 it gives 283 &
// 0xFF = 27. The same call always rebuilds the same bytes, so an expected image can be made again
// at the assertion. Different seeds give images that differ from each other.
Bytes pattern(std::size_t size, unsigned seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + seed) & 0xFF);
    return bytes;
}

// Reads the whole file in binary. A file that cannot be opened yields an empty vector, which then
// fails any comparison against a real image.
Bytes readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

// A default output stream truncates, so an existing file is replaced by exactly `bytes`. The size
// is cast to the signed stream size that write takes.
void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Returns the first top-level window that is a progress dialog, or null when there is none. The
// dialog can exist while hidden, so callers check isVisible themselves.
CTransProg* progressDialog() {
    for (platform::Window* window : platform::Application::current().topLevelWindows()) {
        if (auto* progress = dynamic_cast<CTransProg*>(window)) return progress;
    }
    return nullptr;
}

// Fixture behind every test here. It starts the function with a progress sampler and answers the
// file dialog and message boxes through the shell. Its fields record what the progress dialog
// showed at each of those moments, for the assertions to read afterwards.
class FramAccessTest : public ModelessFunctionTest {
protected:
    // Passes sampleProgress as the callback that the base runner calls while the function runs.
    // The result is false when the line could not be opened and no window was made, as the last
    // test shows.
    bool runFunction(Mode mode, std::uint8_t address, int family) {
        return ModelessFunctionTest::runFunction(new CFRAMAccess(mode), address, family, [this] { sampleProgress(); });
    }

    // Runs the function on a disk that takes no file larger than `fileSizeLimit` bytes
    // (a write past it fails as on a full disk); the limit is lifted afterwards.
    bool runWithFileSizeLimit(rlim_t fileSizeLimit, Mode mode, std::uint8_t address, int family) {
        // Keeps the current limits so they can be put back. If they cannot be read, nothing is
        // changed and the caller's assertion on the result fails.
        rlimit before{};
        if (::getrlimit(RLIMIT_FSIZE, &before) != 0) return false;
        // A write past RLIMIT_FSIZE raises SIGXFSZ, which would end the test process. Ignored, the
        // write instead fails with EFBIG, whose text is the "File too large" that the tests
        // expect.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit stays, so the later setrlimit may raise
        // the soft limit back without privilege.
        rlimit small = before;
        small.rlim_cur = fileSizeLimit;
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return false;
        // The limit covers the whole process, so the image file and any backup the function writes
        // are both held to it.
        const bool created = runFunction(mode, address, family);
        ::setrlimit(RLIMIT_FSIZE, &before);
        // The handler is restored after the limit, so no oversized write can happen while SIGXFSZ
        // has its default action again.
        std::signal(SIGXFSZ, previousHandler);
        return created;
    }

    // Records each new count the progress dialog shows.
    void sampleProgress() {
        // Only a visible dialog is sampled, so counts from a hidden dialog never enter the record.
        if (const CTransProg* progress = progressDialog(); progress != nullptr && progress->isVisible()) {
            // The callback runs many times at the same count. Only a change is appended, so
            // progressCounts holds each shown count once, in order.
            if (progressCounts.empty() || progressCounts.back() != progress->byteCount()) {
                progressCounts.push_back(progress->byteCount());
            }
        }
    }

    // Answers the next file dialog with `path` and keeps what it was asked.
    void chooseFile(const std::filesystem::path& path) {
        // The lambda runs later, when the function opens its dialog and chooseFile has already
        // returned. That is why `path` is captured by value and not by reference.
        shell.answerFile([this, path](const platform::FileDialogRequest& request) -> std::optional<std::string> {
            fileRequests.push_back(request);
            // Snapshots the dialog at the moment the file is asked for. The save test uses this to
            // prove the dialog was hidden and how far the read had got.
            if (const CTransProg* progress = progressDialog()) {
                countAtFile = progress->byteCount();
                percentAtFile = progress->percentage();
                progressShownAtFile = progress->isVisible();
            }
            return path.string();
        });
    }

    // Writes `image` into the file `name` of the test's folder and answers the next file
    // dialog with it; the file's path.
    std::filesystem::path offerImage(const Bytes& image, const char* name) {
        // Each test has its own folder, so files and backups from other tests never show up in
        // directory counts.
        const auto file = tempDir() / name;
        writeFile(file, image);
        chooseFile(file);
        return file;
    }

    // Answers the next box with `answer`, noting what the progress dialog shows meanwhile.
    void answerBoxNoting(int answer) {
        // Like chooseFile, the answer is given only when the box actually appears. The dialog
        // state noted then lets a test check it was hidden under the box.
        shell.answerBox([this, answer](const platform::MessageBoxRequest&) {
            if (const CTransProg* progress = progressDialog()) {
                countAtBox = progress->byteCount();
                progressShownAtBox = progress->isVisible();
            }
            return answer;
        });
    }

    // Each file dialog request, in the order asked, with its save flag, title and flags.
    std::vector<platform::FileDialogRequest> fileRequests;
    // Distinct successive counts of the visible progress dialog, as gathered by sampleProgress.
    std::vector<std::uint32_t> progressCounts;
    // Count shown by the progress dialog when the noted box appeared. It stays 0 if there was no
    // dialog.
    std::uint32_t countAtBox = 0;
    std::uint32_t countAtFile = 0;
    // The dialog's percentage when the file was asked for. The save test checks it equals
    // countAtFile * 100 / 4096.
    std::uint32_t percentAtFile = 0;
    // Starts true so that an assertion that the dialog was hidden passes only when a dialog was
    // actually seen hidden, not when it was never there.
    bool progressShownAtFile = true;
    bool progressShownAtBox = true;
};

// --- save ---

struct SizeCase {
    // Appended after "fram=" in the simulated controller's description.
    const char* framOption;
    // Number of bytes the controller holds and the saved file must have.
    std::size_t size;
    // The second request expected on the line, after "1282".
    const char* readRequest;
};

class FramSaveSizeTest : public FramAccessTest, public ::testing::WithParamInterface<SizeCase> {};

// A save sends "1282" and then the case's read request. The file holds exactly the FRAM, and the
// idle flag goes 0 then 1 around the run.
TEST_P(FramSaveSizeTest, SizeCodeChoosesTheReadLengthAndTheFileHoldsTheWholeFram) {
    const SizeCase& c = GetParam();
    auto& device = addDevice(std::string("controller:5:halvex:fram=") + c.framOption);
    device.state().fram = pattern(c.size, 3);
    const auto file = tempDir() / "image.fram";
    chooseFile(file);

    // 0x85 is the controller address whose requests requestsTo collects below.
    ASSERT_TRUE(runFunction(Mode::Save, 0x85, protocol::kModelVarnis));

    EXPECT_EQ(requestsTo(0x85), (std::vector<std::string>{"1282", c.readRequest}));
    EXPECT_EQ(readFile(file), pattern(c.size, 3));
    // A save that worked says so, naming the file.
    EXPECT_EQ(boxTexts(), std::vector<std::string>{
                              platform::formatText(text(ids::kIdsFramSaved), static_cast<int>(c.size), file.string())});
    EXPECT_EQ(shell.boxes()[0].icon, platform::MessageIcon::Information);
    EXPECT_EQ(idleFlags(), (std::vector<int>{0, 1}));
    // The line the function opened has been closed again by the end.
    EXPECT_TRUE(protocol::Line::openLines().empty());
}

// Options "0000" lead to a 512-byte read, and both "0001" and "0002" to a 2048-byte read. The read
// request ends with that length in four digits.
INSTANTIATE_TEST_SUITE_P(SizeCodes, FramSaveSizeTest,
                         ::testing::Values(SizeCase{"0000", 512, "128000000512"},
                                           SizeCase{"0001", 2048, "128000002048"},
                                           SizeCase{"0002", 2048, "128000002048"}));

TEST_F(FramAccessTest, SaveShowsTheReadProgressAndAsksForTheFileAsTheSaveDialog) {
    addDevice("controller:5:halvex:fram=2048");
    chooseFile(tempDir() / "image.fram");
    ASSERT_TRUE(runFunction(Mode::Save, 0x85, protocol::kModelVarnis));

    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_TRUE(fileRequests[0].save);
    EXPECT_EQ(fileRequests[0].title, text(ids::kIdsFramSaveTitle));
    // A save dialog hides the read-only box, prompts before overwriting and needs an existing
    // folder.
    EXPECT_EQ(fileRequests[0].flags, platform::kHideReadOnly | platform::kOverwritePrompt | platform::kPathMustExist);
    // The reply was counted as it came in, every 256 bytes: 4096 digits behind a seven-byte
    // header; the dialog is hidden before the file is asked for.
    EXPECT_FALSE(progressShownAtFile);
    // At least one 256 step was counted before the file was asked for. The upper bound allows for
    // more than the 4096 reply digits. For example, a count of 2048 must show a 50 percent figure.
    EXPECT_GE(countAtFile, 256u);
    EXPECT_LE(countAtFile, 4096u + 12u);
    EXPECT_EQ(percentAtFile, countAtFile * 100 / 4096);
}

// The Pellora family sends its size request as "C00" and its read as "C01" followed by the length,
// in place of "1282" and "1280".
TEST_F(FramAccessTest, PelloraSaveUsesTheLetterForm) {
    auto& device = addDevice("controller:12:jostra:fram=512");
    device.state().fram = pattern(512, 9);
    const auto file = tempDir() / "pellora.fram";
    chooseFile(file);
    ASSERT_TRUE(runFunction(Mode::Save, 0x8C, protocol::kModelPellora));
    EXPECT_EQ(requestsTo(0x8C), (std::vector<std::string>{"C00", "C0100000512"}));
    EXPECT_EQ(readFile(file), pattern(512, 9));
}

TEST_F(FramAccessTest, SavingOverALongerFileLeavesExactlyTheImage) {
    auto& device = addDevice("controller:5:irlend");
    device.state().fram = pattern(512, 1);
    // The file is 3000 bytes and the save only 512, so any leftover tail would make the comparison
    // fail.
    const auto file = offerImage(Bytes(3000, 'x'), "old.fram");
    ASSERT_TRUE(runFunction(Mode::Save, 0x85, protocol::kModelTessiva));
    EXPECT_EQ(readFile(file), pattern(512, 1));
    // No temporary file is left beside it.
    for (const auto& entry : std::filesystem::directory_iterator(tempDir())) {
        // A name with ".old.fram." inside would be a side file built on the target's name. None
        // may remain after the save.
        EXPECT_EQ(entry.path().filename().string().find(".old.fram."), std::string::npos) << entry.path();
    }
}

TEST_F(FramAccessTest, AFailedWriteLeavesTheOldFileAsItWasAndSaysSo) {
    addDevice("controller:5:halvex:fram=2048");
    const auto file = tempDir() / "keep.fram";
    // The old file is 2048 bytes. It already exists before the limit is set, and the image to be
    // saved is larger than the 1000-byte limit, so writing the image must fail.
    const Bytes old = pattern(2048, 77);
    writeFile(file, old);
    chooseFile(file);
    // The disk takes no file larger than 1000 bytes while the function runs.
    const bool created = runWithFileSizeLimit(1000, Mode::Save, 0x85, protocol::kModelVarnis);

    ASSERT_TRUE(created);
    // The existing file keeps its earlier bytes even though the write failed.
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{platform::formatText(
                              text(ids::kIdsFramSaveFailed), "cannot write " + file.string() + ": File too large")});
    // Exactly two entries, so no partial or side file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tempDir()), {}), 2);  // the profile and the file
    EXPECT_EQ(idleFlags().back(), 1);
}

// Cancel in the progress dialog stops a save while the FRAM is read (pressed as soon as
// the dialog shows): nothing is asked,
// written or reported, and the line is closed.
TEST_F(FramAccessTest, CancelWhileTheFramIsReadEndsTheSaveWithoutAFile) {
    addDevice("controller:5:halvex:fram=2048");
    const auto file = tempDir() / "image.fram";
    chooseFile(file);
    // Stays false unless the callback saw the dialog visible, so the assertion below also proves
    // the dialog appeared.
    bool cancelEnabled = false;
    const bool created =
        ModelessFunctionTest::runFunction(new CFRAMAccess(Mode::Save), 0x85, protocol::kModelVarnis, [&] {
            CTransProg* progress = progressDialog();
            if (progress == nullptr || !progress->isVisible()) return;
            // Cancel must be enabled during the read, or the escape below would have nothing to
            // act on.
            cancelEnabled = progress->control(platform::IDCANCEL)->isEnabled();
            // Pressed on every call while the dialog is visible. The first press is the one that
            // counts, and later presses find the save already stopping.
            progress->userPressEscape();
        });
    ASSERT_TRUE(created);
    EXPECT_TRUE(cancelEnabled);
    EXPECT_TRUE(fileRequests.empty());
    // The path was offered but never asked for, so no file may exist there.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(shell.boxes().empty());
    EXPECT_EQ(idleFlags(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(protocol::Line::openLines().empty());
}

// One function run per test: the test wire opens once.
class FramCancelTest : public FramAccessTest, public ::testing::WithParamInterface<Mode> {};

TEST_P(FramCancelTest, ACancelledFileDialogWritesNothingAndIsNoError) {
    addDevice("controller:5:irlend");
    // An empty answer stands for a dismissed dialog. Neither mode may treat that as an error box.
    shell.answerFile(std::optional<std::string>());
    ASSERT_TRUE(runFunction(GetParam(), 0x85, protocol::kModelTessiva));
    EXPECT_TRUE(shell.boxes().empty());
    EXPECT_EQ(idleFlags(), (std::vector<int>{0, 1}));
}

// The same dismissal is checked for both modes.
INSTANTIATE_TEST_SUITE_P(SaveAndLoad, FramCancelTest, ::testing::Values(Mode::Save, Mode::Load));

// A file the FRAM access is given, and the box it gets.
struct FileCase {
    // Suffix of the test's name, taken by fileCaseName.
    const char* name;
    // Makes the file in `folder`; its path.
    std::filesystem::path (*make)(const std::filesystem::path& folder);
    // The box's text for that path.
    std::string (*box)(const std::filesystem::path& file);
};

// Gives each FileCase instance its readable name in place of an index.
std::string fileCaseName(const ::testing::TestParamInfo<FileCase>& param) { return param.param.name; }

// A FIFO in `folder`: a file that is refused at once instead of waited on.
std::filesystem::path fifoIn(const std::filesystem::path& folder) {
    // The FIFO is made inside the test's folder, so it goes away with that folder.
    const auto fifo = folder / "image.fifo";
    // EXPECT and not ASSERT, since gtest's fatal assertions need a function returning void.
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    return fifo;
}

// The language module's text `textId` naming `file` and why it cannot be read or written.
std::string fileFault(unsigned textId, const char* action, const std::filesystem::path& file,
                      const std::string& reason) {
    // Builds the "cannot <action> <path>: <reason>" part and places it into the loaded text, as
    // the function's own message does.
    return platform::formatText(platform::loadString(textId),
                                "cannot " + std::string(action) + " " + file.string() + ": " + reason);
}

// Compared verbatim with the reason the function gives for a FIFO.
constexpr const char* kFifoReason = "it is a FIFO (named pipe), not a regular file";

class FramSaveFileTest : public FramAccessTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FramSaveFileTest, ASaveThatCannotBeWrittenNamesThePathAndTheReason) {
    const FileCase& c = GetParam();
    addDevice("controller:5:irlend");
    const auto file = c.make(tempDir());
    // symlink_status does not follow links, so the check below sees the kind of the path itself. A
    // FIFO must still be a FIFO and a missing path still missing.
    const auto before = std::filesystem::symlink_status(file).type();
    chooseFile(file);
    ASSERT_TRUE(runFunction(Mode::Save, 0x85, protocol::kModelTessiva));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{c.box(file)});
    // An unwritable target is shown as an error, not as information.
    EXPECT_EQ(shell.boxes()[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FramSaveFileTest,
    ::testing::Values(FileCase{"MissingFolder",
                               [](const std::filesystem::path& folder) { return folder / "gone" / "image.fram"; },
                               [](const std::filesystem::path& file) {
                                   return fileFault(ids::kIdsFramSaveFailed, "write", file,
                                                    "the folder " + file.parent_path().string() + " does not exist");
                               }},
                      FileCase{"Fifo", fifoIn,
                               [](const std::filesystem::path& file) {
                                   return fileFault(ids::kIdsFramSaveFailed, "write", file, kFifoReason);
                               }}),
    fileCaseName);

// A controller whose read reply breaks off: it reports 2048 bytes and sends 100.
class ShortReader : public sim::LineDevice {
public:
    // Collects request bytes until a zero byte, then answers that request. Because request_
    // persists, a request split across several calls is still put together.
    sim::TransmissionPlan hear(std::span<const std::uint8_t> bytes) override {
        sim::TransmissionPlan plan;
        for (std::uint8_t b : bytes) {
            if (b != 0) {
                request_.push_back(b);
                continue;
            }
            // Characters 1 to 4 of the request are the request's code. Byte 0 is skipped, being
            // the part a reply replaces with "\x85".
            const std::string code(request_.begin() + 1, request_.begin() + 5);
            // "1282" gets "0001", the size the size cases map to 2048 bytes. Any other request
            // gets 200 letters, which at two characters per byte is 100 bytes.
            std::string reply = "\x85" + code + "00" + (code == "1282" ? std::string("0001") : std::string(200, 'A'));
            plan.push_back({{}, sim::encodeFrame(Bytes(reply.begin(), reply.end()))});
            // Cleared so the next request starts fresh. Several requests in one chunk each get
            // their own reply frame.
            request_.clear();
        }
        return plan;
    }

private:
    Bytes request_;
};

// The short reply is caught before any file dialog, so the offered file keeps its bytes and the
// box gives 100 of 2048.
TEST_F(FramAccessTest, AShortReadReplyIsNotSavedAndTheTechnicianIsTold) {
    line.add(std::make_unique<ShortReader>());
    const auto file = offerImage(pattern(2048, 5), "keep.fram");
    ASSERT_TRUE(runFunction(Mode::Save, 0x85, protocol::kModelTessiva));
    EXPECT_TRUE(fileRequests.empty());
    EXPECT_EQ(readFile(file), pattern(2048, 5));
    ASSERT_EQ(shell.boxes().size(), 1u);
    EXPECT_EQ(shell.boxes()[0].text, platform::formatText(text(ids::kIdsFramReadIncomplete), 100, 2048));
    EXPECT_EQ(shell.boxes()[0].icon, platform::MessageIcon::Error);
}

// --- load ---

// The backups a load kept beside its image.
std::vector<std::filesystem::path> backupsIn(const std::filesystem::path& folder) {
    // rfind with position 0 matches only names that start with "fram-backup-".
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("fram-backup-", 0) == 0) found.push_back(entry.path());
    }
    return found;
}

// A load reads the FRAM as it is into a backup beside the image, writes every block and
// reads the FRAM back to compare, then says so and where the backup is.
TEST_F(FramAccessTest, LoadingA2048ByteImageKeepsABackupWritesEveryBlockReadsBackAndDropsTheModemLines) {
    auto& device = addDevice("controller:5:halvex:fram=2048");
    // The FRAM before the load, which the backup file must equal.
    const Bytes before = device.state().fram;
    Bytes image = pattern(2048, 11);
    // Bytes 136 to 143 become 1 to 8, so the block at offset 136 has a request that can be read at
    // a glance.
    for (std::uint8_t i = 0; i < 8; ++i) image[136 + i] = static_cast<std::uint8_t>(i + 1);
    offerImage(image, "image.fram");
    answerBoxNoting(platform::IDOK);

    ASSERT_TRUE(runFunction(Mode::Load, 0x85, protocol::kModelVarnis));

    const auto sent = requestsTo(0x85);
    // One size request, one backup read, 2048 / 8 = 256 blocks of eight bytes, and one read-back.
    ASSERT_EQ(sent.size(), 1u + 1u + 256u + 1u);
    EXPECT_EQ(sent[0], "1282");
    EXPECT_EQ(sent[1], "128000002048");  // the backup
    // Block 136 / 8 = 17 sits after the size and backup requests. Its request carries offset 0136,
    // length 0008 and the bytes 01 to 08 as hex.
    EXPECT_EQ(sent[2 + 136 / 8], "1281013600080102030405060708");
    EXPECT_EQ(sent.back(), "128000002048");  // the read-back
    EXPECT_EQ(device.state().fram, image);
    const auto backups = backupsIn(tempDir());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(readFile(backups[0]), before);

    // The blocks' progress, every 128 bytes written, among the reads' progress.
    std::vector<std::uint32_t> written;
    // Sixteen counts, 256, 512, ..., 4096.
    for (std::uint32_t count = 256; count <= 4096; count += 256) written.push_back(count);
    // std::includes assumes both ranges sorted, and the reads' counts can restart. The search
    // therefore also accepts the sixteen counts as one contiguous run.
    EXPECT_TRUE(std::includes(progressCounts.begin(), progressCounts.end(), written.begin(), written.end()) ||
                std::search(progressCounts.begin(), progressCounts.end(), written.begin(), written.end()) !=
                    progressCounts.end());
    EXPECT_FALSE(progressShownAtBox);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{platform::formatText(
                              text(ids::kIdsFramWrittenVerified),
                              platform::formatText(text(ids::kIdsFramBackupKept), backups[0].string()))});
    // DTR and RTS are both dropped once the load ends.
    EXPECT_FALSE(wire.farEnd().peerDtr());
    EXPECT_FALSE(wire.farEnd().peerRts());
    EXPECT_EQ(idleFlags(), (std::vector<int>{0, 1}));
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_FALSE(fileRequests[0].save);
    // An open dialog needs an existing file and folder, and does not prompt to overwrite.
    EXPECT_EQ(fileRequests[0].flags, platform::kHideReadOnly | platform::kPathMustExist | platform::kFileMustExist);
}

// The settings can leave out the backup and the read-back (zolvane-cli --no-backup
// --no-verify): then only the blocks go out.
TEST_F(FramAccessTest, WithoutBackupAndReadBackOnlyTheBlocksAreWritten) {
    // Both safety keys are set to "0" for this test's profile only.
    platform::WinApp::current()->profile().overrideValue(functions::kSafetySection, functions::kBackupBeforeLoadKey,
                                                         "0");
    platform::WinApp::current()->profile().overrideValue(functions::kSafetySection, functions::kVerifyAfterLoadKey,
                                                         "0");
    auto& device = addDevice("controller:5:irlend");
    const Bytes image = pattern(512, 6);
    offerImage(image, "image.fram");
    ASSERT_TRUE(runFunction(Mode::Load, 0x85, protocol::kModelTessiva));
    // The size request and 512 / 8 = 64 blocks, with no backup read and no read-back.
    EXPECT_EQ(requestsTo(0x85).size(), 1u + 64u);
    EXPECT_EQ(device.state().fram, image);
    EXPECT_TRUE(backupsIn(tempDir()).empty());
    // The plain written text, not the verified one, because nothing was read back.
    EXPECT_EQ(boxTexts(), std::vector<std::string>{text(ids::kIdsFramWritten)});
}

// A FRAM that does not keep what was written is caught by the read-back, which says how
// many bytes differ and how to restore the FRAM from the backup.
TEST_F(FramAccessTest, AReadBackThatDiffersSaysSoAndHowToRestore) {
    auto& device = addDevice("controller:5:irlend");
    const Bytes image = pattern(512, 8);
    offerImage(image, "image.fram");
    // Two bytes of the FRAM change once the last block is in, before the read-back.
    bool changed = false;
    // The device's FRAM equals the image only once the last block is in. That is the moment the
    // callback flips the bytes, before the read-back.
    ASSERT_TRUE(ModelessFunctionTest::runFunction(new CFRAMAccess(Mode::Load), 0x85, protocol::kModelTessiva, [&] {
        if (changed || device.state().fram != image) return;
        // XOR with 0xFF changes a byte whatever its value, so exactly two bytes differ.
        device.state().fram[100] ^= 0xFF;
        device.state().fram[300] ^= 0xFF;
        // Guards against flipping again, which would restore the bytes on a second pass.
        changed = true;
    }));
    ASSERT_TRUE(changed);
    const auto backups = backupsIn(tempDir());
    ASSERT_EQ(backups.size(), 1u);
    const std::string restore =
        platform::formatText(text(ids::kIdsFramRestoreFromBackup), backups[0].string(), backups[0].string());
    ASSERT_EQ(shell.boxes().size(), 1u);
    // The arguments are 2 differing bytes, 512 in all, offset 100 (the lower of the two changed
    // offsets), and the restore advice.
    EXPECT_EQ(shell.boxes()[0].text, platform::formatText(text(ids::kIdsFramVerifyFailed), 2, 512, 100, restore));
    EXPECT_EQ(shell.boxes()[0].icon, platform::MessageIcon::Error);
}

// The backup comes first: when it cannot be written (here: the disk takes no file larger
// than 100 bytes while the function runs) nothing is written into the FRAM.
TEST_F(FramAccessTest, ALoadWhoseBackupCannotBeWrittenWritesNothing) {
    auto& device = addDevice("controller:5:irlend");
    const Bytes before = device.state().fram;
    offerImage(pattern(512, 9), "image.fram");
    // 100 bytes is below the 512-byte backup, so the backup write fails.
    const bool created = runWithFileSizeLimit(100, Mode::Load, 0x85, protocol::kModelTessiva);

    ASSERT_TRUE(created);
    // Only the size request and the backup read go out. No block is sent once the backup has
    // failed.
    EXPECT_EQ(requestsTo(0x85), (std::vector<std::string>{"1282", "128000000512"}));
    EXPECT_EQ(device.state().fram, before);
    EXPECT_TRUE(backupsIn(tempDir()).empty());
    ASSERT_EQ(shell.boxes().size(), 1u);
    const std::string shown = shell.boxes()[0].text;
    EXPECT_NE(shown.find("File too large"), std::string::npos) << shown;
    // rfind at position 0 requires the text to start with this sentence.
    EXPECT_EQ(shown.rfind("The FRAM could not be backed up before the load: cannot write ", 0), 0u) << shown;
}

TEST_F(FramAccessTest, PelloraLoadWritesBlocksInTheLetterForm) {
    auto& device = addDevice("controller:12:jostra");
    Bytes image = pattern(512, 2);
    for (std::uint8_t i = 0; i < 8; ++i) image[136 + i] = static_cast<std::uint8_t>(i + 1);
    offerImage(image, "image.fram");
    ASSERT_TRUE(runFunction(Mode::Load, 0x8C, protocol::kModelPellora));
    const auto sent = requestsTo(0x8C);
    // 512 / 8 = 64 blocks. Their letter form is "C02" with offset, length and data, as the block
    // at offset 136 shows.
    ASSERT_EQ(sent.size(), 1u + 1u + 64u + 1u);  // size, backup, blocks, read-back
    EXPECT_EQ(sent[0], "C00");
    EXPECT_EQ(sent[1], "C0100000512");
    EXPECT_EQ(sent[2 + 136 / 8], "C02013600080102030405060708");
    EXPECT_EQ(device.state().fram, image);
}

TEST_F(FramAccessTest, AFileOfAnotherLengthIsRefusedBeforeAnythingIsSent) {
    addDevice("controller:5:halvex:fram=2048");
    // A 1024-byte file is refused on its length alone, before even the size request, unlike the
    // 2048-byte file in the later test.
    const auto file = offerImage(pattern(1024, 0), "odd.fram");
    ASSERT_TRUE(runFunction(Mode::Load, 0x85, protocol::kModelVarnis));
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(boxTexts(),
              std::vector<std::string>{platform::formatText(text(ids::kIdsFramFileWrongSize), file.string(), "1024")});
    // The caption is the FRAM function's own, not a generic one.
    EXPECT_EQ(shell.boxes()[0].caption, text(ids::kIdsFramCaption));
    EXPECT_EQ(idleFlags(), (std::vector<int>{0, 1}));
}

// Each fault of the file has its own text, naming the file; a FIFO is refused at once
// instead of waiting for a writer, and nothing is sent.
class FramLoadFileTest : public FramAccessTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FramLoadFileTest, AMissingOrUnreadableImageIsToldApartFromOneOfTheWrongSize) {
    const FileCase& c = GetParam();
    addDevice("controller:5:halvex:fram=2048");
    const auto file = c.make(tempDir());
    chooseFile(file);
    ASSERT_TRUE(runFunction(Mode::Load, 0x85, protocol::kModelVarnis));
    // Each of these faults stops the load before anything is sent.
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{c.box(file)});
}

INSTANTIATE_TEST_SUITE_P(
    Files, FramLoadFileTest,
    ::testing::Values(FileCase{"Missing", [](const std::filesystem::path& folder) { return folder / "none.fram"; },
                               [](const std::filesystem::path& file) {
                                   return platform::formatText(platform::loadString(ids::kIdsFramFileMissing),
                                                               file.string());
                               }},
                      FileCase{"Fifo", fifoIn,
                               [](const std::filesystem::path& file) {
                                   return fileFault(ids::kIdsFramFileUnreadable, "read", file, kFifoReason);
                               }},
                      FileCase{"Folder", [](const std::filesystem::path& folder) { return folder; },
                               [](const std::filesystem::path& file) {
                                   return fileFault(ids::kIdsFramFileUnreadable, "read", file,
                                                    "it is a folder, not a regular file");
                               }},
                      FileCase{"RandomBytes",
                               [](const std::filesystem::path& folder) {
                                   // 3000 bytes, a length the function refuses as the wrong size
                                   // and not as unreadable.
                                   writeFile(folder / "random.bin", pattern(3000, 1));
                                   return folder / "random.bin";
                               },
                               [](const std::filesystem::path& file) {
                                   return platform::formatText(platform::loadString(ids::kIdsFramFileWrongSize),
                                                               file.string(), "3000");
                               }}),
    fileCaseName);

// A 2048-byte image is checked against the controller's size reply, so exactly one request goes
// out before the refusal.
TEST_F(FramAccessTest, AnImageOfTheWrongSizeIsRefusedAfterTheSizeReply) {
    auto& device = addDevice("controller:5:halvex:fram=512");
    const Bytes before = device.state().fram;
    offerImage(pattern(2048, 0), "big.fram");
    ASSERT_TRUE(runFunction(Mode::Load, 0x85, protocol::kModelVarnis));
    EXPECT_EQ(requestsTo(0x85), std::vector<std::string>{"1282"});
    EXPECT_EQ(boxTexts(), std::vector<std::string>{text(ids::kIdsFramSizeMismatch)});
    EXPECT_EQ(device.state().fram, before);
}

TEST_F(FramAccessTest, RetryAfterATimeOutResendsTheFailedBlockThenGoesOn) {
    auto& device = addDevice("controller:5:irlend:silent@1281#at=64#once");
    const Bytes image = pattern(512, 4);
    offerImage(image, "image.fram");
    // Retry is the answer to the failure box, so the failed block is sent again.
    shell.answerBox(platform::IDRETRY);
    ASSERT_TRUE(runFunction(Mode::Load, 0x85, protocol::kModelTessiva));
    const auto sent = requestsTo(0x85);
    // 64 blocks plus one repeat, with the size, backup and read-back requests around them.
    ASSERT_EQ(sent.size(), 1u + 1u + 64u + 1u + 1u);  // size, backup, blocks with one again, read-back
    // The first twelve characters are the command, offset and length. Block 8 at offset 64 appears
    // twice, then the load goes on at offset 72.
    EXPECT_EQ(sent[2 + 8].substr(0, 12), "128100640008");
    EXPECT_EQ(sent[2 + 9].substr(0, 12), "128100640008");
    EXPECT_EQ(sent[2 + 10].substr(0, 12), "128100720008");
    EXPECT_EQ(shell.boxes()[0].text, text(ids::kIdsLineFailureTimeout));
    // After the retry the FRAM holds the whole image.
    EXPECT_EQ(device.state().fram, image);
}

TEST_F(FramAccessTest, CancelAfterAFailedBlockEndsTheLoadHalfWritten) {
    addDevice("controller:5:irlend:status=03@1281#at=64");
    offerImage(pattern(512, 4), "image.fram");
    shell.answerBox(platform::IDCANCEL);
    ASSERT_TRUE(runFunction(Mode::Load, 0x85, protocol::kModelTessiva));
    // Blocks 0 to 8 were sent, the ninth at offset 64 failed, and no read-back followed the
    // cancel.
    EXPECT_EQ(requestsTo(0x85).size(), 1u + 1u + 9u);
    EXPECT_EQ(idleFlags(), (std::vector<int>{0, 1}));
    // Cancel after the failed block says the FRAM is partly written and how to restore it.
    const auto backups = backupsIn(tempDir());
    ASSERT_EQ(backups.size(), 1u);
    ASSERT_EQ(shell.boxes().size(), 2u);
    // 64 of 512 bytes, the eight blocks before the failed one, are reported as written.
    EXPECT_EQ(shell.boxes()[1].text,
              platform::formatText(text(ids::kIdsFramPartlyWritten), 64, 512,
                                   platform::formatText(text(ids::kIdsFramRestoreFromBackup), backups[0].string(),
                                                        backups[0].string())));
    EXPECT_EQ(shell.boxes()[1].icon, platform::MessageIcon::Warning);
}

// Cancel in the progress dialog stops a load between two blocks and says what is written.
TEST_F(FramAccessTest, CancelDuringALoadStopsBetweenBlocksAndSaysTheFramIsPartlyWritten) {
    auto& device = addDevice("controller:5:irlend");
    offerImage(pattern(512, 10), "image.fram");
    bool pressed = false;
    ASSERT_TRUE(ModelessFunctionTest::runFunction(new CFRAMAccess(Mode::Load), 0x85, protocol::kModelTessiva, [&] {
        CTransProg* progress = progressDialog();
        // Waits for a visible dialog that has counted at least 256, so some blocks are in before
        // Cancel is pressed.
        if (pressed || progress == nullptr || !progress->isVisible() || progress->byteCount() < 256) return;
        // Only an enabled Cancel is pressed. Otherwise the check runs again on the next call.
        if (!progress->control(platform::IDCANCEL)->isEnabled()) return;
        progress->userPressEscape();
        pressed = true;
    }));
    ASSERT_TRUE(pressed);
    // Every request after the size and the backup is a block.
    const auto blocks = requestsTo(0x85).size() - 2;  // after the size and the backup
    EXPECT_GT(blocks, 0u);
    EXPECT_LT(blocks, 64u);
    ASSERT_EQ(shell.boxes().size(), 1u);
    // Only the first 30 characters of the expected text must open the shown text. The check uses 8
    // * (blocks - 1) bytes, one block fewer than were sent.
    EXPECT_EQ(shell.boxes()[0].text.rfind(
                  platform::formatText(text(ids::kIdsFramPartlyWritten), static_cast<int>(8 * (blocks - 1)), 512, "")
                      .substr(0, 30),
                  0),
              0u)
        << shell.boxes()[0].text;
    const Bytes image = pattern(512, 10);
    // The first 8 * blocks bytes must already match the image. For example, 10 blocks means 80
    // bytes.
    const auto written = static_cast<std::ptrdiff_t>(8 * blocks);
    EXPECT_EQ(Bytes(device.state().fram.begin(), device.state().fram.begin() + written),
              Bytes(image.begin(), image.begin() + written));
}

// --- marker ---

struct MarkerCase {
    // Description of the simulated controller to add.
    const char* description;
    std::uint8_t address;
    int family;
    // Exact requests expected on the line, in order.
    std::vector<std::string> requests;
    // FRAM offset where the confirmed marker byte 0x20 must land.
    std::size_t markerAddress;
};

class FramMarkerTest : public FramAccessTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(FramMarkerTest, ConfirmedMarkerWritesItsByteThen1260) {
    const MarkerCase& c = GetParam();
    auto& device = addDevice(c.description);
    shell.answerBox(platform::IDYES);
    ASSERT_TRUE(runFunction(Mode::Marker, c.address, c.family));
    EXPECT_EQ(requestsTo(c.address), c.requests);
    EXPECT_EQ(device.state().fram[c.markerAddress], 0x20);
    // The device saw the closing request exactly once.
    EXPECT_EQ(device.state().markerCommits, 1u);
    // First the confirmation box, then the one saying the marker was written.
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{text(ids::kIdsConfirmMarker), text(ids::kIdsMarkerWritten)}));
    EXPECT_FALSE(wire.farEnd().peerDtr());
    EXPECT_FALSE(wire.farEnd().peerRts());
    EXPECT_EQ(idleFlags(), (std::vector<int>{0, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Families, FramMarkerTest,
    ::testing::Values(
        MarkerCase{"controller:5:halvex", 0x85, protocol::kModelVarnis, {"12810000000120", "1260"}, 0},
        MarkerCase{"controller:5:irlend", 0x85, protocol::kModelTessiva, {"12810000000120", "1260"}, 0},
        MarkerCase{"controller:12:jostra", 0x8C, protocol::kModelPellora, {"C020511000120", "B0000000000"}, 511}));

TEST_F(FramAccessTest, DecliningTheMarkerSendsNothing) {
    addDevice("controller:5:halvex");
    shell.answerBox(platform::IDNO);
    // Collects debug trace output for as long as it lives, including the window's teardown inside
    // runFunction.
    platform::DebugCapture capture;
    ASSERT_TRUE(runFunction(Mode::Marker, 0x85, protocol::kModelVarnis));
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(idleFlags(), (std::vector<int>{0, 1}));
    // The window's last word in the debug trace, as it goes.
    EXPECT_TRUE(capture.contains("CFRAMAccess::PostNcDestroy\n"));
}

TEST_F(FramAccessTest, CancelAfterAMarkerTimeOutSendsNo1260) {
    addDevice("controller:5:halvex:silent@1281");
    shell.answerBox(platform::IDYES);
    // The first box, the confirmation, gets Yes. The second, shown after the write times out, gets
    // Cancel.
    shell.answerBox(platform::IDCANCEL);
    ASSERT_TRUE(runFunction(Mode::Marker, 0x85, protocol::kModelVarnis));
    // Only the marker write went out. Cancel keeps the closing "1260" from being sent.
    EXPECT_EQ(requestsTo(0x85), std::vector<std::string>{"12810000000120"});
    EXPECT_EQ(idleFlags(), (std::vector<int>{0, 1}));
}

TEST_F(FramAccessTest, ALineThatCannotBeOpenedCreatesNoWindowAndLeavesTheIdleFlag) {
    // Another program holds the port.
    platform::comm::OpenResult held = platform::comm::openPort(serial::testing::TestWire::kPortName);
    // The port stays held by `held` until the test ends, so the function's own open fails.
    ASSERT_TRUE(held);
    ASSERT_FALSE(runFunction(Mode::Save, 0x85, protocol::kModelVarnis));
    ASSERT_EQ(shell.boxes().size(), 1u);
    EXPECT_EQ(shell.boxes()[0].text.rfind(text(ids::kIdsPortOpenFailed), 0), 0u);
    // No window was made, so the idle flag was never cleared or set.
    EXPECT_TRUE(idleFlags().empty());
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(protocol::Line::openLines().empty());
    // Nor was a progress dialog created.
    EXPECT_EQ(progressDialog(), nullptr);
}

}  // namespace
}  // namespace functions::testing
