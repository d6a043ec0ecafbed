#include "platform/settings/safe_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/errors.h"

namespace eng::platform {

namespace {

// Called right after the failing call, before anything else can change errno.
[[noreturn]] void Fail(const char* what, const std::filesystem::path& file) {
    const int error = errno;
    throw Error(std::string(what) + " '" + file.string() + "': " + std::strerror(error));
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    // Close errors matter after writing: some file systems report a failed write only here.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

void WriteAndSync(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    FileDescriptor out(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (out.Get() < 0) Fail("cannot create", file);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(out.Get(), bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail("cannot write", file);
        }
        done += static_cast<std::size_t>(written);
    }
    if (::fsync(out.Get()) != 0) Fail("cannot sync", file);
    if (!out.Close()) Fail("cannot close", file);
}

void SyncDirectory(const std::filesystem::path& directory) {
    FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) Fail("cannot open directory", directory);
    // Some file systems cannot sync a directory; the rename is then as durable as they make it.
    if (::fsync(dir.Get()) != 0 && errno != EINVAL && errno != ENOTSUP)
        Fail("cannot sync directory", directory);
}

// Points backup at the current content of file, leaving file where it is when the system allows
// hard links; otherwise moves it, and until the new file is in place the backup holds the content.
void KeepBackup(const std::filesystem::path& file, const std::filesystem::path& backup) {
    if (::access(file.c_str(), F_OK) != 0) return;
    std::filesystem::path staged = backup;
    staged += ".tmp";
    ::unlink(staged.c_str());  // left over by an earlier crash, if anything
    if (::link(file.c_str(), staged.c_str()) == 0) {
        if (::rename(staged.c_str(), backup.c_str()) != 0) Fail("cannot rename", staged);
    } else if (::rename(file.c_str(), backup.c_str()) != 0) {
        Fail("cannot keep a backup of", file);
    }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> SafeFile::Read(const std::filesystem::path& file,
                                                        std::size_t maxBytes) {
    FileDescriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail("cannot open", file);
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[64 * 1024];
    while (true) {
        const ssize_t count = ::read(in.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            Fail("cannot read", file);
        }
        if (count == 0) break;
        if (static_cast<std::size_t>(count) > maxBytes - bytes.size()) {
            throw Error("'" + file.string() + "' is larger than " + std::to_string(maxBytes) + " bytes");
        }
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    return bytes;
}

void SafeFile::Replace(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                       const std::optional<std::filesystem::path>& backup) {
    WriteAndSync(TemporaryOf(file), bytes);
    if (backup) KeepBackup(file, *backup);
    FinishReplace(file);
}

std::filesystem::path SafeFile::TemporaryOf(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    return temporary;
}

void SafeFile::FinishReplace(const std::filesystem::path& file) {
    const std::filesystem::path temporary = TemporaryOf(file);
    if (::rename(temporary.c_str(), file.c_str()) != 0) Fail("cannot rename", temporary);
    const std::filesystem::path directory = file.parent_path();
    SyncDirectory(directory.empty() ? std::filesystem::path(".") : directory);
}

std::filesystem::path SafeFile::KeepAside(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        // A link never replaces an existing name, so an earlier bad file survives even a race.
        if (::link(file.c_str(), aside.c_str()) == 0) {
            if (::unlink(file.c_str()) != 0) Fail("cannot remove", file);
            return aside;
        }
        if (errno == EEXIST) continue;
        // No hard links here: fall back to a checked rename.
        if (::access(aside.c_str(), F_OK) == 0) continue;
        if (::rename(file.c_str(), aside.c_str()) != 0) Fail("cannot move aside", file);
        return aside;
    }
}

}  // namespace eng::platform
