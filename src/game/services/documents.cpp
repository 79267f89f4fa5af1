/*
 * Reads two XML documents into the ad configuration and the AdManager, and compares version
 * numbers. Element wraps a node and throws BadDocument when something required is missing or is
 * not a number; read_to_the_end catches that and turns it into false. Values are written as they
 * are read, so those set before a failure stay. The order of the sections thus decides what a
 * broken document still changes.
 */
#include "game/services/documents.h"

#include <algorithm>
#include <limits>
#include <pugixml.hpp>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "game/services/ad_manager.h"
#include "platform/device.h"
#include "platform/log.h"

namespace holdover {
namespace {

constexpr int kGiftAmounts = 20;
constexpr int kGiftStep = 100;
constexpr int kMostGiftSteps = 9;
constexpr int kMostOtherGames = 10;

struct BadDocument : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An element that must exist, and whose attributes must be what they are read as.
class Element {
public:
    // A missing element throws here, so an Element that exists has a node and its other methods
    // need not check.
    Element(pugi::xml_node parent, const char* name) : node_(parent.child(name)) {
        if (!node_) throw BadDocument(fmt::format("there is no element {}", name));
    }

    bool has_child(const char* name) const { return node_.child(name); }
    Element child(const char* name) const { return {node_, name}; }

    bool has(const std::string& name) const { return node_.attribute(name.c_str()); }
    // Only absence is an error; an attribute that is present but empty gives an empty text.
    std::string text(const std::string& name) const {
        if (!has(name)) fail(name, "is missing");
        return node_.attribute(name.c_str()).value();
    }
    int number(const char* name) const { return whole_number(name, text(name)); }

    void append(const char* name, std::vector<int>& list) const {
        for_each_number(name, [&](int value) { list.push_back(value); });
    }
    // Clears only when there is something to read. A missing attribute leaves the old list intact,
    // but append then throws and the reading stops.
    void replace(const char* name, std::vector<int>& list) const {
        if (has(name)) list.clear();
        append(name, list);
    }
    template <class Entries>
    void set_switches(const char* name, Entries& entries) const {
        // Values go to entries by position: "1_0_1" switches the first and third on and the second
        // off. Any number but 1 means off. Entries beyond the last value keep their state, while a
        // surplus value throws after the others have been set.
        auto entry = entries.begin();
        for_each_number(name, [&](int value) {
            if (entry == entries.end()) fail(name, "has too many values");
            (entry++)->IsActive = value == 1;
        });
    }

private:
    [[noreturn]] void fail(std::string_view name, std::string_view what) const {
        throw BadDocument(fmt::format("{} of {} {}", name, node_.name(), what));
    }

    int whole_number(const char* name, std::string_view digits) const {
        const auto value = to_int(digits);
        if (!value) fail(name, "is not made of whole numbers");
        return *value;
    }

    void for_each_number(const char* name, const std::function<void(int)>& take) const {
        const std::string list = text(name);
        // "3_7_12" yields 3, 7 and 12. The last piece is the one for which no underscore is found;
        // it is still taken before the loop ends, so a single number works as a list of one.
        for (std::size_t from = 0, to = 0; to != list.npos; from = to + 1) {
            to = list.find('_', from);
            take(whole_number(name, std::string_view(list).substr(from, to - from)));
        }
    }

