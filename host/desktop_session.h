// The desktop of one run of the host, booted when first needed so that a
// script can still choose the screen size and the Windows directory first.
#pragma once

#include <memory>
#include <optional>

#include "host/desktop.h"

namespace korvane::host {

using win16::host::Desktop;
using win16::host::DesktopOptions;
using win16::host::Outcome;

class DesktopSession {
public:
    explicit DesktopSession(DesktopOptions options);
    ~DesktopSession();

    // The desktop, booted on first use.
    Desktop& Get();
    const DesktopOptions& Options() const { return options_; }

    // Programs started make the screen size and the Windows directory final.
    void NoteProgramStarted() { programsStarted_ = true; }

    // Change the boot options. A desktop already booted, with no program
    // started yet, is booted again with the new options at the same clock time.
    Outcome SetScreen(int width, int height);
    Outcome SetWindowsDirectory(const std::filesystem::path& directory);

    // Switches the desktop off at once and boots a fresh one at the same
    // clock time, as a new session: screen and windir may follow again.
    void Reboot();

    // Remembered, so that a desktop booted again reports them too.
    void SetFreeResources(int percent);
    void SetFreeSpace(std::uint32_t bytes);

private:
    Outcome Reconfigure(const char* what);
    void Boot(std::uint32_t clockTime);

    DesktopOptions options_;
    std::unique_ptr<Desktop> desktop_;
    bool programsStarted_ = false;
    std::optional<int> freeResources_;
    std::optional<std::uint32_t> freeSpace_;
};

}  // namespace korvane::host
