#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "platform/context_local.h"

namespace holdover {

struct Node;

struct ModelVertex {
    enum Slot : std::uint8_t { Own, Paint, Trim };

    Vec3 position;
    Vec3 normal;
    // sRGB. For the slots Paint and Trim it multiplies the renderer's colour of that name, 128 being 1.
    std::uint8_t r = 255, g = 255, b = 255;
    Slot slot = Own;
    // 255 ignores the light: lamps, lit windows.
    std::uint8_t glow = 0;
    // 255 glints in the sun: metal, glass, water.
    std::uint8_t shine = 0;
};

// Parametric shapes merged into one mesh (docs/models.md). Seen from outside, a triangle's corners run clockwise.
class Model {
public:
    // From assets/models/; the name may carry arguments.
    static std::shared_ptr<Model> load(std::string_view name);
    // From the shapes inside `node`. Equal shapes share one model.
    static Asset<Model> from_shapes(const Node& node);

    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;
    Vec3 low, high;

    // The renderer's copy, made when first drawn in a context.
    ContextLocal<std::shared_ptr<void>> uploaded;

    // The same shapes with half the sides to their curves and without bevels, for when the model is a few pixels
    // across; itself where that saves little. Made when first asked for.
    Model& plain();

private:
    // What the plain form is made from, until it is made.
    std::shared_ptr<const Node> source_;
    std::shared_ptr<Model> plain_;
};

}  // namespace holdover