    pugi::xml_node node_;
};

void read_pacing(const Element& pacing, AdManager& hub) {
    Ad_Configs& config = *hub.M_Ad_Configs;
    config.AdDelay = pacing.number("Addelay");
    // Follows the assignment, so that the new delay is in place when pacing restarts.
    config.restart_pacing();
    if (pacing.has("AdStartLvl")) config.AdStartFromlvl = pacing.number("AdStartLvl");
    if (pacing.has("LaunchAd")) hub.IsShowLaunchAppOpenAdFirstTime = pacing.number("LaunchAd") == 1;
}

void read_version(const Element& version, Ad_Configs& config) {
    // A missing version is logged but does not stop the reading, and LiveVersion keeps its value.
    if (version.has("Version")) {
        config.LiveVersion = version.text("Version");
        log::info("version={}", config.LiveVersion);
        log::info("LiveVersion={}", config.LiveVersion);
    } else {
        log::error("------- version attribute is not available");
    }
    log::error("--- XmlVersion={}", config.LiveVersion);
}

void read_popup_levels(const Element& levels, Ad_Configs& config) {
    levels.replace("RateInLvls", config.RatingPopInLevels);
    levels.replace("ShareInLvls", config.SharingPopInLevels);
    // Gift levels are optional, but a document that has them must also give GiftCoins.
    if (!levels.has("GiftInLvls")) return;
    levels.append("GiftInLvls", config.GiftPopInLevels);
    // With the limits below, -50 counts as 0 and 2147483647 as 2147482747, which leaves room for
    // the largest addition of 900.
    const int given = levels.number("GiftCoins");
    log::error("GiftCoins={}", given);
    // A gift never takes coins away, and its amount never wraps.
    const int base = std::clamp(given, 0, std::numeric_limits<int>::max() - kMostGiftSteps * kGiftStep);
    // Amounts are drawn now and not when a gift is opened. From 500 coins none comes to more than
    // 1400.
    for (int i = 0; i < kGiftAmounts; ++i)
        config.GiftBoxCoinsList.push_back(base + kGiftStep * random::between(1, kMostGiftSteps));
}

void read_unlock_levels(const Element& levels, Ad_Configs& config) {
    levels.append("LCCount", config.WatchToUnlockPopList_LC);
    levels.append("LFCount", config.WatchToUnlockPopList_LF);
}

void read_rotations(const Element& rotations, AdManager& hub) {
    Ad_Configs& config = *hub.M_Ad_Configs;
    rotations.replace("RotationType", config.RotationAdsList);
    rotations.replace("RotationRewardType", config.RotationVideoAdsList);
    rotations.replace("RotationBannerType", config.RotationBannerAdsList);
    rotations.replace("AdPriority", config.AdPriorityList);
    // Comes after all four lists, and is not reached if one of their attributes is missing.
    hub.SetInitialAdIndex();
}

void read_switches(const Element& switches, AdManager& hub) {
    Ad_Configs& config = *hub.M_Ad_Configs;
    switches.set_switches("pages", config.M_Ad_ButtonAction);
    log::error("befireset BannerAdsInpages={}", switches.text("BannerAdPages"));
    switches.set_switches("BannerAdPages", config.M_Ad_BannerAtPage);
    config.IsRwdAdBreakEnabled = switches.number("RwdAdBreak");
    config.IsAdsOn = switches.number("AdsOn");
    config.IsMenuAdOn = switches.number("MenuAdOn");
    // Needs both numbers, so it stands after they are read. Either one at zero is enough to open
    // the menu scene from here.
    if (config.IsMenuAdOn == 0 || config.IsAdsOn == 0) {
        log::error("xml load handler call menuscene medu ad disabled case");
        hub.start(hub.OpenMenuScene(0, true));
    }
    // Optional: without it the earlier setting remains.
    if (switches.has("NativeAdOn")) config.IsNativeAdOn = switches.number("NativeAdOn");
    log::error("------ Native Ad {}Activated", switches.has("NativeAdOn") ? "" : "Not ");
}

// Counts from 1. An absent number is skipped without ending the search, and the texts found close
// up in the result.
std::vector<std::string> numbered_texts(const Element& element, const char* stem, std::size_t count) {
    std::vector<std::string> texts;
    for (std::size_t n = 1; n <= count; ++n)
        if (const std::string name = stem + std::to_string(n); element.has(name)) texts.push_back(element.text(name));
    return texts;
}

void read_other_games(const Element& MoreGamesNode, AdManager& hub) {
    Ad_Configs& config = *hub.M_Ad_Configs;
    // Emptied before the switch is looked at, so a document that turns the section off also
    // removes what an earlier one set.
    config.MgImgLinkList = config.MgLinkToList = {};
    hub.MgImgList.clear();
    if (!MoreGamesNode.has("IsMgOn") || MoreGamesNode.number("IsMgOn") != 1) return;
    config.MgImgLinkList = numbered_texts(MoreGamesNode, "mgImgLink", kMostOtherGames);
    config.MgLinkToList = numbered_texts(MoreGamesNode, "mgLinkto", config.MgImgLinkList.size());
    // The list was cleared above, so each image link gets a new, default picture.
    hub.MgImgList.resize(config.MgImgLinkList.size());
    log::error("--- xmlreader MGImglist setting null");
}

Element promotion_for(const Element& games, bool landscape) {
    // An element named after this game's package takes precedence over the general one for the
    // screen's orientation, which must exist if there is no such element.
    if (const std::string own = device::package_id(); games.has_child(own.c_str())) return games.child(own.c_str());
    log::error("---- Loading {} Node", landscape ? "landscape" : "Portrait");
    return games.child(landscape ? "Landscape" : "Portrait");
}

bool read_to_the_end(const pugi::xml_document& document, const char* root,
                     const std::function<void(const Element&)>& read) {
    try {
        // The root is looked up inside the try block, so a missing root is also reported as false.
        // Exceptions other than BadDocument pass through to the caller.
        read(Element(document, root));
        return true;
    } catch (const BadDocument& error) {
        log::error("The reading of {} stopped: {}", root, error.what());
        return false;
    }
}

}  // namespace

bool ReadAllCommonXmlData(std::string_view text, AdManager& hub) {
    pugi::xml_document document;
    if (const auto parsed = document.load_buffer(text.data(), text.size()); !parsed) {
        log::info("exception ex={}", parsed.description());
        return false;
    }
    return read_to_the_end(document, "GameData", [&](const Element& MainNode) {
        Ad_Configs& config = *hub.M_Ad_Configs;
        read_pacing(MainNode.child("Addelay"), hub);
        read_version(MainNode.child("Version"), config);
        read_popup_levels(MainNode.child("PopUpLvls"), config);
        // This section and moregames may be left out; the absence of any other ends the reading at
        // that point.
        if (MainNode.has_child("WatchToUnlockPop")) read_unlock_levels(MainNode.child("WatchToUnlockPop"), config);
        read_rotations(MainNode.child("AdType"), hub);
        read_switches(MainNode.child("AdIn"), hub);
        config.IsDebugOn = MainNode.child("Debug").number("IsOn");
        if (MainNode.has_child("moregames")) read_other_games(MainNode.child("moregames"), hub);
    });
}

bool ReadMenuAdXmlData(std::string_view text, AdManager& hub) {
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) return false;
    return read_to_the_end(document, "games", [&](const Element& MainMenuAdNode) {
        Ad_Configs& config = *hub.M_Ad_Configs;
        const Element promotion = promotion_for(MainMenuAdNode, hub.b_IslandScape);
        config.MenuAdImgLink = promotion.text("mimg");
        config.MenuAdLinkTo = promotion.text("linkto");
        // The exit ad is optional: without Eimg its links stay as they were and the reading still
        // succeeds. With Eimg, Elinkto is required.
        if (!promotion.has("Eimg")) return;
        config.ExitAdImgLink = promotion.text("Eimg");
        config.ExitAdLinkTo = promotion.text("Elinkto");
    });
}

// Compares part by part as numbers, so 1.10 is newer than 1.9. A part that the installed version
// lacks counts as 0: 1.2.1 is newer than 1.2, but 1.2.0 is not.
bool is_newer_version(std::string_view live, std::string_view installed) {
    const auto theirs = split(live, '.'), ours = split(installed, '.');
    for (std::size_t i = 0; i < theirs.size(); ++i) {
        const auto their_part = to_int(theirs[i]), our_part = to_int(i < ours.size() ? ours[i] : "0");
        // A part that is not a number ends the comparison as not newer, but only if the parts
        // before it were equal.
        if (!their_part || !our_part) return false;
        if (*their_part != *our_part) return *their_part > *our_part;
    }
    return false;
}

}  // namespace holdover
