/*
 * Declares stand-alone handlers that log what is asked of them and, for the two popups, switch
 * their objects on and off. The popups publish themselves through Instance when they are created,
 * and both start hidden.
 */
#pragma once

#include <chrono>

#include "engine/scene/component.h"
#include "platform/log.h"
#include "platform/wall_clock.h"

// Formats that the game has room for but does not serve. App-open ads come from AD_Wrapper.
namespace holdover {

class Image;
class Label;

// A plain object and not a component, so it needs no place in a scene. Its two calls write a log
// line and change no state.
class AppOpenAdManager {
public:
    static constexpr std::chrono::hours TIMEOUT{4};
    bool isShowingAd = false;
    wall_clock::Time _expireTime = 0;

    static AppOpenAdManager& Instance();

    void LoadAd() const { log::info("AAAAAA AppOpen LoadAd"); }
    void ShowAdIfAvailable() const { log::info("AAAAAA AppOpenShowAdIfAvailable failed condition"); }
};

class AdBreakPopHandler : public Component {
public:
    static inline Ref<AdBreakPopHandler> Instance;
    // Written only by set_open, together with the object's active state.
    bool IsOpened = false;

    void on_create() override;
    void Open() { set_open(true); }
    void Close() { set_open(false); }

private:
    void set_open(bool open);
};

// Keeps no open flag of its own: the object's active state is the only record.
class NativeAdHandler : public Component {
public:
    static inline Ref<NativeAdHandler> Instance;
    Ref<Image> NativeAdImg;
    Ref<Label> HeadingTxt, DescriptionTxt;

    void describe(Fields& f) override;
    void on_create() override;
    void Open() { set_open(true); }
    void Close() { set_open(false); }

private:
    void set_open(bool open);
};

}  // namespace holdover
