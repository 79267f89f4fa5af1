#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace holdover {

// A set of the 32 layers. In content: names or numbers, "Default 9" or "all -IgnoreRaycast".
struct LayerMask {
    std::uint32_t bits = ~0u;

    static constexpr LayerMask all() { return {}; }
    template <class... Layers>
    static constexpr LayerMask of(Layers... layers) {
        return {(0u | ... | (1u << layers))};
    }
    template <class... Layers>
    static constexpr LayerMask all_but(Layers... layers) {
        return {~of(layers...).bits};
    }
    constexpr bool has(int layer) const { return (bits >> layer & 1u) != 0; }
};

// One for each bit of a LayerMask.
constexpr int kLayerCount = 32;
constexpr int kIgnoreRaycastLayer = 2;
constexpr LayerMask kDefaultRayMask = LayerMask::all_but(kIgnoreRaycastLayer);

namespace layers {
void define(std::string_view name, int layer);
// The layer with that name or number.
std::optional<int> find(std::string_view name);
}  // namespace layers

}  // namespace holdover
