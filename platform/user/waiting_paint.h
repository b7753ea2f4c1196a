// What of a window waits to be painted, and the count of its task's
// windows that wait.
//
// The scheduler asks, for every waiting task and all the time, whether the
// task has anything to paint. Most tasks have nothing: the count tells that
// at once, where a walk would look at each of the task's windows. So the
// count must always be the number of the task's windows for which Waits()
// holds; every change goes through the setters below, which keep it, and a
// window that still waits when it goes leaves the count as it goes.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "gdi/region.h"

namespace win16 {

class WaitingPaint {
public:
    WaitingPaint() = default;
    // The count belongs to the window this is part of, which is never
    // copied: a copy would count the window twice.
    WaitingPaint(const WaitingPaint&) = delete;
    WaitingPaint& operator=(const WaitingPaint&) = delete;
    ~WaitingPaint() {
        if (Waits() && counts_ != nullptr) --(*counts_)[task_];
    }

    // Counts the window in `counts[task]` from now on. The counts are a
    // vector that grows as tasks come, so the window keeps the vector and
    // its place, not an address in it. A window never changes task, so this
    // is done once.
    void CountIn(std::vector<std::size_t>& counts, std::size_t task) {
        counts_ = &counts;
        task_ = task;
        if (Waits()) ++counts[task];
    }

    // Whether anything waits: the frame, an icon's title or the client area.
    bool Waits() const { return FrameWaits() || titlePending_ || !update_.Empty(); }
    bool FrameWaits() const { return framePending_ || !frameUpdate_.Empty(); }

    // ---- The client area's update region (client coordinates)
    const Region& Update() const { return update_; }
    // Adds `more`; an empty region takes it over whole, which spares pixman
    // a copy.
    void UniteUpdate(Region&& more) {
        Change([&] {
            if (update_.Empty()) update_ = std::move(more);
            else update_.Unite(more);
        });
    }
    void SubtractUpdate(const Region& painted) {
        Change([&] { update_.Subtract(painted); });
    }
    // Hands the update region over and leaves none.
    Region TakeUpdate() {
        Region taken;
        Change([&] { std::swap(taken, update_); });
        return taken;
    }
    void ClearUpdate() { TakeUpdate(); }

    // ---- The non-client area: the whole of it, or only FrameUpdate() of it
    // (window coordinates: (0, 0) is the window's top-left corner).
    bool FramePending() const { return framePending_; }
    const Region& FrameUpdate() const { return frameUpdate_; }
    void MarkWholeFrame() {
        Change([&] { framePending_ = true; });
    }
    void UniteFrameUpdate(Region&& more) {
        Change([&] {
            if (frameUpdate_.Empty()) frameUpdate_ = std::move(more);
            else frameUpdate_.Unite(more);
        });
    }
    void ClearFrameUpdate() {
        Change([&] { frameUpdate_ = Region(); });
    }
    // What of the frame waited: all of it, or `part`.
    struct Frame {
        bool whole = false;
        Region part;
    };
    // Hands over what of the frame waited and leaves nothing of it waiting.
    Frame TakeFrame() {
        Frame taken;
        Change([&] {
            taken.whole = framePending_;
            framePending_ = false;
            std::swap(taken.part, frameUpdate_);
        });
        return taken;
    }

    // ---- A minimised window's title, under its icon
    bool TitlePending() const { return titlePending_; }
    void MarkTitle() {
        Change([&] { titlePending_ = true; });
    }
    // Whether the title waited; it waits no longer.
    bool TakeTitle() {
        const bool waited = titlePending_;
        Change([&] { titlePending_ = false; });
        return waited;
    }

private:
    // Makes a change and brings the task's count along when the window
    // starts or stops waiting.
    template <typename Edit>
    void Change(Edit edit) {
        const bool waited = Waits();
        edit();
        const bool waits = Waits();
        if (waited == waits || counts_ == nullptr) return;
        if (waits) ++(*counts_)[task_];
        else --(*counts_)[task_];
    }

    Region update_;
    bool framePending_ = false;
    Region frameUpdate_;
    bool titlePending_ = false;
    std::vector<std::size_t>* counts_ = nullptr;
    std::size_t task_ = 0;
};

}  // namespace win16
