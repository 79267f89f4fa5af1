#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace holdover {

class AudioClip;

// The music and the clicks of the world-space menu. A source that the scene leaves out is skipped.
class Menusounds : public Component {
public:
    // The entries of `Clips`.
    enum Click { Navigation, SniperTab, AssaultTab, Plain, Arrow };

    static inline Ref<Menusounds> Mee;

    // Objects with an audio source: the music of the map and the loadout, and the level popup's sound.
    ObjectRef Levelselbg, Levelpopupopen;

    // Plays it if the scene has menu sounds.
    static void click(int Clipnumber);

    void describe(Fields& f) override;
    void on_create() override { Mee = this; }
    // Must come before Menupage's, which forgets where the player came from.
    void on_start() override;

    void Playbuttonsound(int Clipnumber);
    // Fades the music out; it goes on playing in silence.
    void Stopall(float delay);
    void Levelselectionsound();
    // The main menu's music: with its intro, and on coming back from the map.
    void Menu1();
    void Menu2();

private:
    ObjectRef Menubg, Menuintro, Menuintro2, Flagsound, Buttonsound;
    std::vector<Asset<AudioClip>> Clips;
};

}  // namespace holdover
