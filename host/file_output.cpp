#include "file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace korvane::host {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Writes every byte to the descriptor, retrying short writes.
int WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace

std::string ReplaceFile(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code folderError;
    if (std::filesystem::is_directory(file, folderError)) return "cannot write " + file.string() + ": it is a folder";
    std::string temporary = file.string() + ".XXXXXX";
    int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) return "cannot write " + file.string() + ": " + Reason(errno);
    int error = WriteAll(descriptor, bytes);
    if (error == 0 && ::fsync(descriptor) != 0) error = errno;
    if (::close(descriptor) != 0 && error == 0) error = errno;
    // mkstemp makes the file private; a dump or picture is as readable as any file the user makes.
    if (error == 0) {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(temporary.c_str(), 0666 & ~mask);
    }
    if (error == 0 && std::rename(temporary.c_str(), file.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return "cannot write " + file.string() + ": " + Reason(error);
    }
    return {};
}

}  // namespace korvane::host
