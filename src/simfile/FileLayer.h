#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace zenoku {

/// A file being written in place of `path`. Nothing is visible under the target name until
/// `commit` succeeds; an existing file of that name stays intact until then.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    /// Writes all `n` bytes or reports failure (a full disk, a short write).
    virtual bool write(const void* data, std::size_t n) = 0;
    /// Makes the written bytes durable and moves them under the target name. On failure the
    /// partial file is removed and the target is left as it was.
    virtual bool commit() = 0;
    /// Drops what was written; the target is left as it was.
    virtual void abort() = 0;
};

/// A file opened for reading, of a length fixed when it was opened.
class InputFile {
public:
    virtual ~InputFile() = default;
    /// Length in bytes.
    virtual std::uint64_t size() const = 0;
    /// Copies `n` bytes from `offset` into `destination`; false when they cannot all be read
    /// (a read error, a file that shrank).
    virtual bool readAt(std::uint64_t offset, void* destination, std::size_t n) = 0;
};

/// Where ".sim" files are written and read. Tests put a layer here that fails on purpose.
class FileLayer {
public:
    virtual ~FileLayer() = default;
    /// Starts a file that will replace `path`; null when it cannot be created (no such
    /// folder, no permission, an invalid name).
    virtual std::unique_ptr<OutputFile> create(const std::string& path) = 0;
    /// Opens `path` for reading; null when it cannot be opened (missing, no permission, not
    /// a regular file).
    virtual std::unique_ptr<InputFile> open(const std::string& path) = 0;
};

/// How writing a whole file ended.
enum class WriteStatus {
    Ok,
    CannotCreate, ///< the file could not be created (folder missing, no permission, bad name)
    WriteFailed,  ///< a write, the flush or the final rename failed; the target is intact
};

/// What the user is told when writing a file ended with `status` (followed, where it is shown,
/// by the file's name); empty for Ok.
std::string_view writeStatusMessage(WriteStatus status);

/// A buffered stream that writes a file in place of `path` through `files`, for output made
/// piece by piece: the file replaces `path` only at `commit`, when every byte reached the
/// disk. Until then, after any failure, and when dropped without a commit, an existing file
/// of that name stays as it was.
class StreamedOutput {
public:
    StreamedOutput(const std::string& path, FileLayer& files);
    ~StreamedOutput();
    StreamedOutput(const StreamedOutput&) = delete;
    StreamedOutput& operator=(const StreamedOutput&) = delete;

    /// False when the file could not be created; the stream then takes nothing.
    bool created() const { return m_file != nullptr; }
    /// Where the file's bytes go. Once a write has failed the stream turns bad and drops the
    /// rest, so a long writer can stop early by testing it.
    std::ostream& stream() { return m_stream; }
    /// Flushes the stream and puts the file in place of the target (once): Ok, or why not,
    /// the target then intact.
    WriteStatus commit();
    /// Drops what was written; the target stays as it was.
    void abort();

private:
    class Buffer;
    std::unique_ptr<OutputFile> m_file;
    std::unique_ptr<Buffer> m_buffer;
    std::ostream m_stream{nullptr};
    bool m_finished = false;
};

/// Writes a file in place of `path` from what `fill` puts into the stream it is given, through
/// a StreamedOutput: the file replaces `path` only when every byte reached the disk, and an
/// existing file stays intact otherwise. Once a write has failed, the rest of what `fill`
/// writes is dropped.
WriteStatus writeStreamed(const std::string& path, const std::function<void(std::ostream&)>& fill,
                          FileLayer& files);

/// The real file system: writes go to a temporary file beside the target, flushed to disk
/// and renamed over it; reads are positioned reads of a regular file.
FileLayer& realFileLayer();

} // namespace zenoku
