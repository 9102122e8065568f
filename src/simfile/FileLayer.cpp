/*
 * Writes and reads files through POSIX calls. An output file is written to a temporary file beside
 * its target; commit syncs and closes it, then renames it over the target. Abort, or destruction
 * without commit, unlinks the temporary file. Input files are opened read-only and read at
 * offsets. StreamedOutput puts an ostream over an output file through a 64 KiB buffer that
 * remembers a failed write, and writeStreamed runs create, fill and commit in that order.
 */
#include "simfile/FileLayer.h"

#include "texts/Messages.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <ostream>
#include <streambuf>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zenoku {

namespace {

class PosixOutputFile final : public OutputFile {
public:
    PosixOutputFile(int fd, std::string tempPath, std::string target)
        : m_fd(fd), m_tempPath(std::move(tempPath)), m_target(std::move(target)) {}
    // After commit or abort the descriptor is -1 and the temporary path is empty, so this does
    // nothing.
    ~PosixOutputFile() override { abort(); }

    bool write(const void* data, std::size_t n) override {
        const auto* p = static_cast<const char*>(data);
        while (n > 0 && m_fd >= 0) {
            const ssize_t w = ::write(m_fd, p, n);
            // A call interrupted by a signal is retried, a partial write advances the pointer, and
            // a write of zero bytes counts as failure so the loop cannot spin.
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            p += w;
            n -= static_cast<std::size_t>(w);
        }
        // False when called after commit or abort.
        return m_fd >= 0;
    }

    bool commit() override {
        if (m_fd < 0) return false;
        // The data reaches storage before the rename makes it the target.
        const bool synced = ::fsync(m_fd) == 0;
        const bool closed = ::close(m_fd) == 0;
        m_fd = -1;
        // If any step fails, the temporary file is removed and the target is left as it was.
        if (!synced || !closed || std::rename(m_tempPath.c_str(), m_target.c_str()) != 0) {
            ::unlink(m_tempPath.c_str());
            m_tempPath.clear();
            return false;
        }
        // Clearing the path keeps the destructor's abort from unlinking anything.
        m_tempPath.clear();
        return true;
    }

    void abort() override {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
        if (!m_tempPath.empty()) {
            ::unlink(m_tempPath.c_str());
            m_tempPath.clear();
        }
    }

private:
    int m_fd;
    std::string m_tempPath;
    std::string m_target;
};

// Keeps an existing target's permission bits; otherwise gives 0666 less the umask, so umask 022
// gives 0644. The umask can only be read by setting it, so it is restored at once.
mode_t newFileMode(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

class PosixInputFile final : public InputFile {
public:
    // Owns `fd` and closes it once; copying is deleted.
    PosixInputFile(int fd, std::uint64_t size) : m_fd(fd), m_size(size) {}
    ~PosixInputFile() override { ::close(m_fd); }
    PosixInputFile(const PosixInputFile&) = delete;
    PosixInputFile& operator=(const PosixInputFile&) = delete;

    std::uint64_t size() const override { return m_size; }

    // pread leaves the file position alone and loops over short reads; an error, or end of file
    // before `n` bytes, gives false.
    bool readAt(std::uint64_t offset, void* destination, std::size_t n) override {
        auto* p = static_cast<char*>(destination);
        while (n > 0) {
            const ssize_t r = ::pread(m_fd, p, n, static_cast<off_t>(offset));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return false;
            p += r;
            offset += static_cast<std::uint64_t>(r);
            n -= static_cast<std::size_t>(r);
        }
        return true;
    }

private:
    int m_fd;
    std::uint64_t m_size;
};

class PosixFileLayer final : public FileLayer {
public:
    std::unique_ptr<OutputFile> create(const std::string& path) override {
        // A path ending in '/' names a directory.
        if (path.empty() || path.back() == '/') return nullptr;
        std::string temp = path + ".tmp-XXXXXX";
        const int fd = ::mkstemp(temp.data());
        if (fd < 0) return nullptr;
        ::fchmod(fd, newFileMode(path));
        return std::make_unique<PosixOutputFile>(fd, std::move(temp), path);
    }

    std::unique_ptr<InputFile> open(const std::string& path) override {
        // Non-blocking, so that opening a FIFO by mistake cannot hang; only regular files
        // are read.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return nullptr;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return nullptr;
        }
        return std::make_unique<PosixInputFile>(fd, static_cast<std::uint64_t>(st.st_size));
    }
};

} // namespace

std::string_view writeStatusMessage(WriteStatus status) {
    switch (status) {
    // Ok has no message and yields an empty view.
    case WriteStatus::Ok:
        break;
    case WriteStatus::CannotCreate:
        return texts::kCannotCreate;
    case WriteStatus::WriteFailed:
        return texts::kWriteFailed;
    }
    return {};
}

/// A stream buffer that hands full buffers to an output file and remembers a failed write.
class StreamedOutput::Buffer final : public std::streambuf {
public:
    explicit Buffer(OutputFile& out) : m_out(out), m_buffer(kBufferBytes) {
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    }
    bool failed() const { return m_failed; }

protected:
    // Called when the 64 KiB buffer is full: it flushes, then stores `c` in the empty buffer; eof
    // makes the stream fail.
    int_type overflow(int_type c) override {
        if (!flushBuffer()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return flushBuffer() ? 0 : -1; }

private:
    static constexpr std::size_t kBufferBytes = std::size_t{1} << 16;

    // After a failure, later flushes drop their data but still reset the buffer, so writing goes
    // on without growing memory.
    bool flushBuffer() {
        const auto n = static_cast<std::size_t>(pptr() - pbase());
        if (!m_failed && n > 0 && !m_out.write(pbase(), n)) m_failed = true;
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
        return !m_failed;
    }

    OutputFile& m_out;
    std::vector<char> m_buffer;
    bool m_failed = false;
};

StreamedOutput::StreamedOutput(const std::string& path, FileLayer& files)
    : m_file(files.create(path)) {
    if (!m_file) return;
    m_buffer = std::make_unique<Buffer>(*m_file);
    m_stream.rdbuf(m_buffer.get());
}

StreamedOutput::~StreamedOutput() {
    abort();
}

WriteStatus StreamedOutput::commit() {
    if (!m_file) return WriteStatus::CannotCreate;
    // A second commit, or a commit after abort, fails.
    if (m_finished) return WriteStatus::WriteFailed;
    m_stream.flush();
    // Checks both the buffer's write failure and the stream's own state, for example a failbit set
    // while filling.
    const bool written = !m_buffer->failed() && m_stream;
    // Nothing reaches the file once it is done with.
    m_stream.rdbuf(nullptr);
    m_finished = true;
    if (!written) {
        m_file->abort();
        return WriteStatus::WriteFailed;
    }
    return m_file->commit() ? WriteStatus::Ok : WriteStatus::WriteFailed;
}

void StreamedOutput::abort() {
    // Does nothing if the file was never created or is already finished.
    if (!m_file || m_finished) return;
    m_stream.rdbuf(nullptr);
    m_finished = true;
    m_file->abort();
}

WriteStatus writeStreamed(const std::string& path, const std::function<void(std::ostream&)>& fill,
                          FileLayer& files) {
    StreamedOutput out(path, files);
    if (!out.created()) return WriteStatus::CannotCreate;
    fill(out.stream());
    return out.commit();
}

FileLayer& realFileLayer() {
    // One layer for the whole program, created on first use.
    static PosixFileLayer layer;
    return layer;
}

} // namespace zenoku
