// Measuring where a benchmark's own history does not count: thread CPU time, which a
// process sharing the core does not inflate, and a fresh child process, whose memory no
// earlier round has used, so that page faults count as they do in a program's first run.
#pragma once

#include <malloc.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

inline double ThreadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The thread CPU seconds that `work` takes, page faults included.
template <typename F> double CpuSecondsOf(F&& work)
{
    double start = ThreadCpuSeconds();
    work();
    return ThreadCpuSeconds() - start;
}

// Runs `measure` in a forked child and returns the number it returned, NaN when the
// child failed. The heap's free memory goes back to the system first, so the child
// meets only pages it faults in itself; it ends without running any destructor.
template <typename F> double InFreshProcess(F&& measure)
{
    malloc_trim(0);
    int fds[2];
    if (pipe(fds) != 0)
        return NAN;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        double value = measure();
        _exit(write(fds[1], &value, sizeof value) == sizeof value ? 0 : 1);
    }
    close(fds[1]);
    double value = NAN;
    if (pid < 0 || read(fds[0], &value, sizeof value) != sizeof value)
        value = NAN;
    close(fds[0]);
    int status = 0;
    if (pid > 0 && (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status)))
        value = NAN;
    return value;
}

// A kB figure of /proc/self/status ("VmRSS", "VmHWM") in bytes; 0 if absent.
inline double StatusBytes(const char* field)
{
    FILE* file = std::fopen("/proc/self/status", "r");
    if (!file)
        return 0;
    char line[256];
    double bytes = 0;
    size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, file)) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            bytes = std::atof(line + length + 1) * 1024;
            break;
        }
    }
    std::fclose(file);
    return bytes;
}

}
