#pragma once

#include "game/services/ad_configs.h"
#include "game/services/popups/popup.h"

namespace holdover {

class Label;

// A popup that pays an amount once: as it stands, or doubled after a video. The back key takes it as it stands.
class CoinOffer : public Popup {
public:
    void ClaimBtnClick() { pay(false); }

    void describe(Fields& f) override;

protected:
    struct Terms {
        // When each claim button appears, and how long the popup stays after each claim.
        float double_delay, claim_delay;
        float linger_doubled = 1.5f, linger = 1.5f;
        // A video that is reported as not watched still pays the plain amount.
        bool pays_unwatched = true;
    };

    explicit CoinOffer(Terms terms) : terms_(terms) {}
    void put_on_offer(int coins);
    void claim_doubled();

    ObjectRef Claim, ClaimDouble;
    Ref<Label> amount_label_;
    // Shown on a claim; optional.
    ObjectRef effect_;

private:
    void on_back_key() override { ClaimBtnClick(); }
    void pay(bool doubled);

    Terms terms_;
    int amount_ = 0;
    bool paid_ = false;
};

// The gift is used up once it has been shown, claimed or not.
class DailyGiftPage : public CoinOffer {
public:
    static inline Ref<DailyGiftPage> Instance;

    DailyGiftPage() : CoinOffer({.double_delay = 0.6f, .claim_delay = 0.8f}) {}
    void Open();
    void ClaimVideoBtnClick() { claim_doubled(); }

    void describe(Fields& f) override;
    void on_create() override;

private:
    ObjectRef CloseBtn;
};

// Coins for each whole hour away, up to five.
class OfflineEarningsPage : public CoinOffer {
public:
    static inline Ref<OfflineEarningsPage> Instance;

    OfflineEarningsPage() : CoinOffer({.double_delay = 0.4f, .claim_delay = 0.6f}) {}
    void Open(double Hours);
    void Claim_DoubleClick() { claim_doubled(); }

    void describe(Fields& f) override;
    void on_create() override;
};

// Coins that the player has earned in some other way, with the reason.
class CoinsAddedPopUp : public CoinOffer {
public:
    static inline Ref<CoinsAddedPopUp> instance;

    CoinsAddedPopUp()
        : CoinOffer({.double_delay = 0.4f,
                     .claim_delay = 2.5f,
                     .linger_doubled = 0.5f,
                     .linger = 0,
                     .pays_unwatched = false}) {}
    void Open(int Coins, AdManagerTypes::RewardDescType rewardType);
    void Claim2XBtnClick() { claim_doubled(); }

    void describe(Fields& f) override;
    void on_create() override;

private:
    Ref<Label> Desc;
};

}  // namespace holdover
