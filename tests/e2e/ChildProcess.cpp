/*
 * Forks and executes a program with its own environment and output files, then follows it by
 * polling waitpid. Reaping happens in running() alone, which also records the exit status;
 * waiting, stopping and signalling all go through it. The status therefore stays -1 until one of
 * those calls has noticed the end.
 */
#include "ChildProcess.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace e2e {

namespace {

// Built before fork: the child of a process with threads may only exec.
std::vector<std::string> environment_with(const ChildProcess::Setup& setup)
{
    // An inherited entry is dropped when the setup names its variable, whether to set or to remove
    // it, and the new values are appended afterwards. So A=1 with A set to 2 leaves just A=2.
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        std::string line = *entry;
        std::string name = line.substr(0, line.find('='));
        bool changed = false;
        for (const auto& [key, value] : setup.environment)
            changed = changed || key == name;
        if (!changed)
            result.push_back(line);
    }
    for (const auto& [key, value] : setup.environment)
        if (value)
            result.push_back(key + "=" + *value);
    return result;
}

// The result points into `strings`, which must outlive it unchanged; exec needs the closing null.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (auto& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Setup& setup)
{
    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = environment_with(setup);
    std::vector<char*> args = pointers(arguments);
    std::vector<char*> envp = pointers(environment);
    // Close-on-exec keeps these descriptors out of the program; the copies dup2 makes at 1 and 2
    // stay open.
    int out = open(setup.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int err = open(setup.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    m_pid = fork();
    if (m_pid == 0) {
        // _exit skips the exit handlers and stdio buffers inherited from the test.
        if (!setup.directory.empty() && chdir(setup.directory.c_str()) != 0)
            _exit(126);
        int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // Comes after the output copies, because `out` or `err` may itself be descriptor 3.
        if (setup.fd3 >= 0)
            dup2(setup.fd3, 3);
        execvpe(args[0], args.data(), envp.data());
        _exit(127);
    }
    close(out);
    close(err);
}

ChildProcess::~ChildProcess() { stop(5); }

void ChildProcess::stop(int seconds)
{
    if (!running())
        return;
    ::kill(m_pid, SIGTERM);
    if (!wait_for_exit(seconds)) {
        ::kill(m_pid, SIGKILL);
        wait_for_exit(60);
    }
}

bool ChildProcess::running()
{
    // A failed fork leaves -1, which waitpid and kill would take as a whole group of processes.
    // After reaping, the id may belong to another process.
    if (m_pid <= 0 || m_exited)
        return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_exited = true;
        // Exit code 3 is kept as 3; an end by SIGKILL (9) becomes 137.
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return !m_exited;
}

bool ChildProcess::wait_for_exit(int seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (running()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void ChildProcess::signal(int number)
{
    if (running())
        ::kill(m_pid, number);
}

}
