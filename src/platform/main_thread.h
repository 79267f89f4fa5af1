#pragma once

#include <functional>
#include <vector>

// The way from any thread to the main one.
namespace holdover::main_thread {

using Work = std::function<void()>;

void post(Work work);
// For whoever runs it, once a frame: everything posted so far, in order.
std::vector<Work> take_posted();

// For a thread that works ahead of the frames: from now on it gives way to the main one wherever they share a core.
void give_way();

}  // namespace holdover::main_thread
