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

    // Tells at once whether the recording can be kept: a file gets the
    // script so far; a stream (a device or a pipe, `/dev/stdout`) is only
    // opened, since it keeps all it is given and gets the whole script once,
    // at the last Save. An empty string on success, else a message naming
    // the path and the reason.
    std::string Start();
    // Writes the script so far (its folder made when missing); an empty
    // string on success, else a message naming the path and the reason.
    std::string Save();
    // Saves a file when something was recorded since the last save and at
    // least `kInterval` milliseconds of `now` (any running clock) have
    // passed; a stream waits for the last Save. A failure is told once on
    // standard error; the next save tries again.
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
