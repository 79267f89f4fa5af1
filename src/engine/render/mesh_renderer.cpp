/*
 * Reads a mesh's model, skin and texture settings from markup, and keeps a list of textured
 * renderers whose pictures may scroll. Enabling a renderer enters it in the list; `scroll_all`
 * drops the ones that have stopped and moves the rest on.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/markup.h"
#include "engine/render/gpu/mesh.h"

namespace holdover {
namespace {

std::vector<Ref<MeshRenderer>> textured_renderers;

}  // namespace

void read_field(const FieldText& from, Skin& to) {
    // Without a space both searches give npos, so a single colour fails as well.
    const std::size_t gap = from.text.find(' ');
    const std::size_t second = from.text.find_first_not_of(' ', gap);
    if (second == std::string_view::npos) from.fail("a skin is two colours");
    read_field(FieldText{from.text.substr(0, gap), from.name, from.node}, to.paint);
    read_field(FieldText{from.text.substr(second), from.name, from.node}, to.trim);
}

void MeshRenderer::describe(Fields& f) {
    Renderer::describe(f);
    f("model", model);
    f("skin", skin);
    // Read after `skin`, so that one colour given alone replaces that half of the pair.
    f("paint", skin.paint);
    f("trim", skin.trim);
    f("unlit", unlit);
    f("additive", additive);
    f("casts_shadow", casts_shadow);
    f("texture", texture);
    f("tile", tile);
    f("texture_offset", texture_offset);
    f("scroll", scroll);
    if (const Node* shapes = f.content(); shapes && !shapes->children.empty()) model = Model::from_shapes(*shapes);
}

void MeshRenderer::dress(const Skin& new_skin) {
    for (const Ref<MeshRenderer>& part : object().get_all_below<MeshRenderer>(true)) part->skin = new_skin;
}

void MeshRenderer::on_enable() {
    if (texture && std::ranges::count(textured_renderers, Ref(this)) == 0) textured_renderers.push_back(this);
}

void MeshRenderer::scroll_all(float seconds) {
    // A renderer dropped here enters again at its next `on_enable`, which checks for duplicates.
    std::erase_if(textured_renderers, [](const Ref<MeshRenderer>& mesh) { return !mesh || !mesh->is_running(); });
    // The fraction keeps the offset from growing for ever: 0.9 moved by 0.25 becomes 0.15.
    for (const Ref<MeshRenderer>& mesh : textured_renderers)
        if (mesh->scroll != Vec2()) mesh->texture_offset = glm::fract(mesh->texture_offset + mesh->scroll * seconds);
}

void MeshRenderer::draw(const render::View& view) {
    if (model) render::draw_mesh(*this, view);
}

}  // namespace holdover
