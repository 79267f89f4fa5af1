#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace holdover {

// A tab of the loadout page that shows six items one at a time. It sits on the camera that its taps are cast through.
class ShelfPage : public Component {
public:
    void describe(Fields& f) override;
    void on_start() override;
    void on_frame() override;

    Routine CheckToShowCashImage(float delay);

protected:
    struct Style {
        // Starts the names of its fields and buttons: "Armorset", "ArmorNextBtn", "Armorbuy".
        std::string stem;
        const char* tiles_field;
        const char* name_field;
        const char* ownership_key;
        // The closing's delays.
        float set_leaves, details_fade;
        LayerMask mask;
        // Whether the coin beside the price is made opaque at once, before it waits to be shown or hidden.
        bool coin_opaque_first = false;
    };

    struct Item {
        std::string_view name;
        int price;
        std::string picture;
        std::array<std::string, 3> details;
    };

    explicit ShelfPage(Style style) : style_(std::move(style)) {}

    void open();
    void close();
    void show(int index);
    bool buy(int index);
    bool owns(int index) const;
    virtual void Setdetails(int index);

    ObjectRef image_;

private:
    virtual Item item(int index) const = 0;
    virtual bool is_equipped(int /*index*/) const { return false; }
    // The tap on the buy button, for an item that is not owned and for one that is.
    virtual void purchase(int index) = 0;
    virtual void equip(int index) = 0;

    void browse_to(int cursor);
    void tap_buy();

    Style style_;
    ObjectRef set_, details_, buy_button_, marker_, name_text_, status_text_, Buytext, buyCashImg;
    std::array<ObjectRef, 3> detail_texts_;
    std::vector<ObjectRef> tiles_;
    ObjectRef next_, previous_;
    Vec3 image_scale_{1};
    // From 1.
    int hitCount = 1;
};

// Body armour. What is equipped lasts until the menu is loaded again.
class Armorpage : public ShelfPage {
public:
    static inline Ref<Armorpage> Mee;

    Armorpage();
    void on_start() override;

    void Armorup() { open(); }
    void Armordown() { close(); }
    void Checkarmor(int index) { show(index); }
    void Purchasearmors(int index);

private:
    Item item(int index) const override;
    bool is_equipped(int index) const override;
    void purchase(int index) override { Purchasearmors(index); }
    void equip(int index) override;
};

// Packs: each is sold once, and holds a gun, an armour and some kit.
class Equipmentpage : public ShelfPage {
public:
    static inline Ref<Equipmentpage> Mee;

    Equipmentpage();
    void describe(Fields& f) override;
    void on_start() override;

    void Equipup();
    void Equipdown();
    void Checkequipment(int index) { show(index); }
    void Purchaseequipment(int index);
    static void Allocateequitpment(int index);

private:
    Item item(int index) const override;
    void purchase(int index) override { Purchaseequipment(index); }
    void equip(int /*index*/) override {}
    void Setdetails(int index) override;

    ObjectRef gun_picture_, armour_picture_;
};

}  // namespace holdover
