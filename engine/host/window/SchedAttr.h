#pragma once
// Linux only: a thread's scheduling attributes, as the kernel's sched_getattr and
// sched_setattr take them. glibc has no wrapper for these calls, and the kernel's own header
// clashes with <sched.h>.

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace engine {

// struct sched_attr as of its first version (48 bytes).
struct SchedAttr {
    std::uint32_t size;
    std::uint32_t policy;
    std::uint64_t flags;
    std::int32_t nice;
    std::uint32_t priority;
    std::uint64_t runtime;  // for a fair thread, the turn it asks for, in nanoseconds
    std::uint64_t deadline;
    std::uint64_t period;
};

inline pid_t currentThreadId() { return static_cast<pid_t>(syscall(SYS_gettid)); }

inline bool readSchedAttr(pid_t thread, SchedAttr& attr) {
    return syscall(SYS_sched_getattr, thread, &attr, sizeof attr, 0) == 0;
}

inline bool writeSchedAttr(pid_t thread, SchedAttr attr) {
    attr.size = sizeof attr;
    return syscall(SYS_sched_setattr, thread, &attr, 0) == 0;
}

}  // namespace engine
