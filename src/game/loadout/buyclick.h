#pragma once

#include <string>

#include "engine/scene/component.h"

namespace holdover {

// The kit shop popup, in the menu and in every level.
class Buyclick : public Component {
public:
    static inline Ref<Buyclick> Mee;

    // "Knife", "Bomb" or "Medikit" while that panel is open.
    std::string Buystatus = " ";

    void Knifeup();
    void Bombup();
    void Medikitup();
    void Knifedown();
    void Bombdown();
    void Medikitdown();
};

}  // namespace holdover
