/*
 * Keeps each order in a map by tile and, until it is started, in a queue shared with the worker
 * thread. An order is run only by whoever took it off the queue, the worker or take, so it is
 * never run twice. The map belongs to the calling thread and needs no lock; the queue is touched
 * only under the mutex. Shared ownership lets an order be dropped while the worker still bakes it.
 */
#include "engine/nav/baker.h"

#include "platform/main_thread.h"

namespace holdover::nav {

// The task holds this order's address, so an order must stay where it was made.
Baker::Order::Order(TileKey key, std::vector<physics::Shape> shapes)
    : scenery(std::move(shapes)), task([this, key] { return bake_tile(key, scenery); }), result(task.get_future()) {}

// An order that was never taken frees what it baked; by now nobody else holds it, so it is done or was never started.
Baker::Order::~Order() {
    if (!result.valid() || result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    try {
        discard(result.get());
    } catch (const std::exception&) {
        // The fault belonged to a tile that nobody wanted after all.
    }
}

// The thread is the last member, so it starts once the queue and the mutex exist and is joined
// before they go.
Baker::Baker() : thread_([this](std::stop_token stop) { work(stop); }) {}

Baker::~Baker() {
    thread_.request_stop();
    woken_.notify_one();
}

void Baker::order(TileKey key, std::vector<physics::Shape> scenery) {
    if (has_ordered(key)) return;
    const auto order = std::make_shared<Order>(key, std::move(scenery));
    orders_.emplace(key, order);
    {
        const std::scoped_lock lock(mutex_);
        queue_.push_back(order);
    }
    woken_.notify_one();
}

TileData Baker::take(TileKey key, const std::vector<physics::Shape>& scenery) {
    const auto found = orders_.find(key);
    if (found == orders_.end()) return bake_tile(key, scenery);
    const std::shared_ptr<Order> order = found->second;
    orders_.erase(found);
    bool is_waiting = false;
    {
        const std::scoped_lock lock(mutex_);
        // If nothing was erased, the worker already has the order, and get() below waits for it.
        is_waiting = std::erase(queue_, order) > 0;
    }
    // The dropped order may still be baking; its last holder then frees the result.
    if (order->scenery != scenery) return bake_tile(key, scenery);
    if (is_waiting) order->task();
    return order->result.get();
}

void Baker::cancel_if(const std::function<bool(TileKey, const std::vector<physics::Shape>&)>& is_stale) {
    std::erase_if(orders_, [&](const auto& entry) {
        const auto& [key, order] = entry;
        if (!is_stale(key, order->scenery)) return false;
        const std::scoped_lock lock(mutex_);
        std::erase(queue_, order);
        return true;
    });
}

void Baker::work(std::stop_token stop) {
    main_thread::give_way();
    while (true) {
        std::shared_ptr<Order> order;
        {
            std::unique_lock lock(mutex_);
            // After a stop this still returns true while orders are queued, so they are baked
            // before the thread ends.
            if (!woken_.wait(lock, stop, [&] { return !queue_.empty(); })) return;
            order = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs without the lock, so that ordering can go on meanwhile. A fault is stored in the
        // future and does not end the thread.
        order->task();
    }
}

}  // namespace holdover::nav
