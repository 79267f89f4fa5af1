/*
 * Takes the game from its start-up scene to the boot scene behind a loading bar. on_start begins a
 * wait, after which the boot scene loads in the background, and on_frame advances the bar and
 * notices newly opened scenes, which ends the loading screen. The bar has two sources, a steady
 * creep and the real progress, and the creep stops once either reaches a random mark. IsMenuLoaded
 * is set when the load begins, not when it ends, and keeps a second one from starting.
 */
#include "game/services/ad_manager.h"

#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "game/state/options.h"
#include "game/state/save_data.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/log.h"

namespace holdover {
namespace {

constexpr int kBootScene = 1;
constexpr int kStartUpSeconds = 3;
constexpr float kCreepPerFrame = 0.001f;

// Indexed by the number of the GameCategory, so the order must match that enumeration: Racing is 3
// and leads to PromotionXmls/Racing.xml.
const std::initializer_list<std::string_view> kCategories = {"Driving", "Simulation", "Action", "Racing",
                                                             "Casual",  "Tapping",    "Match3", "Other"};

}  // namespace

void AdManager::describe(Fields& f) {
    f.choice("m_publisher", m_publisher, {"Quenmoor", "Lorbeline", "Pellaway", "Tressmark"});
    f.choice("Game_Category", Game_Category, kCategories);
    f("b_IslandScape", b_IslandScape);
    f("menuAdDelay", menuAdDelay);
    f("RewardToWatchAnotherVideo", RewardToWatchAnotherVideo);
    f("OfflineBonus_Hour", OfflineBonus_Hour);
    f("DailyBonus", DailyBonus);
    f("M_Ad_Configs", M_Ad_Configs);
    f("Loading", Loading);
    f("Upgrades_N_Camera", Upgrades_N_Camera);
    f("LoadingTxt", LoadingTxt);
    f("LoadingBar", LoadingBar);
    f("EventSystemObj", EventSystemObj);
    f.handler("ShowRatePopUp", this, &AdManager::ShowRatePopUp);
    f.handler("ShowSharePopUp", this, &AdManager::ShowSharePopUp);
    f.handler("ShowSocialBtns", this, &AdManager::ShowSocialBtns);
    f.handler("HideSocialBtns", this, &AdManager::HideSocialBtns);
    f.handler("ShowLeaderBoards", this, &AdManager::ShowLeaderBoards);
    f.handler("ShowAchievements", this, &AdManager::ShowAchievements);
    f.handler("ShowMoreGames", this, &AdManager::ShowMoreGames);
    f.handler("PrivayPolicyClick", this, &AdManager::PrivayPolicyClick);
}

void AdManager::on_create() {
    log::info("---------- AdManager created");
    instance = this;
    M_Ad_Configs->restart_pacing();
    AllCommonUrl = http::join(options.ad_config_url, "allcomman.xml");
    // The setting is the endpoint of whichever publisher the game has.
    const std::string_view category = kCategories.begin()[static_cast<int>(Game_Category)];
    // InitValues blanks this address, so the configs must have had their reset before the hub is
    // created.
    M_Ad_Configs->MenuAdUrl = http::join(options.promo_url, fmt::format("PromotionXmls/{}.xml", category));
    IsMenuLoaded = false;
    Upgrades_N_Camera->set_active(false);
}

void AdManager::on_start() {
    log::error("AdManager Start");
    device::keep_screen_awake();
    SetInitialAdIndex();
    // Drawn before the load starts, since both the creep and the real progress are measured
    // against it.
    DummyLoadingvalue = random::real(0.3f, 0.7f);
    DummyLoadingPercentage = FinalLoadingPercentage = 0;
    Loading->set_active(true);
    LoadFirstScene();
    // Read before this launch is added: after four earlier launches SessionCount is 4, while 5
    // goes into the save.
    SessionCount = save::get_int("SessionCount");
    add_saved("SessionCount", 1);
    object().name = "AdManager";
}

void AdManager::on_disable() {
    if (M_Ad_Configs) M_Ad_Configs->InitValues();
}

void AdManager::LoadFirstScene() {
    log::error("LoadFirstscene 1111111");
    Loading->set_active(!IsMenuLoaded);
    if (IsMenuLoaded) return;
    log::info("LoadFirstscene 2222");
    log::info("LoadFirstscene {}", MenuAdTexture ? "333333" : "444444");
    // With the menu picture at hand there is nothing to wait for; without it the boot scene is
    // held back for kStartUpSeconds.
    start(OpenMenuScene(MenuAdTexture ? 0 : kStartUpSeconds, false));
}

Routine AdManager::OpenMenuScene(float waitTime, bool /*IsFromXml*/) {
    // Each call takes the next number and compares it after its wait. If a second call arrives
    // while number 1 is waiting, the counter stands at 2, and the first wakes, sees the difference
    // and ends.
    const int this_wait = ++OpenMenuRoutine;
    log::error("openmenuscene waitTime={}", waitTime);
    co_await seconds(waitTime);
    if (IsMenuLoaded || this_wait != OpenMenuRoutine) co_return;
    log::error("------------- LoadScene call");
    start(load_boot_scene());
    IsMenuLoaded = true;
}

Routine AdManager::load_boot_scene() {
    co_await next_frame();
    const auto load = scene::load_in_background(scene::name_at(kBootScene));
    log::info("Pro :{}", load->progress);
    // Failure ends the loop too, as a load that failed might never report itself done.
    while (!load->done && !load->failed) {
        FinalLoadingPercentage = load->progress;
        // Progress below the mark stays off the bar, which might otherwise jump back behind the
        // creep. With a mark of 0.5, 0.3 is not shown and 0.6 is.
        if (load->progress > DummyLoadingvalue) show_progress(load->progress);
        co_await next_frame();
    }
}

void AdManager::on_frame() {
    // Has to come before the return below, which is taken in every later frame once the bar has
    // reached its mark.
    if (seen_scenes_ != scene::opened_count()) scene_loaded();
    if (FinalLoadingPercentage >= DummyLoadingvalue || DummyLoadingPercentage >= DummyLoadingvalue) return;
    // At 0.001 a frame, a mark of 0.5 takes about 500 frames, or some 8 seconds at 60 frames a
    // second.
    DummyLoadingPercentage += kCreepPerFrame;
    show_progress(DummyLoadingPercentage);
}

void AdManager::show_progress(float progress) {
    // The cast drops the fraction, so 0.678 reads as 67%.
    LoadingTxt->text = fmt::format("Loading {}%", static_cast<int>(progress * 100));
    LoadingBar->set_fill(progress);
}

void AdManager::scene_loaded() {
    // Stored ahead of the returns, so that an opening is handled once; several between two frames
    // are handled as one.
    seen_scenes_ = scene::opened_count();
    log::info("---- OnSceneLoaded buildIndex={}", scene::build_index());
    // The count starts at -1, so the first frame gets here for the start-up scene itself, where
    // the loading screen must stay up.
    if (scene::build_index() == 0) return;
    IsShowLaunchAppOpenAdFirstTime = false;
    if (!Loading->is_active()) return;
    log::info("----- Loading Active");
    Loading->set_active(false);
    EventSystemObj->set_active(false);
}

}  // namespace holdover
