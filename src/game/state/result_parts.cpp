/*
 * Ties the listed members of ResultParts to their own names through one table, which both methods
 * walk. describe_parts offers the members to the scene under those names, and find_parts fills the
 * ones left unassigned and faults on one it cannot find. find_parts has to come after the scene's
 * assignments, since it keeps a part that is already set.
 */
#include "game/state/result_parts.h"

#include "engine/core/fault.h"
#include "engine/scene/object.h"

namespace holdover {
namespace {

struct Part {
    const char* name;
    // A pointer to member, so that one constant table serves whichever ResultParts object the
    // methods run on.
    ObjectRef ResultParts::*field;
};

// clang-format off
#define PART(name) Part{#name, &ResultParts::name}
// A new part needs an entry here besides its declaration; without one these methods neither offer
// it to the scene nor look it up.
constexpr Part kParts[] = {
    PART(Cashbtn), PART(Text_TotalCoins), PART(Trimmings), PART(Fg1), PART(Fg2), PART(Fg3), PART(Fbg), PART(Stampsound),
    PART(Typesound), PART(Moneysound1), PART(Completegroup), PART(Bg), PART(Completetext), PART(Place), PART(Pop2),
    PART(Showbg), PART(Patch1), PART(Patch2), PART(Patch3), PART(Patch4), PART(Patch5), PART(gunBg), PART(gun1),
    PART(gun2), PART(gun3), PART(Continue), PART(home), PART(Offers), PART(Headshottext), PART(Killedtext),
    PART(Durationtext), PART(Accuracytext), PART(Timebonustext), PART(Assignheadshottext), PART(Assignkilledtext),
    PART(Assigndurationtext), PART(Assignaccuracytext), PART(Assigntimebonustext), PART(Headshotstar), PART(Killedstar),
    PART(Durationstar), PART(Accuracystar), PART(Timebonusstar), PART(Failgroup), PART(FBg), PART(FCompletetext),
    PART(FPlace), PART(FShowbg), PART(FPatch1), PART(FPatch2), PART(FPatch3), PART(FPatch4), PART(Fskull), PART(Fstar),
    PART(Ftime), PART(Fhead), PART(FStamp), PART(FContinue), PART(Fskip), PART(Fquit), PART(FOffers),
    PART(FHeadshottext), PART(FKilledtext), PART(FDurationtext), PART(FAccuracytext), PART(FAssignheadshottext),
    PART(FAssignkilledtext), PART(FAssigndurationtext), PART(FAssignaccuracytext), PART(Victoryset),
    PART(Victorypopupbg), PART(Character), PART(Eliminatedimg), PART(Beatset), PART(Beatbg), PART(Beatpopupbg),
    PART(User1), PART(User2), PART(Sharebtn), PART(Beatclose),
};
#undef PART
// clang-format on

}  // namespace

void ResultParts::describe_parts(Fields& f) {
    for (const auto& [name, field] : kParts) f(name, this->*field);
}

void ResultParts::find_parts(const Object& screen) {
    for (const auto& [name, field] : kParts) {
        ObjectRef& part = this->*field;
        if (!part) part = screen.descendant(name);
        if (!part) fault(std::string("the result screen has no part ") + name);
    }
}

}  // namespace holdover
