// Object balls, pockets and the sounds of play on the real table: the click rule, the per-shot cushion
// record, the sensors, the pull, and the effects switch.
#include <gtest/gtest.h>

#include <cmath>

#include "content/vocabulary/table_layout.h"
#include "tests/game/aim_table.h"
#include "tests/game/table_harness.h"

namespace feltline::tabletest {
namespace {

using feltline::testing::VectorsNear;

// Fixture that gives each test its own Table, while the sound sources and the cushion record are
// reached through GameController's statics. Tests of silence write kUntouched into a source's
// volume first; finding it still there afterwards means that no sound rule set the volume.
class TableSounds : public ::testing::Test {
protected:
    Table table;

    eng::AudioSource& Effects() const { return *GameController::effectsSource; }
    eng::AudioSource& Cushion() const { return *GameController::cushionSource; }
    eng::Collider& ColliderOf(eng::GameObject& go) const { return *go.GetComponent<eng::Collider>(); }
    // Throws with the tag's name rather than hand back a null reference, so a missing object fails
    // the test at the lookup.
    eng::GameObject& Tagged(std::string_view tag) const {
        eng::GameObject* go = eng::GameObject::FindWithTag(tag);
        if (!go) throw std::runtime_error("nothing tagged " + std::string(tag));
        return *go;
    }

