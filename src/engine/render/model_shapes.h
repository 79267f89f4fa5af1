#pragma once

#include <string_view>

#include "engine/core/markup.h"
#include "engine/render/model_surface.h"
#include "engine/scene/fields.h"

// The shapes of docs/models.md, read from content. Private to the model builder.
namespace holdover::modelling {

// One shape's element and its attributes.
struct ShapeReader {
    const Node& node;
    Fields& fields;
    // For the plain form of a model: curves with half the sides, no bevels, blobs one step less detailed.
    bool plain = false;

    template <class T>
    T get(std::string_view name, T fallback) const {
        fields(name, fallback);
        return fallback;
    }
    // A whole number within limits.
    int count(std::string_view name, int fallback, int least, int most) const;
    // The points of `path`, or `from` and `to`, moved `aside` to their right.
    std::vector<Vec3> path() const;
    // The level grid given by `size` and `cells`.
    Surface sheet(Vec2 default_size, Vec2 default_cells) const;
};

// The shape that the element describes, about its own origin. An unknown element is a fault.
Surface make_shape(const ShapeReader& in);
Surface make_terrain(const ShapeReader& in);
// Where the content of a terrain's <scatter> stands on that terrain.
std::vector<Mat4> scatter_places(const ShapeReader& in, const Surface& land);
// Where the content of an <along> stands on its path.
std::vector<Mat4> places_along(const ShapeReader& in);

}  // namespace holdover::modelling
