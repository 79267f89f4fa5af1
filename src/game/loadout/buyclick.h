#pragma once

#include <array>
#include <string>

#include "engine/scene/event.h"

namespace holdover {

class AudioClip;
class Camera;
class TextMesh;

// The kit shop popup, in the menu and in every level: a panel of three packs for each kind of kit. Each pack is sold
// once per scene. In a level it hides the HUD's controls and stops time while it is open.
class Buyclick : public Component {
public:
    enum class News { Bought, Refused, Closed };

    static constexpr const char* kNoPanel = " ";
    static inline Ref<Buyclick> Mee;

    // "Knife", "Bomb" or "Medikit" while that panel is open.
    std::string Buystatus = kNoPanel;
    // What came of each tap, for the page that opened the shop.
    Event<News> tapped;

    void describe(Fields& f) override;
    void on_create() override { Mee = this; }
    void on_start() override;
    void on_frame() override;

    void Knifeup() { open(Knives); }
    void Bombup() { open(Grenades); }
    void Medikitup() { open(Medikits); }
    void Knifedown() { close(Knives); }
    void Bombdown() { close(Grenades); }
    void Medikitdown() { close(Medikits); }

private:
    enum Kind { Knives, Grenades, Medikits, KindCount };

    struct Panel {
        ObjectRef root;
        Ref<TextMesh> balance;
    };

    void open(Kind kind);
    void close(Kind kind);
    void put_away(Kind kind);
    void Clickcontrol(Object& Hitobject);
    void buy(Kind kind, Object& button, int pack);
    void Buttonanim(Object& button);
    void Maketimeidle();
    void Showcontrols();

    Ref<Camera> Cam;
    ObjectRef Blackbg;
    std::array<Panel, KindCount> panels_;
    Asset<AudioClip> open_sound_, close_sound_, bought_sound_, refused_sound_;
};

}  // namespace holdover
