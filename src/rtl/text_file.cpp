#include "rtl/text_file.h"

#include "rtl/file_errors.h"
#include "rtl/locale_text.h"
#include "rtl/path.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace rtl {

namespace {

// No lines make an empty file: a byte-order mark alone would mark nothing.
std::string FileContent(const std::vector<std::string>& lines) {
    std::string content = LocaleIsUtf8() && !lines.empty() ? "\xEF\xBB\xBF" : "";
    for (const std::string& line : lines) content += ToLocaleText(line) + "\r\n";
    return content;
}

// The new content on its way to the final name. Until Commit succeeds the
// temporary file is removed again and the final name is never touched.
class TReplacementFile {
public:
    explicit TReplacementFile(std::string fullName) : FFullName(std::move(fullName)) {
        // EACCES/EPERM: the existing file is read-only for us; replacing it
        // through a rename would get around that, so refuse as a create would.
        if (access(FFullName.c_str(), W_OK) != 0 && errno != ENOENT) throw EFCreateError(FFullName, errno);
        const std::string stem = FFullName + ".tmp" + std::to_string(getpid()) + '-';
        for (int attempt = 0; FHandle < 0; ++attempt) {
            FTemporaryName = stem + std::to_string(attempt);
            FHandle = open(FTemporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            // EEXIST: a leftover of a run that was killed mid-write; try the
            // next name. Any other error (ENOENT, EACCES, ENOTDIR, EROFS,
            // ENOSPC...) means the folder cannot take the file.
            if (FHandle < 0 && (errno != EEXIST || attempt == 99)) throw EFCreateError(FFullName, errno);
        }
    }

    ~TReplacementFile() {
        if (FHandle >= 0) close(FHandle);
        if (!FCommitted) unlink(FTemporaryName.c_str());
    }

    TReplacementFile(const TReplacementFile&) = delete;
    TReplacementFile& operator=(const TReplacementFile&) = delete;

    void Write(const std::string& content) {
        for (std::size_t written = 0; written < content.size();) {
            const ssize_t count = write(FHandle, content.data() + written, content.size() - written);
            if (count < 0) {
                // EINTR: a signal arrived before anything was written.
                if (errno == EINTR) continue;
                // ENOSPC, EDQUOT: the disk or the quota is full; EIO: the device failed.
                throw EWriteError();
            }
            written += static_cast<std::size_t>(count);
        }
    }

    void Commit() {
        // fsync reports ENOSPC/EIO for data the kernel could not put on the
        // disk; close can report them too on network file systems.
        const bool synced = fsync(FHandle) == 0;
        const bool closed = close(FHandle) == 0;
        FHandle = -1;
        if (!synced || !closed) throw EWriteError();
        // EISDIR: a folder has the file's name; EACCES, EBUSY: it cannot be
        // replaced.
        if (rename(FTemporaryName.c_str(), FFullName.c_str()) != 0) throw EFCreateError(FFullName, errno);
        FCommitted = true;
    }

private:
    const std::string FFullName;
    std::string FTemporaryName;
    int FHandle = -1;
    bool FCommitted = false;
};

}  // namespace

void SaveLinesToFile(const std::string& fileName, const std::vector<std::string>& lines) {
    const std::string content = FileContent(lines);
    TReplacementFile file(ExpandFileName(fileName));
    file.Write(content);
    file.Commit();
}

}  // namespace rtl
