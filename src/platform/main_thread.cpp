#include "platform/main_thread.h"

#include <mutex>
#include <utility>

namespace holdover::main_thread {
namespace {
std::mutex mutex;
std::vector<Work> posted;
}  // namespace

void post(Work work) {
    const std::scoped_lock lock(mutex);
    posted.push_back(std::move(work));
}

std::vector<Work> take_posted() {
    const std::scoped_lock lock(mutex);
    return std::exchange(posted, {});
}

}  // namespace holdover::main_thread
