// The count each task keeps of its windows that wait to be painted, which
// lets the scheduler pass a task with none at once: after each sequence of
// paint operations it is what a look at every window gives, and the
// scheduler's answer is the one a walk over the windows gives.
#include <cstddef>
#include <functional>

#include "kernel/task.h"
#include "support/platform_test.h"
#include "user/painting.h"
#include "user/user_internal.h"

namespace win16::testing {
namespace {

class WaitingPaintTest : public PlatformTest {};

// Whether a window of the task waits and shows, asked of each window.
bool AnyShownWindowWaits(const Task& task) {
    for (HWND handle : Windows().WindowsOf(task.Handle())) {
        const Window* window = Windows().Find(handle);
        if (window != nullptr && window->paint.Waits() && Windows().IsReallyVisible(*window)) return true;
    }
    return false;
}

TEST_F(WaitingPaintTest, TheCountIsTheTasksWindowsThatWait) {
    // A window with two children, another window and a hidden one. Mostly
    // only children are hidden or destroyed, which no other window of the
    // task takes the activation from to wait for its frame.
    struct CaseWindows {
        HWND first, child, sibling, second, hidden;
    };
    struct Case {
        const char* what;
        std::function<void(const CaseWindows&)> act;
        std::size_t waiting;
        bool paintToDo;
    };
    const RECT half{0, 0, 100, 200};
    const RECT all{0, 0, 400, 400};
    const Case cases[] = {
        {"nothing after painting", [](const CaseWindows&) {}, 0, false},
        {"an invalidated window", [](const CaseWindows& w) { InvalidateRect(w.first, nullptr, TRUE); }, 1, true},
        {"invalidated twice, counted once",
         [&](const CaseWindows& w) {
             InvalidateRect(w.first, nullptr, TRUE);
             InvalidateRect(w.first, &half, FALSE);
         },
         1, true},
        {"two windows and a child invalidated",
         [](const CaseWindows& w) {
             InvalidateRect(w.first, nullptr, TRUE);
             InvalidateRect(w.second, nullptr, TRUE);
             InvalidateRect(w.child, nullptr, TRUE);
         },
         3, true},
        {"invalidated, then validated whole",
         [](const CaseWindows& w) {
             InvalidateRect(w.first, nullptr, TRUE);
             ValidateRect(w.first, nullptr);
         },
         0, false},
        {"invalidated, then half validated",
         [&](const CaseWindows& w) {
             InvalidateRect(w.first, nullptr, TRUE);
             ValidateRect(w.first, &half);
         },
         1, true},
        {"invalidated, then validated by a rectangle over all",
         [&](const CaseWindows& w) {
             InvalidateRect(w.first, nullptr, TRUE);
             ValidateRect(w.first, &all);
         },
         0, false},
        {"invalidated, then painted",
         [](const CaseWindows& w) {
             InvalidateRect(w.first, nullptr, TRUE);
             PAINTSTRUCT paint{};
             BeginPaint(w.first, &paint);
             EndPaint(w.first, &paint);
         },
         0, false},
        // Waiting, but with nothing to paint while it is hidden.
        {"a hidden window invalidated", [](const CaseWindows& w) { InvalidateRect(w.hidden, nullptr, TRUE); }, 1,
         false},
        // The child still waits, and its parent waits for what it uncovered.
        {"a waiting child hidden",
         [](const CaseWindows& w) {
             InvalidateRect(w.child, nullptr, TRUE);
             ShowWindow(w.child, SW_HIDE);
         },
         2, true},
        {"a waiting child hidden, its parent painted",
         [](const CaseWindows& w) {
             InvalidateRect(w.child, nullptr, TRUE);
             ShowWindow(w.child, SW_HIDE);
             UpdateWindow(w.first);
         },
         1, false},
        {"a waiting child destroyed",
         [](const CaseWindows& w) {
             InvalidateRect(w.child, nullptr, TRUE);
             DestroyWindow(w.child);
             ValidateRect(w.first, nullptr);
         },
         0, false},
        // Three windows that waited go; the other window takes the
        // activation and waits for its frame.
        {"a window destroyed with its waiting children",
         [](const CaseWindows& w) {
             InvalidateRect(w.child, nullptr, TRUE);
             InvalidateRect(w.sibling, nullptr, TRUE);
             InvalidateRect(w.first, nullptr, TRUE);
             DestroyWindow(w.first);
         },
         1, true},
        {"a frame to draw again", [](const CaseWindows& w) { SetWindowText(w.first, "Another title"); }, 1, true},
        {"a frame to draw again, then drawn",
         [](const CaseWindows& w) {
             SetWindowText(w.first, "Another title");
             UpdateWindow(w.first);
         },
         0, false},
    };
    Worker& worker = NewWorker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CaseWindows w{};
        Do(worker, [&] {
            w.second = CreateTestWindow("Second", 300, 200, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
            w.hidden = CreateTestWindow("Hidden", 100, 100, 300, 200, WS_OVERLAPPEDWINDOW);
            w.first = CreateTestWindow("First", 10, 10, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN);
            w.child = CreateTestWindow("Child", 10, 10, 50, 50, WS_CHILD | WS_VISIBLE, w.first);
            w.sibling = CreateTestWindow("Sibling", 100, 10, 50, 50, WS_CHILD | WS_VISIBLE, w.first);
        });
        Do(worker, [&] {
            const HTASK task = worker.task->Handle();
            ASSERT_EQ(Windows().WaitingToPaint(task), 0u) << "after the windows painted";
            c.act(w);
            EXPECT_EQ(Windows().WaitingToPaint(task), c.waiting);
            EXPECT_EQ(Windows().WaitingToPaint(task), Windows().CountWaitingToPaint(task));
            EXPECT_EQ(HasPaintFor(*worker.task), c.paintToDo);
            EXPECT_EQ(HasPaintFor(*worker.task), AnyShownWindowWaits(*worker.task));
            for (HWND hwnd : {w.sibling, w.child, w.first, w.hidden, w.second})
                if (IsWindow(hwnd)) DestroyWindow(hwnd);
        });
        EXPECT_EQ(Windows().WaitingToPaint(worker.task->Handle()), 0u) << "once all are gone";
    }
}

// An icon's title, under it, waits apart from its frame; the icon counts
// once while either waits, and not once both are drawn.
TEST_F(WaitingPaintTest, AnIconWhoseTitleChangesCountsOnce) {
    Worker& worker = NewWorker();
    HWND icon = 0;
    Do(worker, [&] {
        icon = CreateTestWindow("Icon", 10, 10, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        ShowWindow(icon, SW_MINIMIZE);
    });
    Do(worker, [&] {
        const HTASK task = worker.task->Handle();
        ASSERT_EQ(Windows().WaitingToPaint(task), 0u);
        SetWindowText(icon, "A longer title for the icon");
        const Window* window = LookupWindow(icon);
        EXPECT_TRUE(window->paint.TitlePending());
        EXPECT_EQ(Windows().WaitingToPaint(task), 1u);
        EXPECT_TRUE(HasPaintFor(*worker.task));
    });
    EXPECT_EQ(Windows().WaitingToPaint(worker.task->Handle()), 0u);
    EXPECT_EQ(Windows().CountWaitingToPaint(worker.task->Handle()), 0u);
}

}  // namespace
}  // namespace win16::testing
