#pragma once

#include "engine/scene/fields.h"

namespace holdover {

// Everything on the result screen that is written to, animated or heard. A part that the scene does not assign is
// the object of the same name.
struct ResultParts {
    ObjectRef Cashbtn, Text_TotalCoins;
    // Shown with either panel.
    ObjectRef Trimmings, Fg1, Fg2, Fg3, Fbg;
    ObjectRef Stampsound, Typesound, Moneysound1;

    ObjectRef Completegroup, Bg, Completetext, Place, Pop2, Showbg, Patch1, Patch2, Patch3, Patch4, Patch5;
    ObjectRef gunBg, gun1, gun2, gun3, Continue, home, Offers;
    ObjectRef Headshottext, Killedtext, Durationtext, Accuracytext, Timebonustext;
    ObjectRef Assignheadshottext, Assignkilledtext, Assigndurationtext, Assignaccuracytext, Assigntimebonustext;
    ObjectRef Headshotstar, Killedstar, Durationstar, Accuracystar, Timebonusstar;

    ObjectRef Failgroup, FBg, FCompletetext, FPlace, FShowbg, FPatch1, FPatch2, FPatch3, FPatch4;
    ObjectRef Fskull, Fstar, Ftime, Fhead, FStamp, FContinue, Fskip, Fquit, FOffers;
    ObjectRef FHeadshottext, FKilledtext, FDurationtext, FAccuracytext;
    ObjectRef FAssignheadshottext, FAssignkilledtext, FAssigndurationtext, FAssignaccuracytext;

    ObjectRef Victoryset, Victorypopupbg, Character, Eliminatedimg;
    ObjectRef Beatset, Beatbg, Beatpopupbg, User1, User2, Sharebtn, Beatclose;

    void describe_parts(Fields& f);
    // Faults if one is neither assigned nor below `screen`.
    void find_parts(const Object& screen);
};

}  // namespace holdover
