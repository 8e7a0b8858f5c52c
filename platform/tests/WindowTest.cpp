// Window life: handles, the parent/child tree, the order of destruction and the
// self-deletion of heap windows.
#include "TestWindows.h"
#include "platform/Application.h"
#include "platform/testing/HeadlessAppTest.h"

namespace platform::testing {
namespace {

class WindowTest : public HeadlessAppTest {};

// The journal shows onDestroy running top-down from parent to grandchild. postNcDestroy then runs
// bottom-up, releasing each child before its parent.
TEST_F(WindowTest, DestroyingAParentDestroysChildrenParentFirstThenReleasesChildrenFirst) {
    std::vector<std::string> journal;
    RecordingWindow parent, child, grandchild;
    parent.journal = child.journal = grandchild.journal = &journal;
    ASSERT_TRUE(parent.create(0, "parent"));
    ASSERT_TRUE(child.create(parent.handle(), "child"));
    ASSERT_TRUE(grandchild.create(child.handle(), "grandchild"));
    EXPECT_EQ(child.parent(), &parent);

    parent.destroyWindow();
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy parent", "destroy child", "destroy grandchild",
                                                 "ncdestroy grandchild", "ncdestroy child", "ncdestroy parent"}));
    EXPECT_FALSE(child.exists());
    EXPECT_FALSE(grandchild.exists());
}

TEST_F(WindowTest, HeapWindowDeletesItselfAfterItsLastMessage) {
    std::atomic<int> alive{0};
    RecordingWindow parent;
    ASSERT_TRUE(parent.create());
    auto* child = new SelfDeletingWindow(alive);
    ASSERT_TRUE(child->create(parent.handle()));
    // The handle is saved before destruction because the child pointer dangles once the child
    // deletes itself.
    const Handle childHandle = child->handle();
    EXPECT_EQ(alive.load(), 1);
    parent.destroyWindow();
    // The parent's destruction reached the heap child, whose postNcDestroy deleted it and brought
    // the counter back to zero.
    EXPECT_EQ(alive.load(), 0);
    EXPECT_EQ(app->find(childHandle), nullptr);
}

TEST_F(WindowTest, FailedCreationLeavesTheObjectToTheCaller) {
    std::vector<std::string> journal;
    RecordingWindow w;
    w.journal = &journal;
    w.failCreate = true;
    EXPECT_FALSE(w.create(0, "w"));
    EXPECT_FALSE(w.exists());
    // When onCreate refuses, onDestroy still runs but postNcDestroy does not. A self-deleting
    // window would therefore not free itself, and the caller must delete it.
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy w"}));  // no ncdestroy: the caller still owns it
}

TEST_F(WindowTest, ChildOfAMissingParentIsRefused) {
    RecordingWindow gone;
    ASSERT_TRUE(gone.create());
    const Handle h = gone.handle();
    gone.destroyWindow();
    RecordingWindow child;
    // The handle of a destroyed window no longer names a parent, so creation under it fails.
    EXPECT_FALSE(child.create(h));
}

TEST_F(WindowTest, ObjectLeavingScopeTakesItsWindowAndChildrenAlong) {
    std::atomic<int> alive{0};
    Handle parentHandle = 0;
    {
        RecordingWindow parent;
        ASSERT_TRUE(parent.create());
        parentHandle = parent.handle();
        auto* child = new SelfDeletingWindow(alive);
        ASSERT_TRUE(child->create(parent.handle()));
    }
    EXPECT_EQ(alive.load(), 0);
    EXPECT_EQ(app->find(parentHandle), nullptr);
}

TEST_F(WindowTest, ShowEnableAndTextAreKept) {
    RecordingWindow w;
    ASSERT_TRUE(w.create());
    // A newly created window starts hidden.
    EXPECT_FALSE(w.isVisible());
    w.show();
    w.enable(false);
    w.setText("Title");
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isEnabled());
    EXPECT_EQ(w.text(), "Title");
}

TEST_F(WindowTest, BackgroundPatternAndIconAreKept) {
    RecordingWindow w;
    ASSERT_TRUE(w.create());
    // Both start as empty images until they are set.
    EXPECT_TRUE(w.backgroundPattern().empty());
    EXPECT_TRUE(w.icon().empty());
    // The images are given as width, height and ARGB pixels; an alpha of 0xFF marks an opaque
    // pixel.
    w.setBackgroundPattern(Image{1, 1, {0xFF102030u}});
    w.setIcon(Image{2, 1, {0xFF000000u, 0x00000000u}});
    EXPECT_EQ(w.backgroundPattern().at(0, 0), 0xFF102030u);
    EXPECT_EQ(w.icon().width, 2);
}

}  // namespace
}  // namespace platform::testing
