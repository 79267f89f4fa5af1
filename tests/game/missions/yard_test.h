#pragma once

#include <fmt/core.h>

#include "game/combat/player.h"
#include "game/missions/leveltarget.h"
#include "game/missions/move_ai.h"
#include "game/support/game_test.h"

namespace holdover {

// An empty yard in which the player crouches behind a barrier at the origin. A test brings the enemies and the record.
class YardTest : public GameTest {
protected:
    static constexpr const char* kMission = R"(<use template="level/mission"/>)";

    // Attributes that the record leaves out keep the controller's defaults. Returns when the controls are up.
    Driver& play(const std::string& record, const std::string& objects) {
        Leveltarget::xmlDoc = LevelData::parse("<Levels><Level1 " + record + "/></Levels>");
        open_xml(R"(<include file="levels/yard"/>)" + objects).wait(6.5f);
        return game();
    }

    static std::string enemy(const std::string& attributes) {
        return R"(<use template="level/enemy" )" + attributes + "/>";
    }

    static std::vector<Ref<MoveAI>> living() {
        auto brains = scene::find_all<MoveAI>();
        std::erase_if(brains, [](const Ref<MoveAI>& brain) { return brain->Stopnow; });
        return brains;
    }
    static void kill(Object& enemy) { send(enemy, msg::Checkhealth{1e6f}); }
    static bool is_won() { return ChecklevelstatusState::Showgroup == ChecklevelstatusState::kWon; }
    static bool is_lost() { return ChecklevelstatusState::Showgroup == ChecklevelstatusState::kLost; }
};

}  // namespace holdover
