#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace holdover {

class Image;
class Tinted;

// Slides and grows into place whenever it is shown.
class Entrance : public Component {
public:
    void describe(Fields& f) override;
    void on_create() override;
    void on_enable() override;

private:
    Vec3 offset;
    float scale = 1;
    float time = 0.4f;
    Vec3 rest_;
};

// Dresses its object's label or 3D text: a number gets the coin beside it, if there is one, and is red while the
// balance does not cover it. With `centre_words`, a 3D text that reads a word leaves the price's place beside the coin
// for the middle of its parent. With `coin_reach`, a canvas coin that starts at its button's left comes in from there
// on a wider button, so that its left edge lies no farther than that from the middle, where the price stands. A 3D
// `steady_coin`, which a wider screen has moved away from the price, is put back at its 16:9 distance.
class PriceTag : public Component {
public:
    void describe(Fields& f) override;
    void on_create() override;
    void on_start() override;
    void after_frame() override;

private:
    ObjectRef coin;
    // The coins that must be left after paying.
    int reserve = 0;
    Color short_color;
    bool centre_words = false;
    float coin_reach = 0;
    ObjectRef steady_coin;

    void keep_coin_near();

    Ref<Tinted> label_;
    Color usual_color_;
    Vec3 priced_at_;
    Vec3 coin_at_;
};

// Gives the back key a use while its object is active. Of several, the one drawn last acts; an overlay goes before all.
class BackKey : public Component {
public:
    void describe(Fields& f) override { f("action", action); }
    void on_frame() override;

private:
    Action action;
};

// Shows and hides other objects along with its own.
class Enabledependentobj : public Component {
public:
    void describe(Fields& f) override { f("Targetobj", Targetobj); }
    void on_enable() override { EnableAll(true); }
    void on_disable() override { EnableAll(false); }

    void EnableAll(bool Status);

private:
    std::vector<ObjectRef> Targetobj;
};

// Runs a bar to that share of its length.
void slide_fill(Ref<Image> bar, float share);

}  // namespace holdover
