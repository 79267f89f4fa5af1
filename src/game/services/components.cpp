/*
 * Registers the service components, and those of the sample game, with the scene registry under
 * text names. The registration is a single function with no conditions, so the whole set becomes
 * known in one call. Each name is the class name spelled letter for letter.
 */
#include "game/components.h"

#include "engine/scene/registry.h"
#include "game/services/ad_configs.h"
#include "game/services/ad_manager.h"
#include "game/services/ad_wrapper.h"
#include "game/services/ads/ad_network_controller.h"
#include "game/services/ads/consent.h"
#include "game/services/ads/fill_bars.h"
#include "game/services/ads/house_ads.h"
#include "game/services/ads/page_banner.h"
#include "game/services/ads/placeholders.h"
#include "game/services/ads/remote_config.h"
#include "game/services/analytics_controller.h"
#include "game/services/coin_credit.h"
#include "game/services/date_controller.h"
#include "game/services/offers.h"
#include "game/services/popups/coin_offers.h"
#include "game/services/popups/daily_bonus.h"
#include "game/services/popups/exit_dialog.h"
#include "game/services/popups/promotions.h"
#include "game/services/popups/rating.h"
#include "game/services/popups/social.h"
#include "game/services/popups/video_offers.h"
#include "game/services/samples/in_game.h"
#include "game/services/samples/pages.h"
#include "game/services/start_up.h"
#include "game/services/toast.h"
#include "game/services/tween_effects.h"
#include "game/services/xml_reader.h"

namespace holdover {

// The compiler does not compare the text with the type: renaming a class changes only the template
// argument, and the string has to be considered separately. Both groups are in alphabetical order
// without regard to case. Abstract bases such as TimedFillBar are absent, because only their
// concrete subclasses can be created, and AppOpenAdManager is absent because it is no component.
void register_service_components() {
    registry::add<Ad_Configs>("Ad_Configs");
    registry::add<AD_Wrapper>("AD_Wrapper");
    registry::add<AdBreakPopHandler>("AdBreakPopHandler");
    registry::add<AdManager>("AdManager");
    registry::add<AdNetworkController>("AdNetworkController");
    registry::add<AnalyticsController>("AnalyticsController");
    // Coins can be added without an instance, since the paying functions are static.
    registry::add<CallbacksController>("CallbacksController");
    registry::add<CoinsAddedPopUp>("CoinsAddedPopUp");
    // The form for the consent service; the flow that leads up to it belongs to GDPRAndATT.
    registry::add<ConsentForm>("ConsentForm");
    registry::add<DailyBonus>("DailyBonus");
    registry::add<DailyBonus_QZ>("DailyBonus_QZ");
    registry::add<dailyBonusObj_QZ>("dailyBonusObj_QZ");
    registry::add<DailyGiftPage>("DailyGiftPage");
    // Writes the first time stamps in on_start, so a scene needs one before spans can grow from
    // them.
    registry::add<DateController>("DateController");
    registry::add<DontDestroyOnLoad>("DontDestroyOnLoad");
    registry::add<ExitPopUp>("ExitPopUp");
    registry::add<ExitSheet>("ExitSheet");
    registry::add<FadeEffectHandler>("FadeEffectHandler");
    registry::add<FakeLoading>("FakeLoading");
    // Works on the HouseAdView that its view field refers to, and cannot tell its format without
    // an ad in it.
    registry::add<FullScreenAd>("FullScreenAd");
    registry::add<FullScreenController>("FullScreenController");
    registry::add<GDPRAndATT>("GDPRAndATT");
    registry::add<GiftBoxPopUp>("GiftBoxPopUp");
    // Makes itself the ad network's stage on creation and clears the stage when destroyed, so two
    // at once would replace each other.
    registry::add<HouseAdStage>("HouseAdStage");
    registry::add<HouseAdView>("HouseAdView");
    // Keeps its object across scenes, unlike the other bar, FakeLoading.
    registry::add<ImageFillControllernew>("ImageFillControllernew");
    registry::add<LoopScaleTweenAnim>("LoopScaleTweenAnim");
    registry::add<MainThreadDispatcher>("MainThreadDispatcher");
    registry::add<MenuAdPage>("MenuAdPage");
    registry::add<MenuOffers>("MenuOffers");
    registry::add<MoveTweenAnim>("MoveTweenAnim");
    registry::add<NativeAdHandler>("NativeAdHandler");
    registry::add<NotificationHandler>("NotificationHandler");
    registry::add<OfflineEarningsPage>("OfflineEarningsPage");
    registry::add<OtherGameController>("OtherGameController");
    registry::add<PageBanner>("PageBanner");
    registry::add<RateBtnHandler>("RateBtnHandler");
    registry::add<RatePage>("RatePage");
    registry::add<RatePopup>("RatePopup");
    // May appear in several scenes: later copies destroy themselves while the first exists.
    registry::add<RemoteConfigHandler>("RemoteConfigHandler");
    registry::add<ResultOffers>("ResultOffers");
    registry::add<Rotateobject>("Rotateobject");
    registry::add<ScaleTweenAnim>("ScaleTweenAnim");
    registry::add<SharePage>("SharePage");
    registry::add<ShareSheetHandler>("ShareSheetHandler");
    registry::add<ShowAchHandler>("ShowAchHandler");
    registry::add<ShowLBHandler>("ShowLBHandler");
    registry::add<SocialBtnsController>("SocialBtnsController");
    registry::add<ToastHandler>("ToastHandler");
    registry::add<ToastPlace>("ToastPlace");
    registry::add<UpdatePopHandler>("UpdatePopHandler");
    registry::add<WatchToUnlockPopUp>("WatchToUnlockPopUp");
    registry::add<XMLReader>("XMLReader");

    // The sample game.
    registry::add<InGameSample>("InGameSample");
    // The sample pages are registered along with the rest, so they need no separate call.
    registry::add<LevelCompleteSample>("LevelCompleteSample");
    registry::add<LevelFailSample>("LevelFailSample");
    registry::add<LevelSelectionSample>("LevelSelectionSample");
    registry::add<MenuSample>("MenuSample");
    registry::add<PreLFPage>("PreLFPage");
    registry::add<Session_N_PageNav_CountDisplay>("Session_N_PageNav_CountDisplay");
    registry::add<UpgradeSample>("UpgradeSample");
}

}  // namespace holdover
