/*
 * Shows the desktop's pixels in an SDL window and turns SDL events into desktop input. Open must
 * succeed before Run, since Run presents through the window, renderer and texture that Open makes.
 * Each pass of Run waits briefly for events, feeds them through HandleEvent, advances the
 * desktop's clock by the real time passed, then uploads the damaged parts and updates the pointer.
 * Window coordinates are screen coordinates times `scale_`: the texture stays at screen size, the
 * renderer stretches it, and MoveMouse divides back.
 */
#include "sdl_front_end.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <vector>

#include <SDL.h>

#include "host/cp1252.h"
#include "sdl_keys.h"

namespace korvane::host {

namespace {

using win16::host::KeyAction;
using win16::host::MouseButton;
using win16::host::PointerShape;

// How long the window sleeps waiting for input before it feeds the clock.
constexpr int kFrameMilliseconds = 15;

std::optional<MouseButton> ToMouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

SDL_SystemCursor SdlCursorFor(PointerShape shape) {
    switch (shape) {
        case PointerShape::Arrow: return SDL_SYSTEM_CURSOR_ARROW;
        case PointerShape::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
        case PointerShape::Wait: return SDL_SYSTEM_CURSOR_WAIT;
        case PointerShape::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
        // SDL has no system cursor shaped as an up arrow, so the plain arrow stands in.
        case PointerShape::UpArrow: return SDL_SYSTEM_CURSOR_ARROW;
        case PointerShape::Move: return SDL_SYSTEM_CURSOR_SIZEALL;
        case PointerShape::SizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
        case PointerShape::SizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
        case PointerShape::SizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
        case PointerShape::SizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
    }
    // Reached only by a value outside the cases above; with no `default`, compilers can warn when
    // a new shape is left out.
    return SDL_SYSTEM_CURSOR_ARROW;
}

}  // namespace

// A variable that is set but empty counts as not set.
bool DisplayNamed() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The window's pointer follows the shape the desktop's windows chose.
void SdlFrontEnd::ShowPointer(Desktop& desktop) {
    // Cursors are created on first use and kept in `cursors_` through the reference below. The
    // wanted shape is remembered even when SDL cannot create it, so a failure is not retried on
    // every frame, only after the shape has changed.
    SDL_SystemCursor wanted = SdlCursorFor(desktop.Pointer());
    if (shownCursor_ == wanted) return;
    SDL_Cursor*& cursor = cursors_[wanted];
    if (!cursor) cursor = SDL_CreateSystemCursor(wanted);
    if (cursor) SDL_SetCursor(cursor);
    shownCursor_ = wanted;
}

// Also cleans up after an Open that failed halfway, hence the null tests. The texture belongs to
// the renderer and the renderer to the window, so they go in that order, and SDL_Quit comes last.
SdlFrontEnd::~SdlFrontEnd() {
    for (SDL_Cursor* cursor : cursors_)
        if (cursor) SDL_FreeCursor(cursor);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_Quit();
}

std::string SdlFrontEnd::StartVideo() {
    // A second call does nothing, so a caller may test the display first and Open can still call
    // this.
    if (videoStarted_) return {};
    if (!DisplayNamed()) return "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    // Only the display named may be used: SDL's fallback drivers would wait
    // for a screen that never comes instead of saying there is none.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // A driver chosen by the user wins. Otherwise the hint lists the named displays with Wayland
    // first: both set give "wayland,x11", DISPLAY alone gives "x11". It must be set before
    // SDL_Init, which picks the driver.
    if (!chosen || !*chosen) {
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const char* x11 = std::getenv("DISPLAY");
        std::string drivers = wayland && *wayland ? "wayland" : "";
        if (x11 && *x11) drivers += drivers.empty() ? "x11" : ",x11";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::string("cannot open the display: ") + SDL_GetError();
    videoStarted_ = true;
    return {};
}

std::string SdlFrontEnd::Open(Desktop& desktop) {
    if (std::string problem = StartVideo(); !problem.empty()) return problem;
    int width = desktop.ScreenWidth(), height = desktop.ScreenHeight();
    window_ = SDL_CreateWindow("korvane-desktop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale_,
                               height * scale_, 0);
    if (!window_) return std::string("cannot open a window: ") + SDL_GetError();
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return std::string("cannot draw in the window: ") + SDL_GetError();
    // RGB888 is 32 bits a pixel with the top byte unused, so the desktop's rows can be uploaded
    // without conversion.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture_) return std::string("cannot make the screen texture: ") + SDL_GetError();
    SDL_StartTextInput();
    // A new texture has undefined content, so the first frame uploads the whole screen.
    Present(desktop, true);
    return {};
}

// Uploads what was drawn since the last frame, rectangle by rectangle of the
// damage region, so that a small change costs a small upload.
void SdlFrontEnd::Present(Desktop& desktop, bool everything) {
    const int width = desktop.ScreenWidth(), height = desktop.ScreenHeight();
    std::vector<win16::host::ScreenBox> boxes = desktop.TakeDamage();
    if (everything) boxes = {{0, 0, width, height}};
    if (boxes.empty()) return;
    const std::uint32_t* rows = desktop.ScreenRows();
    const int stride = desktop.ScreenStride();
    for (const win16::host::ScreenBox& damaged : boxes) {
        // Using `left` as the lower bound for `right` keeps the clamp valid and makes a box
        // outside the screen empty: on a width of 640, 700 to 720 becomes 640 to 640 and is
        // skipped.
        const int left = std::clamp(damaged.left, 0, width), right = std::clamp(damaged.right, left, width);
        const int top = std::clamp(damaged.top, 0, height), bottom = std::clamp(damaged.bottom, top, height);
        if (right <= left || bottom <= top) continue;
        SDL_Rect box{left, top, right - left, bottom - top};
        const std::uint32_t* first = rows + static_cast<std::size_t>(top) * stride + left;
        // The stride counts pixels while SDL wants the pitch in bytes, hence the 4.
        SDL_UpdateTexture(texture_, &box, first, stride * 4);
    }
    // The back buffer is not kept after a present, so the whole texture is drawn again even when
    // one small box changed.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void SdlFrontEnd::MoveMouse(LiveInput& input, int windowX, int windowY) {
    // Integer division maps every window pixel of a scaled block to one screen pixel: at scale 2,
    // 6 and 7 both give 3.
    input.Move(windowX / scale_, windowY / scale_);
}

// Feeds one SDL event to the desktop; false when the person closed the window.
bool SdlFrontEnd::HandleEvent(Desktop& desktop, const SDL_Event& event) {
    LiveInput input(desktop, recorder_);
    switch (event.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) Present(desktop, true);
            return true;
        case SDL_MOUSEMOTION: MoveMouse(input, event.motion.x, event.motion.y); return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (auto button = ToMouseButton(event.button.button)) {
                // The pointer is moved first, so that the button acts at the event's own position
                // even if no motion event came before it.
                MoveMouse(input, event.button.x, event.button.y);
                if (event.type == SDL_MOUSEBUTTONDOWN) input.Press(*button);
                else input.Release(*button);
            }
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            auto key = VirtualKeyFromSdl(event.key.keysym.sym, event.key.keysym.mod);
            // The filter hears of a press even when `key` is empty, because the text event that
            // follows is judged by it. Releases do not concern it.
            if (event.type == SDL_KEYDOWN) textFilter_.KeyPressed(key, (event.key.keysym.mod & KMOD_SHIFT) != 0);
            if (key) input.Key(*key, event.type == SDL_KEYDOWN ? KeyAction::Down : KeyAction::Up);
            return true;
        }
        case SDL_TEXTINPUT: {
            // SDL's text is UTF-8; the desktop's characters are cp1252, and one it has no room for is dropped.
            auto characters = win16::host::Cp1252FromUtf8(textFilter_.CharactersToSend(event.text.text));
            if (auto* bytes = std::get_if<std::string>(&characters))
                for (char character : *bytes) input.Character(character);
            return true;
        }
        default: return true;
    }
}

