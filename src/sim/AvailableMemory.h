#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zenoku {

/// Reads a whole text file the kernel shows (under /proc or /sys); nothing when it cannot.
using KernelFileReader = std::function<std::optional<std::string>(const std::string& path)>;

/// The whole of a text file the kernel shows; nothing when it cannot be read.
std::optional<std::string> readKernelFile(const std::string& path);

/// The value of the line "<key> <value>" or "<key>: <value> kB" of a kernel table
/// (/proc/meminfo, /proc/self/status, a group's memory.stat), in the table's own unit (kB
/// where the line says so); nothing without such a line or with no plain number in it.
std::optional<std::uint64_t> kernelTableField(std::string_view table, std::string_view key);

/// The soft limits of this process's memory in bytes; none where unlimited.
struct ProcessLimits {
    std::optional<std::uint64_t> addressSpace; ///< RLIMIT_AS, against VmSize
    std::optional<std::uint64_t> data;         ///< RLIMIT_DATA, against VmData
};

/// Bytes this process can still take before the system refuses it memory or kills it: the
/// least of
/// - the memory the kernel counts as available (MemAvailable of /proc/meminfo);
/// - the room under the memory limit of the process's control group and of every group
///   above it (version 2: memory.max less memory.current; version 1: memory.limit_in_bytes
///   less memory.usage_in_bytes), page cache the group can drop counted as room;
/// - the room under RLIMIT_AS and RLIMIT_DATA.
/// UINT64_MAX when none of them is known.
std::uint64_t availableMemoryBytes();

/// The same from the files `read` returns and the given limits: availableMemoryBytes() reads
/// the kernel's files and this process's limits.
std::uint64_t availableMemoryBytes(const KernelFileReader& read, const ProcessLimits& limits);

} // namespace zenoku
