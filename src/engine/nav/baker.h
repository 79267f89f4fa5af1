#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/nav/tile.h"

namespace holdover::nav {

// Bakes tiles ahead of need on a thread of its own, so that a walker who comes near one does not hold the frame up.
// A tile reaches the mesh only when the mesh takes it, which keeps the order in which the mesh grows, and so every
// route, the same however fast the thread is. Called from one thread only.
class Baker {
public:
    Baker();
    ~Baker();
    Baker(const Baker&) = delete;
    Baker& operator=(const Baker&) = delete;

    // Queues the tile to be baked from this scenery, after those queued before it. Nothing if it is queued already.
    void order(TileKey key, std::vector<physics::Shape> scenery);
    bool has_ordered(TileKey key) const { return orders_.contains(key); }
    // The tile baked from this scenery: its order's result, waited for if it is being baked; baked here if it has not
    // been started, or if it was not ordered, or ordered with other scenery. A fault in the bake is raised here.
    TileData take(TileKey key, const std::vector<physics::Shape>& scenery);
    // Drops the orders for which `is_stale` holds.
    void cancel_if(const std::function<bool(TileKey key, const std::vector<physics::Shape>& scenery)>& is_stale);

private:
    struct Order {
        explicit Order(TileKey key, std::vector<physics::Shape> scenery);
        ~Order();
        std::vector<physics::Shape> scenery;
        std::packaged_task<TileData()> task;
        std::future<TileData> result;
    };

    void work(std::stop_token stop);

    std::map<TileKey, std::shared_ptr<Order>> orders_;
    std::mutex mutex_;
    std::condition_variable_any woken_;
    // Shared with the thread, under the mutex.
    std::deque<std::shared_ptr<Order>> queue_;
    std::jthread thread_;
};

}  // namespace holdover::nav
