/*
 * Saves the growing script whole through ReplaceFile, and compares the event count with that of
 * the last successful save to skip writes that would change nothing.
 */
#include "recording_file.h"

#include <iostream>
#include <system_error>

#include "file_output.h"

namespace korvane::host {

std::string RecordingFile::Start() {
    if (IsStream(file_)) return CheckStream(file_);
    return Save();
}

std::string RecordingFile::Save() {
    std::error_code ignored;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
    std::string error = ReplaceFile(file_, recorder_.Script());
    if (error.empty()) savedEvents_ = recorder_.EventCount();
    return error;
}

void RecordingFile::SaveNowAndThen(std::uint64_t now) {
    if (recorder_.EventCount() == savedEvents_ || now - savedAt_ < kInterval || IsStream(file_)) return;
    // Set before the save, so that a failed one also waits a full interval before the next try.
    savedAt_ = now;
    std::string error = Save();
    if (!error.empty() && !failureTold_) std::cerr << "korvane-desktop: " << error << "; recording on\n";
    failureTold_ = !error.empty();
}

}  // namespace korvane::host
