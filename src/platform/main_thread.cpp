/*
 * Hands work from any thread to the main one through a list guarded by a mutex.
 */
#include "platform/main_thread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <mutex>
#include <utility>

namespace holdover::main_thread {
namespace {
constexpr int kLowestPriority = 19;
std::mutex mutex;
std::vector<Work> posted;
}  // namespace

void post(Work work) {
    const std::scoped_lock lock(mutex);
    posted.push_back(std::move(work));
}

std::vector<Work> take_posted() {
    const std::scoped_lock lock(mutex);
    // The caller runs the batch after the lock is released, so work may itself post; that lands in
    // the next batch.
    return std::exchange(posted, {});
}

void give_way() {
    // On Linux a thread id here changes that thread alone.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kLowestPriority);
}

}  // namespace holdover::main_thread
