// Message semantics: posts are queued, sends are direct on the user-interface thread and
// wait across threads; nothing deadlocks when a window goes away or when the
// user-interface thread waits for a thread that is blocked in a send.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "TestWindows.h"
#include "platform/Application.h"
#include "platform/Messages.h"
#include "platform/Shell.h"
#include "platform/Thread.h"
#include "platform/testing/HeadlessAppTest.h"

namespace platform::testing {
namespace {

constexpr std::uint32_t kPing = kWmUser + 1;

class MessageQueueTest : public HeadlessAppTest {};

TEST_F(MessageQueueTest, PostIsQueuedUntilTheLoopRunsAndSendOnTheUiThreadIsDirect) {
    RecordingWindow w;
    ASSERT_TRUE(w.create());
    w.onUser = [](std::uint32_t, WParam wParam, LParam) { return static_cast<LResult>(wParam * 2); };

    EXPECT_TRUE(postMessage(w.handle(), kPing, 1, 0));
    EXPECT_TRUE(w.received.empty());
    EXPECT_EQ(sendMessage(w.handle(), kPing, 21, 0), 42);
    ASSERT_EQ(w.received.size(), 1u);  // the send went past the queued post
    pump();
    ASSERT_EQ(w.received.size(), 2u);
    EXPECT_EQ(w.received[1].wParam, 1u);
}

TEST_F(MessageQueueTest, MessagesToAGoneWindowAreDroppedAndSendReturnsZero) {
    RecordingWindow w;
    ASSERT_TRUE(w.create());
    const Handle gone = w.handle();
    postMessage(gone, kPing, 1, 0);
    w.destroyWindow();
    EXPECT_EQ(app->messagesForGoneWindows(), 0u);
    pump();
    EXPECT_TRUE(w.received.empty());
    EXPECT_EQ(sendMessage(gone, kPing, 1, 0), 0);
    EXPECT_EQ(app->messagesForGoneWindows(), 2u);  // the post and the send

    // A new window never gets the old handle.
    RecordingWindow other;
    ASSERT_TRUE(other.create());
    EXPECT_NE(other.handle(), gone);
}

TEST_F(MessageQueueTest, CrossThreadSendWaitsUntilHandledOnTheUiThread) {
    RecordingWindow w;
    ASSERT_TRUE(w.create());
    std::thread::id handledOn;
    w.onUser = [&](std::uint32_t, WParam wParam, LParam) {
        handledOn = std::this_thread::get_id();
        return static_cast<LResult>(wParam + 1);
    };
    std::atomic<LResult> result{-1};
    std::thread sender([&] { result = sendMessage(w.handle(), kPing, 41, 0); });
    pumpUntil([&] { return result.load() != -1; });
    sender.join();
    EXPECT_EQ(result.load(), 42);
    EXPECT_EQ(handledOn, std::this_thread::get_id());
}

TEST_F(MessageQueueTest, SenderBlockedOnAWindowThatIsDestroyedReturnsZero) {
    RecordingWindow w;
    ASSERT_TRUE(w.create());
    w.onUser = [](std::uint32_t, WParam, LParam) { return LResult{99}; };
    std::atomic<LResult> result{-1};
    std::thread sender([&, target = w.handle()] { result = sendMessage(target, kPing, 7, 0); });
    // Wait until the send is queued, then destroy the window without dispatching it.
    ASSERT_TRUE(waitForQueuedMessage());
    w.destroyWindow();
    sender.join();
    EXPECT_EQ(result.load(), 0);
    EXPECT_TRUE(w.received.empty());
    EXPECT_EQ(app->messagesForGoneWindows(), 1u);
}

TEST_F(MessageQueueTest, AWorkersMessageBoxIsShownOnTheUiThreadAndAnsweredToTheWorker) {
    std::thread::id shownOn;
    shell.answerBox([&](const MessageBoxRequest&) {
        shownOn = std::this_thread::get_id();
        return IDRETRY;
    });
    std::atomic<int> answer{0};
    std::thread worker([&] {
        answer = messageBox("Error Code 0x8", "Line error", MessageIcon::Warning, MessageButtons::RetryCancel);
    });
    pumpUntil([&] { return answer.load() != 0; });
    worker.join();
    EXPECT_EQ(answer.load(), IDRETRY);
    EXPECT_EQ(shownOn, std::this_thread::get_id());
    ASSERT_EQ(shell.boxes().size(), 1u);
    EXPECT_EQ(shell.boxes()[0].text, "Error Code 0x8");
}

class SendingThread : public Thread {
public:
    SendingThread(Handle target, int count) : target_(target), count_(count) {}
    std::atomic<int> handled{0};

protected:
    int run() override {
        for (int i = 0; i < count_; ++i) {
            if (sendMessage(target_, kPing, static_cast<WParam>(i), 0) == 1) ++handled;
        }
        return 5;
    }

private:
    Handle target_;
    int count_;
};

TEST_F(MessageQueueTest, WaitingForAThreadDispatchesTheMessagesItSends) {
    RecordingWindow w;
    ASSERT_TRUE(w.create());
    w.onUser = [](std::uint32_t, WParam, LParam) { return LResult{1}; };
    SendingThread thread(w.handle(), 50);
    ASSERT_TRUE(thread.start());
    thread.waitDispatching();  // would deadlock if sent messages were not dispatched
    EXPECT_TRUE(thread.isFinished());
    EXPECT_EQ(thread.exitCode(), 5);
    EXPECT_EQ(thread.handled.load(), 50);
    EXPECT_EQ(w.received.size(), 50u);
}

TEST_F(MessageQueueTest, WaitingForAThreadInsideTheHandlerOfItsSendReleasesTheSender) {
    RecordingWindow w;
    ASSERT_TRUE(w.create());
    SendingThread thread(w.handle(), 1);
    bool finishedInHandler = false;
    w.onUser = [&](std::uint32_t, WParam, LParam) {
        thread.waitDispatching();  // would deadlock if the sender stayed blocked
        finishedInHandler = thread.isFinished();
        return LResult{1};
    };
    ASSERT_TRUE(thread.start());
    pumpUntil([&] { return !w.received.empty(); });
    EXPECT_TRUE(finishedInHandler);
    EXPECT_EQ(thread.handled.load(), 0);  // its send came back with 0
    EXPECT_EQ(thread.exitCode(), 5);
}

TEST_F(MessageQueueTest, SenderBlockedWhenTheApplicationEndsReturnsZero) {
    RecordingWindow w;
    ASSERT_TRUE(w.create());
    std::atomic<LResult> result{-1};
    std::thread sender([&, target = w.handle()] { result = sendMessage(target, kPing, 7, 0); });
    ASSERT_TRUE(waitForQueuedMessage());
    app.reset();  // the sender leaves its wait with 0, and the queue it waited in outlives it
    sender.join();
    EXPECT_EQ(result.load(), 0);
    EXPECT_TRUE(w.received.empty());
}

// A thread whose box is still up when the user-interface thread waits for it to end (a
// line closed from inside a nested loop while its watch thread's line error is shown).
class BoxShowingThread : public Thread {
public:
    explicit BoxShowingThread(std::string text) : text_(std::move(text)) {}
    std::atomic<int> answer{-1};

protected:
    int run() override {
        answer = messageBox(text_, "Line error", MessageIcon::None);
        return 0;
    }

private:
    std::string text_;
};

TEST_F(MessageQueueTest, AWorkersBoxStillUpWhenTheWorkerIsReleasedKeepsItsText) {
    const std::string text = "The serial port /dev/ttyUSB0 has gone: adapter unplugged? Reconnect it.";
    BoxShowingThread thread(text);
    shell.answerBox([&](const MessageBoxRequest&) {
        thread.waitDispatching();  // the worker returns from its box while the box is up
        std::vector<std::string> scribble(64, std::string(text.size(), '#'));
        return IDOK;
    });
    ASSERT_TRUE(thread.start());
    pumpUntil([&] { return !shell.boxes().empty(); });
    EXPECT_EQ(thread.answer.load(), 0);
    ASSERT_EQ(shell.boxes().size(), 1u);
    EXPECT_EQ(shell.boxes()[0].text, text);
    EXPECT_EQ(shell.boxes()[0].caption, "Line error");
}

TEST_F(MessageQueueTest, PostsFromManyThreadsAllArriveInOrderPerThread) {
    RecordingWindow w;
    ASSERT_TRUE(w.create());
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) postMessage(w.handle(), kPing, static_cast<WParam>(t), i);
        });
    }
    for (auto& t : threads) t.join();
    pump();
    ASSERT_EQ(w.received.size(), static_cast<std::size_t>(kThreads * kEach));
    std::vector<LParam> last(kThreads, -1);
    for (const auto& r : w.received) {
        EXPECT_GT(r.lParam, last[r.wParam]);
        last[r.wParam] = r.lParam;
    }
}

}  // namespace
}  // namespace platform::testing