    // Builds a collision by hand, so a test can call OnCollisionEnter directly with exact speeds
    // and no physics step. The velocities live only in the collision; the two bodies keep the ones
    // they have.
    static eng::Collision Touch(eng::GameObject& other, Vector3 ownVelocity, Vector3 otherVelocity, Vector3 normal) {
        eng::Collision c;
        c.collider = other.GetComponent<eng::Collider>();
        c.gameObject = &other;
        c.rigidbody = other.GetComponent<eng::Rigidbody>();
        c.thisVelocity = ownVelocity;
        c.otherVelocity = otherVelocity;
        // Other minus own: at 6 against 2 along z this is -4.
        c.relativeVelocity = otherVelocity - ownVelocity;
        eng::ContactPoint p;
        p.normal = normal;
        c.contacts.push_back(p);
        return c;
    }
    // Balls are numbered from 1 here, while railTouched is indexed from 0, so ball 4 is entry 3.
    ObjectBall& Component(int n) { return *table.Ball(n).GetComponent<ObjectBall>(); }
};

// ---------------------------------------------------------------------------------------- clicks

TEST_F(TableSounds, OfTwoObjectBallsOnlyTheStrictlyFasterClicks) {
    struct Case {
        const char* name;
        Vector3 own, other, normal;
        bool clicks;
    };
    const Vector3 forward{0.f, 0.f, 1.f};
    // The cases pin three conditions: strictly greater speed, an angle to the normal with its
    // limit between 83 and 85 degrees, and a least speed above 0.05. Equal speeds are given in
    // different directions, so it is magnitudes that count. At 83 degrees the part along the
    // normal is only 6 * cos 83 = 0.73, less than the other ball's 1, yet the ball must click:
    // whole speeds are compared.
    const Case cases[] = {
        {"faster, along the normal", {0.f, 0.f, 6.f}, {0.f, 0.f, 2.f}, forward, true},
        {"equal speeds", {0.f, 0.f, 6.f}, {6.f, 0.f, 0.f}, forward, false},
        {"slower", {0.f, 0.f, 2.f}, {0.f, 0.f, 6.f}, forward, false},
        {"faster at 83 degrees",
         {6.f * std::sin(83.f * eng::Mathf::Deg2Rad), 0.f, 6.f * std::cos(83.f * eng::Mathf::Deg2Rad)},
         {0.f, 0.f, 1.f},
         forward,
         true},
        {"faster at 85 degrees",
         {6.f * std::sin(85.f * eng::Mathf::Deg2Rad), 0.f, 6.f * std::cos(85.f * eng::Mathf::Deg2Rad)},
         {0.f, 0.f, 1.f},
         forward,
         false},
        {"too slow to click", {0.f, 0.f, 0.05f}, {0.f, 0.f, 0.f}, forward, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marked again for each case, or a click in an earlier case would pass for one in this.
        Effects().volume = kUntouched;
        Component(5).OnCollisionEnter(Touch(table.Ball(6), c.own, c.other, c.normal));
        // A speed of 6 gives 6 / 30 = 0.2; the clamp holds the result between 0.04 and 1.
        if (c.clicks) EXPECT_FLOAT_EQ(Effects().volume, eng::Mathf::Clamp(c.own.magnitude() / 30.f, 0.04f, 1.f));
        else EXPECT_EQ(Effects().volume, kUntouched);
    }
    // The cue ball bears no object-ball tag: it clicks by its own rule.
    Effects().volume = kUntouched;
    // The cue ball is given as standing still, so ball 5 is strictly faster and square to the
    // normal; the speed and angle conditions alone would let it click.
    Component(5).OnCollisionEnter(Touch(*table.world.cueBall, {0.f, 0.f, 6.f}, {}, forward));
    EXPECT_EQ(Effects().volume, kUntouched);
}

TEST_F(TableSounds, OnTheTableTheStruckBallClicksAtItsOwnSpeed) {
    table.KeepOnly({5, 6});
    table.Place(5, {0.f, kBallHeight, 0.f});
    table.Place(6, {0.f, kBallHeight, 3.f});
    table.RunFrames(2);
    Effects().volume = kUntouched;
    // Keeps the peak, because the ball slows after the hit and its speed at the end of the run
    // would be too low to compare with the volume.
    float fastest = 0.f;
    table.AddProbe(true, [&] { fastest = std::max(fastest, table.Body(6).velocity().magnitude()); });
    table.Body(5).setVelocity({0.f, 0.f, 12.f});
    table.RunFrames(20);
    // Without a hit there is no click to measure, so the test stops here. The tolerance of 0.02
    // below allows a difference of 0.6 in speed.
    ASSERT_GT(fastest, 5.f) << "ball 6 was not struck";
    // The struck ball left faster than the striker; its click's volume is its speed / 30.
    EXPECT_NEAR(Effects().volume, fastest / 30.f, 0.02f);
}

// ------------------------------------------------------------------------------------ cushion record

TEST_F(TableSounds, EachBallCountsOnceAShotWhateverItTouchesAndAtAnySpeed) {
    eng::GameObject& cushion = Tagged(names::kCushionTag);
    eng::GameObject& jaw = Tagged(names::kPocketJawTag);
    const Vector3 in{0.f, 0.f, -1.f};
    // Three cushion touches and one on a jaw by the same ball: the first counts, the others must
    // leave the total at 1.
    for (int i = 0; i < 3; ++i) Component(4).OnCollisionEnter(Touch(cushion, {0.f, 0.f, 3.f}, {}, in));
    Component(4).OnCollisionEnter(Touch(jaw, {0.f, 0.f, 3.f}, {}, in));
    EXPECT_EQ(GameController::railTouchCount, 1);
    Component(7).OnCollisionEnter(Touch(jaw, {}, {}, in));  // creeping in at no speed at all
    Component(12).OnCollisionEnter(Touch(cushion, {0.f, 0.f, 0.01f}, {}, in));
    // Another ball is no cushion.
    Component(9).OnCollisionEnter(Touch(table.Ball(10), {0.f, 0.f, 3.f}, {}, in));
    // Balls 4, 7 and 12 make three; ball 9 met only another ball.
    EXPECT_EQ(GameController::railTouchCount, 3);
    // The total and the per-ball entries are kept separately, so this checks that they agree: as
    // many entries equal to 1 as touches counted.
    int ones = 0;
    for (int i = 0; i < kBallCount; ++i) ones += GameController::railTouched[i] == 1;
    EXPECT_EQ(ones, GameController::railTouchCount);
    EXPECT_EQ(GameController::railTouched[3], 1);
    EXPECT_EQ(GameController::railTouched[6], 1);
    EXPECT_EQ(GameController::railTouched[11], 1);

    // The strike starts a fresh record.
    table.Aim(0.f);
    table.game->Shoot(0.1f);
    // Checked before any frame runs, so it is Shoot itself that clears the record and not a later
    // update.
    EXPECT_EQ(GameController::railTouchCount, 0);
    for (int i = 0; i < kBallCount; ++i) EXPECT_EQ(GameController::railTouched[i], 0);
}

TEST_F(TableSounds, ABallRunningRoundTheTableIsCountedOnceInTheRecord) {
    table.KeepOnly({5});
    // The ball gains 0.6 in z for each 1 in x. From x = -3 it crosses 15 to x = 12 while z goes
    // from -5 to 4; the way back is 24 wide and adds 14.4, which gives z = 18.4.
    table.Place(5, {-3.f, kBallHeight, -5.f});
    table.RunFrames(2);
    table.game->shotsThisRack = 1;
    table.Aim(0.f);
    table.game->Shoot(0.f);  // a strike that moves nothing: a fresh record
    int cushionTouches = 0;
    // Judges nearness to a cushion from the ball's position alone, so the check does not lean on
    // the record under test. The absolute values cover both opposite cushions.
    table.AddProbe(true, [&] {
        const Vector3 p = table.Ball(5).transform().position();
        if (std::fabs(p.x) > kNoseX - 0.52f || std::fabs(p.z) > kNoseZ - 0.52f) ++cushionTouches;
    });
    // Off the +x cushion at z = 4, the -x cushion at z = 18.4, then the foot cushion: no pocket on the way.
    table.Body(5).setVelocity(Vector3(1.f, 0.f, 0.6f).normalized() * 60.f);
    table.RunFrames(300);
    ASSERT_GT(cushionTouches, 2) << "the ball did not reach the cushions often enough to test";
    EXPECT_EQ(GameController::railTouchCount, 1);
    EXPECT_EQ(GameController::railTouched[4], 1);
}

TEST_F(TableSounds, TheCushionSoundWaitsForTheLastOneAndComesFromTheBall) {
    eng::GameObject& cushion = Tagged(names::kCushionTag);
    const Vector3 in{0.f, 0.f, -1.f};
    // A source that is already playing would block the sounds tested below, so it is silenced
    // first.
    Cushion().Stop();
    // Leaving the cushion at more than 80 degrees: silent.
    Cushion().volume = kUntouched;
    // The angle to the normal is atan(10 / 0.5), about 87 degrees, so past the limit.
    Component(4).OnCollisionEnter(Touch(cushion, {10.f, 0.f, -0.5f}, {}, in));
    EXPECT_EQ(Cushion().volume, kUntouched);
    // A creeping ball sounds at the least volume, from where it is.
    Component(4).OnCollisionEnter(Touch(cushion, {0.f, 0.f, -0.01f}, {}, in));
    // By speed alone this would be 0.01 / 45, about 0.0002; the floor lifts it to 0.06.
    EXPECT_FLOAT_EQ(Cushion().volume, 0.06f);
    EXPECT_TRUE(VectorsNear(GameController::cushionSoundTransform->position(), table.Ball(4).transform().position()));
    // An assertion that stops the test, since the next step means nothing unless the clip is still
    // sounding.
    ASSERT_TRUE(Cushion().isPlaying()) << "the cushion clip did not play";
    // While it sounds, nothing new.
    Component(5).OnCollisionEnter(Touch(cushion, {0.f, 0.f, -30.f}, {}, in));
    // Had the second ball been let through, the volume would now be 30 / 45, about 0.67. The same
    // touch after Stop gives just that.
    EXPECT_FLOAT_EQ(Cushion().volume, 0.06f);
    Cushion().Stop();
    Component(5).OnCollisionEnter(Touch(cushion, {0.f, 0.f, -30.f}, {}, in));
    EXPECT_FLOAT_EQ(Cushion().volume, 30.f / 45.f);
}

// ------------------------------------------------------------------------------------------ pockets

TEST_F(TableSounds, ABallPocketedReachesTheCatchAndIsReportedOnceWithASound) {
    table.KeepOnly({2});
    // Pocket 5 is at (+x, +z): roll ball 2 straight in along the diagonal.
    const Vector3 start{6.f, kBallHeight, 18.8f};
    table.Place(2, start);
    table.RunFrames(2);
    Effects().volume = kUntouched;
    float lowest = kBallHeight;
    // Follows the height only while the ball is active, since being reported switches it off.
    table.AddProbe(false, [&] {
        if (table.Ball(2).activeSelf()) lowest = std::min(lowest, table.Ball(2).transform().position().y);
    });
    table.Body(2).setVelocity(Vector3(1.f, 0.f, 1.f).normalized() * 25.f);
    table.RunFrames(180);
    EXPECT_FALSE(table.Ball(2).activeSelf());
    EXPECT_EQ(table.game->pocketedThisRack, 1);
    // Reported from the catch under the hole, where the report left it.
    const content::PocketLayout& pocket = content::Table().pockets()[5];
    // The inactive ball keeps its transform, so the place where it was reported can still be read.
    const Vector3 at = table.Ball(2).transform().position();
    EXPECT_LT(at.y, content::Table().clothHeight() - 0.5f) << "reported before it was down in the pocket";
    // Compared in plan, x and z only; the height is checked on its own above.
    EXPECT_LT(Vector2::Distance({at.x, at.z}, pocket.holeCentre), pocket.cupHalfSize);
    EXPECT_LT(lowest, content::Table().clothHeight());
    EXPECT_FLOAT_EQ(Effects().volume, 1.f) << "no pocket sound";
}

TEST_F(TableSounds, TheCueBallIsPulledInButNeverReportedNorSoundedByTheSensors) {
    // With no object balls left in play, anything counted as pocketed could come only from the cue
    // ball.
    table.KeepOnly({});
    table.Place(0, {6.f, kBallHeight, 18.8f});
    table.RunFrames(2);
    Effects().volume = kUntouched;
    table.CueBody().setVelocity(Vector3(1.f, 0.f, 1.f).normalized() * 25.f);
    table.RunFrames(180);
    EXPECT_LT(table.CuePosition().y, 13.f) << "the pull did not take the cue ball";
    EXPECT_EQ(table.game->pocketedThisRack, 0);
    EXPECT_TRUE(table.game->cueBallPocketed) << "the rules' own scratch trigger";

    // And the sensors' own rule, directly.
    Effects().volume = kUntouched;
    eng::Collider& cue = ColliderOf(*table.world.cueBall);
    // Direct calls put the cue ball to both sensors of each pocket, including those the roll never
    // came near.
    for (int i = 0; i < kPocketCount; ++i) {
        table.world.pocketSensors[i]->GetComponent<PocketSensor>()->OnTriggerEnter(cue);
        table.world.pocketSoundSensors[i]->GetComponent<PocketSensor>()->OnTriggerEnter(cue);
    }
    EXPECT_EQ(table.game->pocketedThisRack, 0);
    EXPECT_EQ(Effects().volume, kUntouched);
}

// The pull replaces the ball's velocity: sideways it is the offset to the centre times the
// incoming speed, that factor held between 15 and 70, and downward it is a fixed 12. An offset of
// (0.5, 0, -0.25) at speed 30 gives (15, -12, -7.5).
TEST_F(TableSounds, ThePullThrowsTowardTheCentreAndDownFreeingOnlyTheHeight) {
    PocketPull& pull = *table.world.pocketPulls[2]->GetComponent<PocketPull>();
    const Vector3 centre = pull.centre;
    ASSERT_TRUE(VectorsNear(centre, table.world.pocketPulls[2]->transform().position()));
    // The offset runs from the ball to the centre, and k is the factor expected after clamping.
    struct Case {
        const char* name;
        Vector3 offset;
        float speed;
        float k;
    };
    const Case cases[] = {
        {"at the centre", {}, 30.f, 30.f},
        {"slow: at least 15", {0.5f, 0.f, -0.25f}, 5.f, 15.f},
        {"between", {0.5f, 0.f, -0.25f}, 30.f, 30.f},
        {"fast: at most 70", {0.5f, 0.f, -0.25f}, 100.f, 70.f},
    };
    table.KeepOnly({11});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Rigidbody& body = table.Body(11);
        // The pull takes away the height constraint, so each case must put it back to show that it
        // is removed again.
        body.setConstraints(eng::RigidbodyConstraints::FreezePositionY | eng::RigidbodyConstraints::FreezeRotation);
        body.setPosition(centre - c.offset);
        body.setVelocity({c.speed, 0.f, 0.f});
        pull.OnTriggerEnter(ColliderOf(table.Ball(11)));
        EXPECT_EQ(body.constraints(), eng::RigidbodyConstraints::FreezeRotation);
        EXPECT_TRUE(VectorsNear(body.velocity(), {c.offset.x * c.k, -12.f, c.offset.z * c.k}, 1e-3f));
        EXPECT_EQ(pull.body.get(), &body);
    }
    // Anything but a ball is left alone.
    eng::Rigidbody& body = table.Body(11);
    // The pull still holds ball 11's body from the last case. Handing it a cushion must neither
    // throw that remembered body nor change its speed.
    body.setVelocity({1.f, 0.f, 0.f});
    pull.OnTriggerEnter(ColliderOf(Tagged(names::kCushionTag)));
    EXPECT_TRUE(VectorsNear(body.velocity(), {1.f, 0.f, 0.f}));
}

// --------------------------------------------------------------------------------------- effects

TEST_F(TableSounds, WithEffectsOffNothingPlaysAndNoVolumeChanges) {
    GameController::effectsOn = false;
    Effects().volume = kUntouched;
    Cushion().Stop();
    Cushion().volume = kUntouched;
    GameController::PlayEffect(GameController::ballHitClips[0], 0.5f);
    table.game->PlayRandomPocketSound();
    Component(4).OnCollisionEnter(Touch(Tagged(names::kCushionTag), {0.f, 0.f, -10.f}, {}, {0.f, 0.f, -1.f}));
    EXPECT_EQ(Effects().volume, kUntouched);
    EXPECT_EQ(Cushion().volume, kUntouched);
    EXPECT_FALSE(Effects().isPlaying());
    EXPECT_FALSE(Cushion().isPlaying());
    // The record does not depend on the sound.
    EXPECT_EQ(GameController::railTouchCount, 1);

    // The counterpart: the same call with the switch on sets the volume and plays, which shows
    // that the silence above came from the switch.
    GameController::effectsOn = true;
    GameController::PlayEffect(GameController::ballHitClips[0], 0.5f);
    EXPECT_FLOAT_EQ(Effects().volume, 0.5f);
    EXPECT_TRUE(Effects().isPlaying());
}

}  // namespace
}  // namespace feltline::tabletest
