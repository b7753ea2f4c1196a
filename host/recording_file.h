// A recording kept on disk while it grows: the file is replaced with the
// script so far every second or so, so that a host that crashes or is killed
// leaves what the person did until then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "recorder.h"

namespace korvane::host {

class RecordingFile {
public:
    RecordingFile(std::filesystem::path file, const Recorder& recorder) : file_(std::move(file)), recorder_(recorder) {}

    // Writes the script so far (its folder made when missing); an empty
    // string on success, else a message naming the path and the reason.
    std::string Save();
    // Saves when something was recorded since the last save and at least
    // `kInterval` milliseconds of `now` (any running clock) have passed.
    // A failure is told once on standard error; the next save tries again.
    void SaveNowAndThen(std::uint64_t now);

    static constexpr std::uint64_t kInterval = 1000;

private:
    std::filesystem::path file_;
    const Recorder& recorder_;
    std::size_t savedEvents_ = 0;
    std::uint64_t savedAt_ = 0;
    bool failureTold_ = false;
};

}  // namespace korvane::host
