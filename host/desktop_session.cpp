/*
 * Holds the boot options and at most one desktop, replacing the desktop when an option changes or
 * a reboot is asked for. `Boot` is the single place where a desktop is made; it carries over the
 * clock and the remembered free resources and free space. References from `Get` end with the
 * desktop they name, so callers should fetch it again after a reboot or an option change.
 */
#include "desktop_session.h"

#include <system_error>

#include "host_paths.h"

namespace korvane::host {

DesktopSession::DesktopSession(DesktopOptions options) : options_(std::move(options)) {}

DesktopSession::~DesktopSession() = default;

Desktop& DesktopSession::Get() {
    if (!desktop_) Boot(0);
    return *desktop_;
}

void DesktopSession::Boot(std::uint32_t clockTime) {
    std::error_code error;
    if (!options_.windowsDirectory.empty()) std::filesystem::create_directories(options_.windowsDirectory, error);
    desktop_ = std::make_unique<Desktop>(options_);
    // The clock is only moved forward, by the difference from the time the new desktop starts at.
    if (clockTime > desktop_->Now()) desktop_->AdvanceClock(clockTime - desktop_->Now());
    if (freeResources_) desktop_->SetFreeResources(*freeResources_);
    if (freeSpace_) desktop_->SetFreeSpace(*freeSpace_);
}

void DesktopSession::Reboot() {
    // The time must be read before the old desktop is destroyed.
    std::uint32_t clockTime = desktop_ ? desktop_->Now() : 0;
    desktop_.reset();
    programsStarted_ = false;
    Boot(clockTime);
}

Outcome DesktopSession::Reconfigure(const char* what) {
    if (programsStarted_) return Outcome::Failure(std::string(what) + " must come before the first app or start");
    // Without a desktop there is nothing to redo: the first `Get` boots with the new options.
    if (desktop_) {
        std::uint32_t clockTime = desktop_->Now();
        // Only one desktop exists at a time: the old one goes before the new one boots.
        desktop_.reset();
        Boot(clockTime);
    }
    return Outcome::Success();
}

Outcome DesktopSession::SetScreen(int width, int height) {
    // Checked before `options_` is touched, so that a refusal leaves the options matching the
    // running desktop.
    if (programsStarted_) return Outcome::Failure("screen must come before the first app or start");
    if (desktop_ && desktop_->ScreenWidth() == width && desktop_->ScreenHeight() == height)
        return Outcome::Success();
    options_.screenWidth = width;
    options_.screenHeight = height;
    return Reconfigure("screen");
}

Outcome DesktopSession::SetWindowsDirectory(const std::filesystem::path& directory) {
    if (programsStarted_) return Outcome::Failure("windir must come before the first app or start");
    // The folder is made first, so a failure keeps the previous directory.
    if (std::string problem = MakeWindowsDirectory(directory); !problem.empty()) return Outcome::Failure(problem);
    options_.windowsDirectory = std::filesystem::absolute(directory);
    return Reconfigure("windir");
}

void DesktopSession::SetFreeResources(int percent) {
    freeResources_ = percent;
    Get().SetFreeResources(percent);
}

void DesktopSession::SetFreeSpace(std::uint32_t bytes) {
    freeSpace_ = bytes;
    Get().SetFreeSpace(bytes);
}

}  // namespace korvane::host