int SdlFrontEnd::Run(Desktop& desktop) {
    Uint64 last = SDL_GetTicks64();
    while (!desktop.SessionEnded()) {
        SDL_Event event;
        // Sleeping here until input comes or a frame passes keeps the loop from spinning.
        if (SDL_WaitEventTimeout(&event, kFrameMilliseconds)) {
            bool open = true;
            do {
                // HandleEvent stands left of `&&` so that events queued behind a close are still
                // handled; `open` stays false once it is false.
                open = HandleEvent(desktop, event) && open;
                desktop.RunUntilIdle();
            } while (SDL_PollEvent(&event));
            if (!open) {
                // The end is recorded before the desktop acts on it. If the session does not end,
                // the loop simply goes on and the window stays open.
                LiveInput(desktop, recorder_).EndSession();
                if (!desktop.EndSession()) std::cerr << "korvane-desktop: a program did not let the session end\n";
            }
        }
        Uint64 now = SDL_GetTicks64();
        // Only the time since the last pass is fed: ticks 1000 then 1015 advance the clock by 15.
        if (now > last) desktop.AdvanceClock(static_cast<std::uint32_t>(now - last));
        last = now;
        desktop.RunUntilIdle();
        // Presented after the desktop is idle again, so that what the clock's advance caused to be
        // drawn shows in this same pass.
        Present(desktop, false);
        ShowPointer(desktop);
        if (recording_) recording_->SaveNowAndThen(now);
    }
    return 0;
}

}  // namespace korvane::host
