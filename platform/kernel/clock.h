// The system clock in milliseconds since the desktop booted. Headless runs
// advance it by script; the window front end feeds it real time. Nothing in
// the platform reads the host's clock, so one script always gives one run.
#pragma once

#include <cstdint>

namespace win16 {

class Clock {
public:
    std::uint32_t Now() const { return now_; }
    void Advance(std::uint32_t milliseconds) { now_ += milliseconds; }

private:
    std::uint32_t now_ = 0;
};

}  // namespace win16
