/*
 * Mixes the menu's music by giving each source a short list of volume changes with delays, next to
 * a delayed start of playback. A source's volume and its playing are separate: Stopall only lowers
 * volumes, and the method that brings in the next music sets them up again and starts its sources.
 */
#include "game/menu_world/menusounds.h"

#include "engine/audio/audio.h"
#include "engine/tween/tween.h"
#include "game/state/shared_state.h"

namespace holdover {
namespace {

struct VolumeChange {
    ObjectRef source;
    float volume, time, delay;
};

void change_volumes(std::initializer_list<VolumeChange> changes) {
    for (const auto& [source, volume, time, delay] : changes)
        if (source) tween::sound(source, {.volume = volume, .time = time, .delay = delay});
}

void play(ObjectRef source, float delay = 0) {
    if (source) source->get<AudioSource>()->play(delay);
}

}  // namespace

void Menusounds::click(int Clipnumber) {
    if (Mee) Mee->Playbuttonsound(Clipnumber);
}

void Menusounds::describe(Fields& f) {
    f("Menubg", Menubg);
    f("Menuintro", Menuintro);
    f("Menuintro2", Menuintro2);
    f("Flagsound", Flagsound);
    f("Levelselbg", Levelselbg);
    f("Levelpopupopen", Levelpopupopen);
    f("Buttonsound", Buttonsound);
    f("Clips", Clips);
}

void Menusounds::on_start() {
    if (UpgradepageState::Isfromlevel)
        Levelselectionsound();
    else
        Menu1();
}

void Menusounds::Playbuttonsound(int Clipnumber) {
    // A number outside Clips is ignored, so a scene may list fewer clips than Click has entries.
    if (Buttonsound && Clipnumber >= 0 && Clipnumber < std::ssize(Clips))
        Buttonsound->get<AudioSource>()->play(Clips[Clipnumber]);
}

void Menusounds::Stopall(float delay) {
    // Menuintro is not listed, as Menu1 already fades it out after 2 seconds.
    for (const ObjectRef& source : {Menubg, Menuintro2, Flagsound, Levelselbg})
        change_volumes({{source, 0, 0.15f, delay}});
}

void Menusounds::Levelselectionsound() {
    // Levelselbg is at full volume by 2.15 seconds and starts at 2.5, so its opening is not faded.
    // Levelpopupopen only gets its volume here and is not played.
    change_volumes({{Levelselbg, 0, 0.01f, 2},
                    {Levelselbg, 1, 0.15f, 2},
                    {Levelpopupopen, 0, 0.01f, 2.5f},
                    {Levelpopupopen, 1, 0.15f, 2.5f}});
    play(Levelselbg, 2.5f);
}

void Menusounds::Menu1() {
    change_volumes({{Menubg, 0, 0.01f, 0},
                    {Menubg, 1, 1, 0},
                    {Menuintro, 0, 0.01f, 0},
                    {Menuintro, 1, 0.1f, 0},
                    {Menuintro, 0, 0.1f, 2},
                    {Flagsound, 0, 0.1f, 0},
                    {Flagsound, 1, 0.1f, 2}});
    for (const ObjectRef& source : {Menubg, Menuintro, Flagsound}) play(source);
    // Starts just after Menuintro has faded out, at 2 + 0.1 seconds.
    play(Menuintro2, 2.25f);
}

void Menusounds::Menu2() {
    // All three start at once but silent; Menubg rises from 2 to 3 seconds, the others from 2.75
    // to 3.75.
    change_volumes({{Menubg, 0, 0.01f, 0},
                    {Menubg, 1, 1, 2},
                    {Menuintro2, 0, 0.01f, 0},
                    {Menuintro2, 1, 1, 2.75f},
                    {Flagsound, 0, 0.01f, 0},
                    {Flagsound, 1, 1, 2.75f}});
    for (const ObjectRef& source : {Menubg, Flagsound, Menuintro2}) play(source);
}

}  // namespace holdover
