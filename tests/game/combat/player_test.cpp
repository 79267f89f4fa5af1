/*
 * Plays the player's side of a level from cover to defeat: being hit, healing, being spotted,
 * running, aiming, looking around and pausing. Starting health, armour, saves and level number are
 * set before the level is started, by begin() or by launching or opening it and then playing the
 * intro. Damage comes from guards or straight from Checkhealth(), and the effects are read back
 * from the HUD, the animator's Animcount, the saves, the cameras and the static Showgroup. He
 * starts in cover, so tests that need him standing call rise() first.
 */
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "game/combat/cameras.h"
#include "game/combat/range_test.h"

namespace holdover {
namespace {

using PlayerInLevel = RangeTest;

// The same two guards face him throughout. Between twenty seconds without a scratch and the loss,
// rise() is the only change, so the cover alone accounts for the difference.
TEST_F(PlayerInLevel, CoverShieldsAndStandingKills) {
    begin(guard("-4 0 16") + guard("3 0 20"));
    MoveAIState::Isattacking = true;
    game().wait(20);
    EXPECT_EQ(player().Health, 100);
    rise();
    ASSERT_TRUE(game().until("Levelcomplete", 120));
    EXPECT_EQ(ChecklevelstatusState::Showgroup, "Levelfail");
}

// The bar's scale is health over 100, so a start at 30 draws it at 0.3.
TEST_F(PlayerInLevel, ArmourTakesWholeHitsAndAMedikitRedrawsTheBarUnderIt) {
    Player::Availablearmorhealth = 20;
    Player::Availableinitialhealth = 30;
    setup.saves = {{"Medikitavailable", "2"}};
    begin();
    EXPECT_FLOAT_EQ(hud().Playerhealth->local_scale().x, 0.3f);
    game().tap("Medikit");
    // The second tap comes at full health and must cost nothing: of two medikits, one is left.
    game().tap("Medikit");
    EXPECT_EQ(hud().Playerhealth->local_scale().x, 1);
    EXPECT_EQ(save::get_int("Medikitavailable"), 1);

    // The hit is far larger than the 20 points of armour, yet nothing of the excess reaches his
    // health: the armour is used up and absorbs it whole.
    player().Checkhealth(1000);
    EXPECT_EQ(player().Health, 100);
    EXPECT_EQ(hud().Armorhealth->local_scale().x, 0);
}

// The waits are fractions of the cry's own length, so the test holds for a clip of another
// duration.
TEST_F(PlayerInLevel, ABurstOfHitsKeepsUpOneCryAndTheNextComesAfterARest) {
    begin();
    const auto voice = hud().object().get<AudioSource>();
    const float cry = hud().hurt_sound->length();
    player().Checkhealth(2);
    ASSERT_EQ(voice->clip, hud().hurt_sound);
    game().wait(cry * 0.4f);
    player().Checkhealth(2);
    // This ends 1.1 lengths after the first hit but only 0.7 after the second. A cry restarted by
    // the second hit would still be playing here, while one left alone has run out.
    game().wait(cry * 0.7f);
    EXPECT_FALSE(voice->is_playing()) << "the second hit started the cry again";
    EXPECT_EQ(player().Health, 96);

    player().Checkhealth(2);
    EXPECT_FALSE(voice->is_playing()) << "a hit just after the cry has ended cried again at once";
    game().wait(1);
    player().Checkhealth(2);
    EXPECT_TRUE(voice->is_playing()) << "a hit after the rest is heard";
}

// Below 30 the screen's edges redden; the fall clears them and slows time to half for half a second of game time.
TEST_F(PlayerInLevel, AWoundBelowThirtyReddensTheEdgesAndAFallSlowsTimeForHalfAGameSecond) {
    Player::Availableinitialhealth = 40;
    begin();
    const auto edges = [] { return hud().Bloodlevellow->get<SpriteRenderer>()->color.a; };
    // 40 less 15 leaves 25, just under the threshold of 30. The short wait lets the edges reach
    // their colour.
    player().Checkhealth(15);
    EXPECT_EQ(player().Health, 25);
    game().wait(0.3f);
    EXPECT_FLOAT_EQ(edges(), 0.25f);

    // Takes exactly what is left, so health of zero already counts as a fall.
    player().Checkhealth(25);
    EXPECT_EQ(player().Playeranim->get_int("Animcount"), 21);
    EXPECT_EQ(ChecklevelstatusState::Showgroup, "Levelfail");
    EXPECT_EQ(game_time::scale(), 0.5f);
    const double fell = game_time::now();
    // At half scale, half a second of game time lasts about one real second, which the limit of 2
    // leaves room for.
    ASSERT_TRUE(game().until([] { return game_time::scale() == 1; }, 2));
    EXPECT_NEAR(game_time::now() - fell, 0.5, 0.02);
    EXPECT_EQ(edges(), 0);
}

// Spotted, he gets the advice in the briefing's place and loses; being hit afterwards still fells him.
TEST_F(PlayerInLevel, BeingSpottedAdvisesASilencerAndAFallAfterwardsStillCounts) {
    begin();
    player().Playerspotted();
    EXPECT_EQ(player().Playeranim->get_int("Animcount"), 25);
    EXPECT_FALSE(game().can_tap("Fire"));
    // The comparison is exact, including the space at the end of the text.
    EXPECT_EQ(hud().Initialtext->child("Text")->get<TextMesh>()->text,
              "Use a silencer along with your gun to make a deadly weapon. ");
    EXPECT_FALSE(hud().Initialtext->child("Okbtn")->active_self());
    game().wait(1.6f);
    EXPECT_TRUE(game().shows("Use a silencer"));

    // The level is already lost by now, but the hit must still register: the fall's Animcount 21
    // replaces the 25 of being spotted.
    player().Checkhealth(100);
    EXPECT_TRUE(player().Isplayerdead);
    EXPECT_EQ(player().Playeranim->get_int("Animcount"), 21);
    EXPECT_TRUE(game().until("Levelcomplete", 5));
    EXPECT_EQ(ChecklevelstatusState::Showgroup, "Levelfail");
}

// The deepest that the gun in his hands reaches into anything solid that is not his own, from its grip to its muzzle.
float gun_in_scenery(const Player& player) {
    // The gun is recognised by its shape, as the first active object with a mesh and a Muzzle
    // child, so it need not be known by name. Without one the result is 0.
    Object* gun = player.Weaponanim->object().first_below(
        [](Object& o) { return o.is_active() && o.child("Muzzle") && o.get<MeshRenderer>(); });
    if (!gun) return 0;
    const Vec3 grip = gun->position(), muzzle = gun->child("Muzzle")->position();
    float deepest = 0;
    // Eleven points are probed from grip to muzzle, and the result is the distance from the grip
    // to the farthest one that touches something. On a gun 1 unit long, touched last at step 7,
    // that is 0.7.
    for (int step = 0; step <= 10; ++step) {
        const Vec3 point = glm::mix(grip, muzzle, step / 10.0f);
        for (const Ref<Collider>& collider : physics::overlap_sphere(point, 0.01f))
            if (!collider->trigger && !collider->object().is_inside(player.object().root()))
                deepest = std::max(deepest, distance(grip, point));
    }
    return deepest;
}

// Caught at his first cover in the snow camp, a stack of logs just before him, he keeps the sniper rifle that the
// campaign has given him by then out of it while the camera comes round to look at him.
TEST_F(PlayerInLevel, CaughtAtCoverHisGunStaysOutOfIt) {
    setup.level = 57;
    ASSERT_TRUE(launch().until("LEVEL2", 30));
    play_intro();
    // Establishes that the gun is clear before he is caught, so that whatever is found later comes
    // from the movement.
    ASSERT_EQ(gun_in_scenery(player()), 0) << "at rest";
    player().Playerspotted();
    float deepest = 0;
    // Checked after every frame, since the gun could dip into the logs and be out again by the end
    // of the motion.
    for (int frame = 0; frame < 150; ++frame) {
        game().step();
        deepest = std::max(deepest, gun_in_scenery(player()));
    }
    EXPECT_EQ(deepest, 0);
}

TEST_F(PlayerInLevel, DyingInMidReloadLeavesHimDown) {
    SniperState::Magazinesvalue = 1;
    begin();
    rise();
    hold_fire();
    // Holding fire this long brings him into the reload, so the hit lands in the middle of it. The
    // two seconds after it would expose a reload that carried on and raised him again.
    game().wait(2.2f);
    player().Checkhealth(100);
    game().wait(2);
    EXPECT_FALSE(player().is_aiming());
    EXPECT_LT(player().object().descendant("Head")->position().y, 0.5f);
}

TEST_F(PlayerInLevel, ATapOnAMovePointRunsThereButADragEndingOnItDoesNot) {
    begin();
    const Vec2 marker(Camera::main()->world_to_screen(object("Arrow").position()));
    // The drag is released exactly on the marker, having begun 12 pixels to its left. Where the
    // finger lifts must not be enough to start a run.
    game().drag(marker - Vec2{12, 0}, marker);
    EXPECT_FALSE(player().Isrunning);

    game().tap("Ahead");
    game().wait(0.5f);
    EXPECT_TRUE(player().Isrunning);
    game().wait(3);
    EXPECT_LT(distance(player().object().position(), Vec3{5, 1, 10}), 0.2f);
    // One check for two conditions: he must have stopped running and Iscontrol must be off as
    // well.
    EXPECT_FALSE(player().Isrunning || hud().Iscontrol);
    EXPECT_EQ(object("Ahead").tag, "Canmoveidle");
    // The middle of the viewport is 0.5, so he has to stand clearly right of centre in the
    // picture.
    EXPECT_GT(Camera::main()->world_to_viewport(player().object().position()).x, 0.55f);
}

TEST_F(PlayerInLevel, BothViewsFaceTheAdvanceTowardNegativeZ) {
    open_xml(R"(<use template="level/hud"/><use template="level/mission" backwards="1"/>
                <use template="level/start" rotation="0 180 0" pitch="-5"/>)");
    play_intro();
    const Vec2 centre = screen::size() / 2.0f;
    game().drag(centre, centre + Vec2{40, 5});
    game().wait(1);
    const Vec3 angles = player().Maincam->euler();
    // The start is turned to 180 and the drag of 40 pixels to the right adds about 8 degrees. A
    // view that ignored the start's rotation would end up near 8 instead.
    EXPECT_NEAR(angles.y, 188, 4);
    // Euler angles may report -5 as 355, hence the signed form.
    EXPECT_NEAR(signed_angle(angles.x), -5, 1);

    rise();
    aim_at({10, 3, -40});
    // The target is at height 3 and the expected direction rises 1.32, which puts the eye at 1.68
    // above the origin.
    EXPECT_LT(distance(player().Cameraweapon->forward(), unit(Vec3{10, 1.32f, -40})), 0.005f);
}

TEST_F(PlayerInLevel, TheCoverCameraStaysOutOfAWall) {
    // The wall is 1 thick and centred on x 2.5, so its near face is at 2. The camera has to stop
    // short of 1.8, leaving at least 0.2 between them.
    begin(R"(<object name="Wall" position="2.5 2 0" static="true"><BoxCollider size="1 4 12"/></object>)");
    const Vec2 centre = screen::size() / 2.0f;
    game().drag(centre, centre - Vec2{600, 0});
    game().wait(1);
    EXPECT_NEAR(Camfollow::Mee->x, -90, 0.01f);
    EXPECT_LT(player().Maincam->position().x, 1.8f);
}

TEST_F(PlayerInLevel, PauseFreezesTogglesSoundAndResumesIntoTheScope) {
    begin();
    // Zoomed in before pausing, so that the crosshair at the end proves the scope survived the
    // pause.
    game().tap("Zoom");
    game().wait(1.2f);
    game().tap("Pausebutton");
    game().wait(0.5f);
    EXPECT_EQ(game_time::scale(), 0);
    EXPECT_FALSE(game().can_tap("Fire"));
    // The label names what a tap would do next, not the present state: with the sound now off it
    // offers SOUND ON, and the saved Issoundmute is 0.
    game().tap("Sound");
    EXPECT_TRUE(game().shows("SOUND  ON"));
    EXPECT_EQ(save::get_int("Issoundmute"), 0);
    // The red mark comes onto the speaker, the green one leaves; beside a label that offers sound it would read as
    // a refusal of it.
    const Vec3 speaker = object("Sound").child("Icon")->position();
    // Compares world positions, because the local ones checked below would also match if a mark's
    // parent were somewhere else. Depth is left out, since the marks sit 0.1 in front.
    const auto on_speaker = [&](std::string_view mark) {
        const Vec3 offset = object(mark).position() - speaker;
        return std::abs(offset.x) < 0.5f && std::abs(offset.y) < 0.5f;
    };
    EXPECT_EQ(object("SoundIsOff").local_position(), Vec3(0, 0, -0.1f));
    // The mark not in use is moved 20 units up rather than switched off, so its position tells
    // which one applies.
    EXPECT_EQ(object("SoundIsOn").local_position(), Vec3(0, 20, -0.1f));
    EXPECT_TRUE(on_speaker("SoundIsOff"));
    game().tap("Sound");
    EXPECT_TRUE(game().shows("SOUND  OFF"));
    EXPECT_EQ(object("SoundIsOn").local_position(), Vec3(0, 0, -0.1f));
    EXPECT_EQ(object("SoundIsOff").local_position(), Vec3(0, 20, -0.1f));
    EXPECT_TRUE(on_speaker("SoundIsOn"));
    game().key(Key::Back);
    EXPECT_EQ(game_time::scale(), 1);
    EXPECT_TRUE(hud().Crosshairimage->is_active());

    // The Back key has closed the first pause, so the menu is opened again to reach Home.
    game().tap("Pausebutton");
    game().wait(0.5f);
    game().tap("Home");
    EXPECT_TRUE(game().until("Loading", 2));
}

}  // namespace
}  // namespace holdover
