#include "file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace korvane::host {

namespace {

std::string Failure(const std::filesystem::path& file, int error) {
    return "cannot write " + file.string() + ": " + std::strerror(error);
}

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

// A device, a pipe or a socket is a stream, not a file that can be swapped:
// renaming over it would put a plain file where the device was.
std::string WriteInto(const std::filesystem::path& file, std::string_view bytes) {
    int descriptor = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) return Failure(file, errno);
    int error = WriteAll(descriptor, bytes);
    if (::close(descriptor) != 0 && error == 0) error = errno;
    return error == 0 ? std::string() : Failure(file, error);
}

std::string ReplaceRegularFile(const std::filesystem::path& file, std::string_view bytes) {
    std::string temporary = file.string() + ".XXXXXX";
    int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) return Failure(file, errno);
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
        return Failure(file, error);
    }
    return {};
}

}  // namespace

bool IsStream(const std::filesystem::path& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) && !S_ISREG(status.st_mode);
}

std::string CheckStream(const std::filesystem::path& file) {
    int descriptor = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) return Failure(file, errno);
    ::close(descriptor);
    return {};
}

std::string ReplaceFile(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code folderError;
    if (std::filesystem::is_directory(file, folderError)) return "cannot write " + file.string() + ": it is a folder";
    if (IsStream(file)) return WriteInto(file, bytes);
    std::error_code error;
    if (!std::filesystem::is_symlink(file, error)) return ReplaceRegularFile(file, bytes);
    // The temporary file goes beside the file the link leads to, so that the link stays a link.
    std::filesystem::path target = std::filesystem::canonical(file, error);
    if (error) return "cannot write " + file.string() + ": it is a link that leads nowhere (" + error.message() + ")";
    std::string problem = ReplaceRegularFile(target, bytes);
    return problem.empty() ? problem : "cannot write " + file.string() + " (a link to " + target.string() + "): " +
                                           problem.substr(problem.find(": ") + 2);
}

}  // namespace korvane::host
