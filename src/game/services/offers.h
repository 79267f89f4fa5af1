#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace holdover {

// Opens a screen's popups one after another, each only once the screen has been free for a moment. Without the hub
// it opens none.
class OfferQueue : public Component {
public:
    void on_frame() override;

protected:
    // `open` runs once, when `is_due` holds, and may find that it has nothing to show. Earlier offers go first.
    void offer(std::function<bool()> is_due, std::function<void()> open);
    // In game time, so an ad does not count.
    float seconds_on_screen() const { return age_; }
    // Some offer is due, and opens once the screen has been free for a moment.
    bool has_one_due() const;

private:
    struct Offer {
        std::function<bool()> is_due;
        std::function<void()> open;
    };

    std::vector<Offer> offers_;
    float age_ = 0;
    float free_for_ = 0;
};

// For either form of the menu: the update notice, the daily gift or offline earnings, the seven-day bonus and the
// promotion page. A player who has yet to finish the tutorial sees none of them.
class MenuOffers : public OfferQueue {
public:
    // The promotion page has been offered in this run.
    static inline bool promotion_offered = false;
    // Held by a form of the menu while it is still arriving, or changing its page behind its loading overlay. All but
    // the seven-day bonus, which keeps its own time, wait until the page has been settled for a moment.
    static inline bool page_is_changing = false;
    // One of them is open or about to open: a popup of the menu's own waits for it.
    static inline bool is_offering = false;
    // Held by a page while a popup of its own is up, such as a level's briefing on the map. The same ones wait until
    // it has closed, rather than opening over it.
    static inline bool page_popup_is_open = false;
    // Held by the canvas level page while its briefing is up, which it is from the page's first frame. The seven-day
    // bonus, which comes later than the rest, waits until it has closed rather than opening over the level the player
    // is reading about.
    static inline bool briefing_is_open = false;

    void on_start() override;
    void on_frame() override;
    void on_destroy() override;

private:
    float settled_for_ = 0;
    float briefing_closed_for_ = 0;
};

// For the result screen: the gift box or a gun to unlock, and after a win the request to rate or share.
class ResultOffers : public OfferQueue {
public:
    void describe(Fields& f) override;
    void on_start() override;

private:
    // A player who has not rated the game by the end of this level is asked one last time.
    int last_rating_level_ = 0;
};

}  // namespace holdover
