#include "sim/AvailableMemory.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>
#include <sys/resource.h>

namespace zenoku {

namespace {

constexpr std::uint64_t kKiB = 1024;

/// A decimal number with nothing but blanks around it; nothing for anything else ("max").
std::optional<std::uint64_t> parseCount(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

std::optional<std::uint64_t> kernelTableField(std::string_view table, std::string_view key) {
    std::size_t at = 0;
    while (at < table.size()) {
        const std::size_t end = std::min(table.find('\n', at), table.size());
        std::string_view line = table.substr(at, end - at);
        at = end + 1;
        if (line.substr(0, key.size()) != key || line.size() == key.size()) continue;
        line.remove_prefix(key.size());
        if (line.front() == ':') line.remove_prefix(1);
        if (line.empty() || (line.front() != ' ' && line.front() != '\t')) continue;
        if (line.size() >= 3 && line.substr(line.size() - 3) == " kB") line.remove_suffix(3);
        return parseCount(line);
    }
    return std::nullopt;
}

namespace {

std::uint64_t minus(std::uint64_t a, std::uint64_t b) {
    return a > b ? a - b : 0;
}

/// Lowers `least` to `value` when a value is known and lower.
void takeLeast(std::optional<std::uint64_t>& least, std::optional<std::uint64_t> value) {
    if (value) least = least ? std::min(*least, *value) : *value;
}

/// The room under the limits of a control group and of every group above it, up to the
/// mount point. `limitFile` and `usageFile` name the files of the group's limit and use;
/// `dropStat` the line of memory.stat that counts page cache the group can drop.
std::optional<std::uint64_t> groupRoom(const KernelFileReader& read, const std::string& mount,
                                       std::string path, const char* limitFile,
                                       const char* usageFile, const char* dropStat) {
    std::optional<std::uint64_t> room;
    for (;;) {
        const std::string dir = mount + (path == "/" ? "" : path);
        const auto limitText = read(dir + "/" + limitFile);
        const auto usageText = read(dir + "/" + usageFile);
        const auto limit = limitText ? parseCount(*limitText) : std::nullopt;
        const auto usage = usageText ? parseCount(*usageText) : std::nullopt;
        if (limit && usage) {
            const auto stat = read(dir + "/memory.stat");
            const std::uint64_t droppable =
                stat ? kernelTableField(*stat, dropStat).value_or(0) : 0;
            takeLeast(room, minus(*limit, minus(*usage, droppable)));
        }
        if (path.empty() || path == "/") return room;
        const auto slash = path.find_last_of('/');
        path = slash == 0 ? "/" : path.substr(0, slash);
    }
}

/// The room under the memory limits of this process's control groups, version 2 and 1.
std::optional<std::uint64_t> cgroupRoom(const KernelFileReader& read) {
    const auto groups = read("/proc/self/cgroup");
    if (!groups) return std::nullopt;
    std::optional<std::uint64_t> room;
    std::istringstream lines(*groups);
    std::string line;
    while (std::getline(lines, line)) {
        // hierarchy-ID:controllers:path
        const auto first = line.find(':');
        const auto second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        if (path.empty() || path.front() != '/') continue;
        // The groups are looked for where systems mount them, version 2 at /sys/fs/cgroup and
        // version 1's memory controller at /sys/fs/cgroup/memory; a group mounted elsewhere is
        // not seen.
        if (line.substr(0, first) == "0" && controllers.empty()) {
            takeLeast(room, groupRoom(read, "/sys/fs/cgroup", path, "memory.max", "memory.current",
                                      "inactive_file"));
            continue;
        }
        std::istringstream names(controllers);
        std::string name;
        while (std::getline(names, name, ','))
            if (name == "memory")
                takeLeast(room,
                          groupRoom(read, "/sys/fs/cgroup/memory", path, "memory.limit_in_bytes",
                                    "memory.usage_in_bytes", "total_inactive_file"));
    }
    return room;
}

std::optional<std::uint64_t> softLimit(int resource) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

} // namespace

std::optional<std::string> readKernelFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::uint64_t availableMemoryBytes(const KernelFileReader& read, const ProcessLimits& limits) {
    std::optional<std::uint64_t> room;
    if (const auto meminfo = read("/proc/meminfo")) {
        const auto available = kernelTableField(*meminfo, "MemAvailable");
        takeLeast(room, available ? std::optional(*available * kKiB) : std::nullopt);
    }
    takeLeast(room, cgroupRoom(read));
    if (limits.addressSpace || limits.data) {
        const auto status = read("/proc/self/status");
        auto roomUnder = [&](std::optional<std::uint64_t> limit, std::string_view used) {
            if (!limit) return std::optional<std::uint64_t>();
            const auto kib = status ? kernelTableField(*status, used) : std::nullopt;
            // Without knowing what is used, the limit itself is the most there can be.
            return std::optional(kib ? minus(*limit, *kib * kKiB) : *limit);
        };
        takeLeast(room, roomUnder(limits.addressSpace, "VmSize"));
        takeLeast(room, roomUnder(limits.data, "VmData"));
    }
    return room.value_or(UINT64_MAX);
}

std::uint64_t availableMemoryBytes() {
    return availableMemoryBytes(readKernelFile,
                                ProcessLimits{softLimit(RLIMIT_AS), softLimit(RLIMIT_DATA)});
}

} // namespace zenoku
