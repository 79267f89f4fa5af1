/*
 * Runs a part of the benchmark in a fresh process of this same program and passes its result back
 * as the exit code, with one code kept for failure.
 */
#include "benchmark/apart.h"

#include <spawn.h>
#include <sys/wait.h>

#include <exception>
#include <stdexcept>

#include "platform/log.h"

extern char** environ;

namespace holdover {

int run_apart(const std::vector<std::string>& arguments, const std::string& part) {
    std::vector<const char*> argv{"benchmark"};
    // The pointers borrow from `arguments`, which outlives the spawn; the null ends the list.
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    pid_t process = -1;
    if (posix_spawn(&process, "/proc/self/exe", nullptr, nullptr, const_cast<char**>(argv.data()), environ) != 0)
        throw std::runtime_error("cannot start a process for " + part);
    int status = 0;
    waitpid(process, &status, 0);
    // A process killed by a signal has no exit code, so that is checked first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == kCannotRun) throw std::runtime_error(part + " did not finish");
    return WEXITSTATUS(status);
}

int run_here(const std::function<int()>& part) {
    try {
        return part();
    } catch (const std::exception& error) {
        log::alarm("{}", error.what());
        return kCannotRun;
    }
}

}  // namespace holdover
