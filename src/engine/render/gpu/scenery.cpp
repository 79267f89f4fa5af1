/*
 * Merges the scene's solid static meshes into batches with baked light, and redoes that work only
 * when something it was baked from differs. `adopt` compares the current meshes, air and lamps
 * with those last baked and calls `rebuild` on a difference; `draw`, `bind_light` and `light` then
 * use the result. `adopt` has to come first, as `light_` is empty until then and its accessors
 * dereference it. A mesh caught changing goes to `restless_` and stays in the caller's list from
 * then on.
 */
#include "engine/render/gpu/scenery.h"

#include "platform/memory.h"

namespace holdover::render {
namespace {

// The limits of an area that is fitted to the scenery, and the room left around it for shadows to fall in.
const Vec3 kLargestFittedArea{160, 40, 160};
constexpr float kLongestFittedShadow = 20;

// An area given with a width and depth above 0 is used as it is; otherwise one is fitted. Scenery
// 20 by 6 by 20 standing on the ground gets 2 + 2 * 6 = 14 of room on each side, so the area is 48
// by 7 by 48.
Bounds shadow_area(const Atmosphere& air, Bounds standing) {
    if (air.area_size.x > 0 && air.area_size.z > 0)
        return {air.area_center - air.area_size / 2.0f, air.area_center + air.area_size / 2.0f};
    const Vec3 centre{air.area_center.x, air.ground_level, air.area_center.z};
    // With nothing standing, the bounds shrink to a point and the area comes out 4 by 1 by 4.
    if (standing.empty()) standing.add(centre);
    standing.low.y = air.ground_level;
    const float room = std::min(2 + 2 * standing.size().y, kLongestFittedShadow);
    const Vec3 size = standing.size() + Vec3(2 * room, 1, 2 * room);
    const Vec3 half = glm::min(size, kLargestFittedArea) / 2.0f;
    const Vec3 play = size / 2.0f - half;
    // Where the limit cuts the size, the area slides towards the air's centre without leaving the
    // roomier bounds: 328 across leaves 328 / 2 - 80 = 84 of play either way. Where nothing is
    // cut, play is 0 and the scenery's own centre wins.
    const Vec3 middle = glm::clamp(centre, standing.centre() - play, standing.centre() + play);
    return {middle - half, middle + half};
}

}  // namespace

Scenery::Member::Member(MeshRenderer& from)
    : mesh(from),
      model(from.model.get()),
      to_world(from.object().to_world()),
      color(from.color),
      skin(from.skin),
      layer(from.object().layer) {}

void Scenery::adopt(std::vector<Renderer*>& renderers, const Lighting& lighting) {
    std::erase(restless_, Ref<MeshRenderer>());
    // Compares each baked mesh with its state now. One that moved or changed colour costs a single
    // rebuild without it, rather than one at every change.
    for (const Member& member : members_)
        if (member.mesh && member != Member(*member.mesh)) restless_.push_back(member.mesh);

    std::vector<Member> present;
    present.reserve(members_.size());
    std::erase_if(renderers, [&](Renderer* renderer) {
        auto* mesh = renderer->object().is_static ? dynamic_cast<MeshRenderer*>(renderer) : nullptr;
        if (!mesh || !mesh->model || !mesh->is_solid() || std::ranges::count(restless_, Ref(mesh))) return false;
        // The order counts in the comparison below, so the same meshes in another order are baked
        // again.
        present.emplace_back(*mesh);
        // A textured mesh counts as a member but stays in `renderers`.
        return !mesh->texture;
    });
    // Testing `light_` makes the first call build even when there are no meshes and the rest
    // happens to match.
    if (light_ && present == members_ && lighting.air == air_ && lighting.lamps == lamps_) return;

    members_ = std::move(present);
    air_ = lighting.air;
    lamps_ = lighting.lamps;
    rebuild(lighting);
}

void Scenery::rebuild(const Lighting& lighting) {
    batches_.reset();
    // Set even without meshes, so that `light()` and `bind_light` have something to dereference.
    light_.emplace();
    if (members_.empty()) return;

    std::vector<const MeshRenderer*> meshes;
    for (const Member& member : members_) meshes.push_back(member.mesh.get());
    batches_.emplace(meshes, lighting);
    memory::release_freed();
    // The light needs the batches' bounds and casters, and `spare_shadows` needs the light, so the
    // casters and the map are dropped only after both steps.
    light_.emplace(lighting, shadow_area(lighting.air, batches_->standing()), [&] { batches_->draw_casters(); });
    batches_->spare_shadows(*light_);
    batches_->forget_casters();
    light_->forget_map();
    memory::release_freed();
}

void Scenery::draw(const View& view, const Cover& cover) {
    if (batches_) batches_->draw(view, cover);
}

}  // namespace holdover::render
