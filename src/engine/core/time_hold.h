#pragma once

namespace holdover::game_time {

// While one exists the time scale reads 0. A scale set meanwhile is kept for afterwards, so whatever lies over the game
// need not know what the game does underneath, and the game cannot restart time under it.
class Hold {
public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
};

}  // namespace holdover::game_time
