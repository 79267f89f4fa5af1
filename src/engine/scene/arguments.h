#pragma once

#include <string>

namespace holdover::scene {

// Lets the game fill in a scene's parameters just before it is read: "Yard" may become "Yard(night=true)".
void set_arguments(std::string (*add_to_name)(const std::string&));

}  // namespace holdover::scene
