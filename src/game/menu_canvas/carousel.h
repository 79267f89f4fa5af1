#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "game/menu_canvas/menuscript.h"

namespace holdover {

// A shop tab that shows one of six items at a time, with a button to buy it or, once it is owned, to equip it.
class Carousel : public CanvasPage {
public:
    void describe(Fields& f) override;
    void on_enable() override { CheckItems(); }

    void Nextclicked() { step(1); }
    void Prevclicked() { step(-1); }
    // Buys the item on display and equips it.
    void BuyItem();
    void Equipbuttonclicked();

    void CheckItems();
    bool GetUnlockStatus(int Checkindexvalue) const;

protected:
    static constexpr int kItemCount = 6;

    struct Offer {
        int price;
        // On the equip button.
        std::string_view caption;
    };

    // The index of the item on display.
    virtual int& shown() = 0;
    virtual const char* ownership_key() const = 0;
    virtual Offer offer() = 0;
    virtual void show_item() = 0;
    virtual void equip_item() = 0;
    // Marks the item as owned.
    virtual void UnlockItem(int Indexnumber);
    // Whether the equip button answers with the click; buying always does.
    virtual bool clicks_on_equip() const { return true; }

    static std::string_view equip_caption(bool equipped) { return equipped ? "EQUIPPED" : "EQUIP"; }
    // Runs each stat bar to its share.
    void show_bars(std::span<const float> shares);

private:
    void step(int direction);
    void equip_shown();
    void CheckPrevandNextbuttons();

    Ref<Label> Pricetext, eq;
    ObjectRef Buybutton, Equipbutton, Prevbutton, Nextbutton;
    // One dot for each item, lit for the one on display.
    std::vector<ObjectRef> lit_dots;
    // Shown only while the item is not owned.
    std::vector<ObjectRef> for_sale_marks;
    std::vector<Ref<Image>> stat_bars;
};

}  // namespace holdover
