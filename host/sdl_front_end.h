// The SDL2 window: shows the desktop's screen and hands it to a person, with
// real time fed to the desktop's clock.
#pragma once

#include <array>
#include <optional>
#include <string>

#include <SDL.h>

#include "desktop_session.h"
#include "live_input.h"
#include "recorder.h"
#include "recording_file.h"
#include "sdl_keys.h"

namespace korvane::host {

// Whether there is a display to open a window on (DISPLAY or WAYLAND_DISPLAY).
bool DisplayNamed();

class SdlFrontEnd {
public:
    // With a recorder, what the person does is recorded as well, and kept
    // in the recording's file as it grows.
    SdlFrontEnd(int scale, Recorder* recorder, RecordingFile* recording)
        : scale_(scale), recorder_(recorder), recording_(recording) {}

    // Connects to the display named by the environment; an empty string on
    // success, else why there is no usable display.
    std::string StartVideo();
    // Opens the window; an empty string on success, else why it failed.
    std::string Open(Desktop& desktop);
    // Runs until the window is closed and the session ends, or a program
    // ends it. Returns the exit status.
    int Run(Desktop& desktop);
    ~SdlFrontEnd();

private:
    bool HandleEvent(Desktop& desktop, const SDL_Event& event);
    void Present(Desktop& desktop, bool everything);
    void MoveMouse(LiveInput& input, int windowX, int windowY);
    void ShowPointer(Desktop& desktop);

    int scale_;
    Recorder* recorder_;
    RecordingFile* recording_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool videoStarted_ = false;
    // SDL's system cursors, made when first shown.
    std::array<SDL_Cursor*, SDL_NUM_SYSTEM_CURSORS> cursors_{};
    std::optional<SDL_SystemCursor> shownCursor_;
    TextInputFilter textFilter_;
};

}  // namespace korvane::host
