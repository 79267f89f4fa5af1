/*
 * Drives a shop tab that shows one item at a time and leaves the details to virtual hooks such as
 * shown, offer and equip_item. Stepping, buying and equipping change their state first and then go
 * through CheckItems, which reads ownership afresh and redraws the buttons, price and caption
 * before show_item fills in the rest. A new action has to end in the same refresh.
 */
#include "game/menu_canvas/carousel.h"

#include "engine/ui/widgets.h"
#include "game/combat/helpers.h"
#include "game/menu_canvas/menu_widgets.h"
#include "game/state/save_data.h"
#include "platform/log.h"

namespace holdover {

void Carousel::describe(Fields& f) {
    f("Pricetext", Pricetext);
    f("eq", eq);
    f("Buybutton", Buybutton);
    f("Equipbutton", Equipbutton);
    f("Prevbutton", Prevbutton);
    f("Nextbutton", Nextbutton);
    f("lit_dots", lit_dots);
    f("for_sale_marks", for_sale_marks);
    f("stat_bars", stat_bars);

    f.handler("Nextclicked", this, &Carousel::Nextclicked);
    f.handler("Prevclicked", this, &Carousel::Prevclicked);
    f.handler("BuyItem", this, &Carousel::BuyItem);
    f.handler("Equipbuttonclicked", this, &Carousel::Equipbuttonclicked);
}

bool Carousel::GetUnlockStatus(int Checkindexvalue) const {
    return owns_item(ownership_key(), Checkindexvalue);
}

void Carousel::UnlockItem(int Indexnumber) {
    set_item_digit(ownership_key(), Indexnumber, 1);
}

void Carousel::CheckItems() {
    const bool owned = GetUnlockStatus(shown());
    Buybutton->set_active(!owned);
    Equipbutton->set_active(owned);
    for (const ObjectRef& mark : for_sale_marks) mark->set_active(!owned);
    Pricetext->text = std::to_string(offer().price);
    eq->text = offer().caption;
    show_only(lit_dots, shown());
    CheckPrevandNextbuttons();
    show_item();
}

void Carousel::CheckPrevandNextbuttons() {
    Prevbutton->set_active(shown() > 0);
    Nextbutton->set_active(shown() < kItemCount - 1);
}

void Carousel::step(int direction) {
    // shown() returns a reference, so this writes the tab's own index. The clamp keeps it within 0
    // to 5: a step forward from 5 gives 6 and falls back to 5.
    shown() = std::clamp(shown() + direction, 0, kItemCount - 1);
    CheckItems();
    Playbuttonsound();
}

void Carousel::BuyItem() {
    // An owned item skips the charge, and a refused charge skips the unlock. equip_shown checks
    // ownership again, so a failed purchase equips nothing but still refreshes the tab.
    if (!GetUnlockStatus(shown()) && Menuscript::charge(offer().price)) UnlockItem(shown());
    equip_shown();
    Playbuttonsound();
}

void Carousel::Equipbuttonclicked() {
    equip_shown();
    if (clicks_on_equip()) Playbuttonsound();
}

void Carousel::equip_shown() {
    if (GetUnlockStatus(shown())) {
        log::info("Equip clicked...");
        equip_item();
    }
    CheckItems();
}

void Carousel::show_bars(std::span<const float> shares) {
    std::size_t bar = 0;
    for (const float share : shares) slide_fill(stat_bars.at(bar++), share);
}

}  // namespace holdover
