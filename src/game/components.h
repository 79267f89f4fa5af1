#pragma once

// Each folder of the game lists its components in its own components.cpp.
namespace holdover {

void register_state_components();
void register_combat_components();
void register_mission_components();
void register_tutorial_components();
void register_service_components();
void register_canvas_menu_components();
void register_world_menu_components();
void register_loadout_components();
void register_prototype_components();

}  // namespace holdover
