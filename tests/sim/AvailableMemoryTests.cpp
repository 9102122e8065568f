/*
 * Tests availableMemoryBytes, which returns the least room left among MemAvailable, the process's
 * cgroup limits and its address-space and data limits. It reads kernel files through a reader
 * function, so each case supplies its own files. A second test compares the real result with
 * /proc/meminfo read directly. Where nothing is known, the result is UINT64_MAX.
 */
#include "sim/AvailableMemory.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace zenoku {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;

/// A set of kernel files, as a system would show them.
struct Files {
    std::map<std::string, std::string> files;
    // The reader maps a path to its text, or to nothing when the map has no such file. The lambda
    // holds `this`, so the Files must outlive the reader, as each case does within the loop.
    KernelFileReader reader() const {
        return [this](const std::string& path) -> std::optional<std::string> {
            const auto found = files.find(path);
            if (found == files.end()) return std::nullopt;
            return found->second;
        };
    }
};

const std::string kMeminfo = "MemTotal:       16384000 kB\n"
                             "MemFree:         1024000 kB\n"
                             "MemAvailable:    8192000 kB\n"
                             "Buffers:           10240 kB\n";
const std::string kStatus = "Name:\tzenoku-sim\n"
                            "VmPeak:\t  409600 kB\n"
                            "VmSize:\t  307200 kB\n"
                            "VmData:\t  102400 kB\n";

TEST(AvailableMemory, TheLeastRoomOfMemoryGroupsAndLimits) {
    struct Case {
        const char* name;
        Files files;
        ProcessLimits limits;
        std::uint64_t expected;
    };
    // 8192000 kB times 1024: the MemAvailable of kMeminfo in bytes.
    const std::uint64_t memAvailable = 8192000ull * 1024;
    // A cgroup v2 group's room is memory.max less memory.current without inactive_file, here
    // 3221225472 − 973741824. A group reading max is no limit, so its parent's 2000 − 1500 = 500
    // applies. Usage above the limit gives 0. Under cgroup v1 the memory controller's path is used
    // with total_inactive_file, giving 2147483648 − 1100000000. Process limits subtract VmSize
    // (300 MiB) or VmData (100 MiB), give 0 once exceeded, and count whole when there is no
    // status.
    const Case cases[] = {
        {"nothing known", {}, {}, UINT64_MAX},
        {"MemAvailable only", {{{"/proc/meminfo", kMeminfo}}}, {}, memAvailable},
        {"cgroup v2 limit below MemAvailable",
         {{{"/proc/meminfo", kMeminfo},
           {"/proc/self/cgroup", "0::/user.slice/run-1.scope\n"},
           {"/sys/fs/cgroup/user.slice/run-1.scope/memory.max", "3221225472\n"},
           {"/sys/fs/cgroup/user.slice/run-1.scope/memory.current", "1073741824\n"},
           {"/sys/fs/cgroup/user.slice/run-1.scope/memory.stat",
            "anon 900000000\nfile 170000000\ninactive_file 100000000\nactive_file 70000000\n"}}},
         {},
         3221225472ull - (1073741824ull - 100000000ull)},
        {"cgroup v2 without limit, parent limited",
         {{{"/proc/self/cgroup", "0::/a/b\n"},
           {"/sys/fs/cgroup/a/b/memory.max", "max\n"},
           {"/sys/fs/cgroup/a/b/memory.current", "500\n"},
           {"/sys/fs/cgroup/a/memory.max", "2000\n"},
           {"/sys/fs/cgroup/a/memory.current", "1500\n"}}},
         {},
         500},
        {"cgroup v2 over its limit",
         {{{"/proc/self/cgroup", "0::/\n"},
           {"/sys/fs/cgroup/memory.max", "1000\n"},
           {"/sys/fs/cgroup/memory.current", "1200\n"}}},
         {},
         0},
        {"cgroup v1 memory controller",
         {{{"/proc/meminfo", kMeminfo},
           {"/proc/self/cgroup", "5:cpu,cpuacct:/x\n4:memory:/jobs/42\n0::/\n"},
           {"/sys/fs/cgroup/memory/jobs/42/memory.limit_in_bytes", "2147483648\n"},
           {"/sys/fs/cgroup/memory/jobs/42/memory.usage_in_bytes", "1147483648\n"},
           {"/sys/fs/cgroup/memory/jobs/42/memory.stat",
            "cache 0\ninactive_file 1\ntotal_inactive_file 47483648\n"},
           {"/sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"},
           {"/sys/fs/cgroup/memory/memory.usage_in_bytes", "3202121728\n"}}},
         {},
         2147483648ull - 1100000000ull},
        {"address-space limit",
         {{{"/proc/meminfo", kMeminfo}, {"/proc/self/status", kStatus}}},
         {512 * kMiB, std::nullopt},
         512 * kMiB - 300 * kMiB},
        {"data limit",
         {{{"/proc/meminfo", kMeminfo}, {"/proc/self/status", kStatus}}},
         {std::nullopt, 200 * kMiB},
         100 * kMiB},
        {"limit already passed", {{{"/proc/self/status", kStatus}}}, {100 * kMiB, std::nullopt}, 0},
        {"limit without status",
         {{{"/proc/meminfo", kMeminfo}}},
         {64 * kMiB, std::nullopt},
         64 * kMiB},
        {"unreadable numbers are no limit",
         {{{"/proc/meminfo", "MemAvailable:   lots kB\nMemAvailableX: 5 kB\n"},
           {"/proc/self/cgroup", "0::/g\n"},
           {"/sys/fs/cgroup/g/memory.max", "12abc\n"},
           {"/sys/fs/cgroup/g/memory.current", "5\n"}}},
         {},
         UINT64_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(availableMemoryBytes(c.files.reader(), c.limits), c.expected);
    }
}

/// MemAvailable of /proc/meminfo in bytes, read here without the reader under test; nothing
/// where the kernel does not show it.
std::optional<std::uint64_t> memAvailableBytes() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kib = 0;
    // Each line is read as a key and a number, and the rest of the line, the kB unit, is skipped.
    // A value that fails to read ends the loop with nothing.
    while (meminfo >> key >> kib) {
        if (key == "MemAvailable:") return kib * 1024;
        meminfo.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return std::nullopt;
}

TEST(AvailableMemory, ThisProcessHasSomeAndNoMoreThanTheSystemReports) {
    const auto before = memAvailableBytes();
    const std::uint64_t available = availableMemoryBytes();
    const auto after = memAvailableBytes();
    if (!before || !after) GTEST_SKIP() << "the kernel shows no MemAvailable";
    EXPECT_GT(available, 0u);
    // Other programs take and give back memory meanwhile: an eighth of slack on the larger
    // of the two readings.
    const std::uint64_t reported = std::max(*before, *after);
    EXPECT_LE(available, reported + reported / 8);
}

} // namespace
} // namespace zenoku
