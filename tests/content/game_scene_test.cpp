// The content check of the game scene: every object the game's start-up finds by name is there, active,
// unique and carrying what the game needs; tags and layers; what each layer mask hits and misses in the
// built table; the pockets catch every ball; the table keeps its balls and bounces them like pool.
#include "content/game_scene.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/resource_loading.h"
#include "content/vocabulary/asset_names.h"
#include "content/vocabulary/names.h"
#include "content/vocabulary/table_layout.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/match/game_controller.h"
#include "game/table/pocket_pull.h"

using namespace feltline;
using namespace feltline::content;
using eng::GameObject;
using eng::Vector2;
using eng::Vector3;

namespace {

bool IsNumber(const std::string& s) {
    int value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size();
}

// Records the triggers a ball enters.
class PocketProbe : public eng::Behaviour {
public:
    std::vector<std::string> entered;
    void OnTriggerEnter(eng::Collider& other) override { entered.push_back(other.name()); }
    bool Entered(std::string_view name) const {
        for (const std::string& e : entered)
            if (e == name) return true;
        return false;
    }
};

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetAssetFolder(FELTLINE_ASSET_DIR);
        physics_ = std::make_unique<eng::PhysicsWorld>(engine_);
        scene_ =
            &engine_.LoadScene(std::string(names::kGameScene), [this](eng::Scene& s) { world_ = BuildGameWorld(s); });
    }

    GameObject* Find(std::string_view name) const { return GameObject::Find(name); }
    GameObject& Need(std::string_view name) const {
        GameObject* go = Find(name);
        if (!go) throw std::runtime_error("missing " + std::string(name));
        return *go;
    }
    int CountNamed(std::string_view name) const {
        int n = 0;
        for (const auto& go : scene_->objects()) n += go->name() == name;
        return n;
    }
    // Takes every object ball off the table, so a cast or a shot meets only the table.
    void ClearTable() {
        for (GameObject* ball : world_.balls) ball->SetActive(false);
    }
    // Ball 1 alone on the table, and the game's own pull on every pocket.
    GameObject& LoneBall() {
        ClearTable();
        world_.balls[0]->SetActive(true);
        for (GameObject* pull : world_.pocketPulls)
            if (!pull->GetComponent<PocketPull>()) pull->AddComponent<PocketPull>();
        return *world_.balls[0];
    }
    void Simulate(float seconds) { engine_.RunFor(seconds); }

    eng::Engine engine_;
    std::unique_ptr<eng::PhysicsWorld> physics_;
    eng::Scene* scene_ = nullptr;
    GameWorld world_;
};

// The names start-up finds with GameObject::Find, which sees active objects only.
const std::vector<std::string_view> kLookedUp = {
    names::kMainCamera,
    names::kMenuCameraAnchor,
    names::kAimCameraAnchor,
    names::kTopCameraAnchor,
    names::kOpponentCameraAnchor,
    names::kOrbitCameraAnchor,
    names::kSettingsSceneObject,
    names::kCueRoot,
    names::kCuePivot,
    names::kCueOffset,
    names::kCueModel,
    names::kCueRestPoint,
    names::kCueRestParent,
    names::kCueStickScaler,
    names::kAimingCueObject,
    names::kDragHintTarget,
    names::kBallInHandObject,
    names::kBallInHandRingScaler,
    names::kType2TableObject,
    names::kVariantObjectOff,
    names::kVariantObjectOn,
    names::kCloth,
    names::kAimLine,
    names::kGhostBall,
    names::kCueBallPathMarker,
    names::kCueBallPath,
    names::kCueBallPathLine,
    names::kObjectBallPathMarker,
    names::kObjectBallPath,
    names::kObjectBallPathLine,
    names::kMusic,
    names::kCushionSound,
    names::kCueBall,
    names::kHiddenAtStartSceneObject,
};

}  // namespace

TEST_F(GameSceneTest, EveryObjectStartUpFindsIsActiveUniqueAndWhereItBelongs) {
    std::vector<std::string> all(kLookedUp.begin(), kLookedUp.end());
    for (int n = 1; n <= 15; ++n) {
        all.push_back(std::to_string(n));
        all.push_back(std::to_string(n) + std::string(names::kBallVisualSuffix));
        for (int set = 0; set < 2; ++set)
            all.push_back(std::to_string(n) + std::string(names::kBallVariantSeparator) + std::to_string(set));
    }
    for (int i = 0; i < 6; ++i) all.push_back(names::Numbered(names::kCuePrefix, i));
    for (int i = 0; i < 6; ++i) all.push_back(names::Numbered(names::kPocketPrefix, i));
    for (const std::string& name : all) {
        EXPECT_NE(Find(name), nullptr) << name << " is not found among the active objects";
        EXPECT_EQ(CountNamed(name), 1) << name;
    }
    // Only the object balls are named by a bare number.
    int numbered = 0;
    for (const auto& go : scene_->objects()) numbered += IsNumber(go->name());
    EXPECT_EQ(numbered, 15);

    // Parents the game relies on.
    auto parentName = [&](std::string_view name) { return Need(name).transform().parent()->name(); };
    EXPECT_EQ(parentName(names::kCuePivot), names::kCueRoot);
    EXPECT_EQ(parentName(names::kCueOffset), names::kCuePivot);
    EXPECT_EQ(parentName(names::kCueModel), names::kCueOffset);
    EXPECT_EQ(parentName(names::kDragHintTarget), names::kCueRoot);
    EXPECT_EQ(parentName(names::kStrokeObject), names::kCueRoot);
    EXPECT_EQ(parentName(names::kCueRestParent), names::kCueRestPoint);
    EXPECT_EQ(parentName(names::kBallInHandRingScaler), names::kBallInHandObject);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(parentName(names::Numbered(names::kCuePrefix, i)), names::kCueModel);
    for (std::string_view root : {names::kCueRoot, names::kMenuCameraAnchor, names::kAimCameraAnchor,
                                  names::kTopCameraAnchor, names::kOpponentCameraAnchor, names::kOrbitCameraAnchor,
                                  names::kMainCamera, names::kCueRestPoint, names::kCushionSound, names::kCueBall})
        EXPECT_EQ(Need(root).transform().parent(), nullptr) << root;
    eng::Transform& cueBall = Need(names::kCueBall).transform();
    EXPECT_NE(cueBall.Find(names::kCueBallModel), nullptr);
    EXPECT_NE(cueBall.Find(names::kCueBallChild), nullptr);
    for (int n = 1; n <= 15; ++n) {
        const std::string number = std::to_string(n);
        eng::Transform& visual = Need(number + std::string(names::kBallVisualSuffix)).transform();
        EXPECT_EQ(visual.parent(), &Need(number).transform());
        for (int set = 0; set < 2; ++set)
            EXPECT_EQ(
                Need(number + std::string(names::kBallVariantSeparator) + std::to_string(set)).transform().parent(),
                &visual);
    }
}

TEST_F(GameSceneTest, ObjectsCarryTheComponentsTheGameUses) {
    // The cue ball: a dynamic body of radius 0.5 that is not an object ball, with the effects source.
    GameObject& cue = Need(names::kCueBall);
    auto* cueBody = cue.GetComponent<eng::Rigidbody>();
    ASSERT_NE(cueBody, nullptr);
    EXPECT_FALSE(cueBody->isKinematic());
    auto* cueSphere = cue.GetComponent<eng::SphereCollider>();
    ASSERT_NE(cueSphere, nullptr);
    EXPECT_FLOAT_EQ(cueSphere->radius, 0.5f);
    EXPECT_FALSE(cueSphere->isTrigger);
    EXPECT_NE(cue.GetComponent<eng::AudioSource>(), nullptr);
    EXPECT_FALSE(cue.CompareTag(names::kObjectBallTag));
    EXPECT_EQ(cue.transform().position(), Table().headSpot());
    EXPECT_NE(cue.transform().Find(names::kCueBallModel)->GetComponent<eng::MeshRenderer>(), nullptr);

    // The object balls: tagged, on their layer, with a body held at the cloth's height, on their rack spots.
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE(n);
        GameObject& ball = Need(std::to_string(n));
        EXPECT_TRUE(ball.CompareTag(names::kObjectBallTag));
        EXPECT_EQ(ball.layer, names::layers::kObjectBall);
        auto* body = ball.GetComponent<eng::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_NE(body->constraints() & eng::RigidbodyConstraints::FreezePositionY, 0);
        ASSERT_NE(ball.GetComponent<eng::SphereCollider>(), nullptr);
        EXPECT_FLOAT_EQ(ball.GetComponent<eng::SphereCollider>()->radius, 0.5f);
        EXPECT_EQ(ball.transform().position(), BallSpot(Table(), n));
        for (int set = 0; set < 2; ++set) {
            auto* look = Need(std::to_string(n) + std::string(names::kBallVariantSeparator) + std::to_string(set))
                             .GetComponent<eng::MeshRenderer>();
            ASSERT_NE(look, nullptr);
            EXPECT_NE(look->sharedMaterial()->mainTexture, nullptr) << "ball texture of set " << set;
        }
    }
    // Only the object balls bear the object-ball tag.
    int tagged = 0;
    for (const auto& go : scene_->objects()) tagged += go->CompareTag(names::kObjectBallTag);
    EXPECT_EQ(tagged, 15);

    // The camera is the main camera, with its blur switched off and found by its type name.
    GameObject& camera = Need(names::kMainCamera);
    EXPECT_EQ(eng::Camera::main(), camera.GetComponent<eng::Camera>());
    eng::Component* blur = camera.GetComponent("BlurEffect");
    ASSERT_NE(blur, nullptr);
    EXPECT_FALSE(static_cast<eng::Behaviour*>(blur)->enabled());
    EXPECT_EQ(camera.transform().position(), kCameraStartPosition);

    // The cloth's renderer has the shared cloth material with its felt; the cushions share it.
    auto* cloth = Need(names::kCloth).GetComponent<eng::MeshRenderer>();
    ASSERT_NE(cloth, nullptr);
    EXPECT_NE(cloth->sharedMaterial()->mainTexture, nullptr);
    int sharing = 0;
    for (eng::MeshRenderer* r : eng::MeshRenderer::all()) sharing += r->sharedMaterial() == cloth->sharedMaterial();
    EXPECT_GE(sharing, 8) << "bed, six cushions and the settings swatch";

    // Renderers of the guide, each on its named object; the lines are one unit long along +z.
    for (std::string_view name :
         {names::kAimLine, names::kGhostBall, names::kObjectBallPathLine, names::kCueBallPathLine})
        EXPECT_NE(Need(name).GetComponent<eng::Renderer>(), nullptr) << name;
    for (std::string_view name : {names::kAimLine, names::kCueBallPathLine, names::kObjectBallPathLine}) {
        eng::Mesh* mesh = Need(name).GetComponent<eng::MeshRenderer>()->mesh();
        EXPECT_FLOAT_EQ(mesh->boundsMin().z, 0.f) << name;
        EXPECT_FLOAT_EQ(mesh->boundsMax().z, 1.f) << name;
    }
    // The cues: the tip at the cue model's origin, the shaft running back along its -z.
    for (int i = 0; i < 6; ++i) {
        GameObject& c = Need(names::Numbered(names::kCuePrefix, i));
        auto* r = c.GetComponent<eng::MeshRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_NE(r->sharedMaterial()->mainTexture, nullptr);
        const eng::Transform& model = Need(names::kCueModel).transform();
        const Vector3 tip = model.InverseTransformPoint(c.transform().TransformPoint(r->mesh()->boundsMax()));
        const Vector3 butt = model.InverseTransformPoint(c.transform().TransformPoint(r->mesh()->boundsMin()));
        EXPECT_NEAR(tip.z, 0.f, 1e-4f);
        EXPECT_LT(butt.z, -20.f);
    }
    // The ball-in-hand ring scaler faces up along its local z, so its (lift, lift, 1) scale grows it flat.
    const Vector3 ringNormal = Need(names::kBallInHandRingScaler).transform().forward();
    EXPECT_NEAR(ringNormal.y, 1.f, 1e-5f);
    // Sound: the music is not looping (the player picks the next track); the cushion sound is positional.
    auto* music = Need(names::kMusic).GetComponent<eng::AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->loop);
    auto* cushionSound = Need(names::kCushionSound).GetComponent<eng::AudioSource>();
    ASSERT_NE(cushionSound, nullptr);
    EXPECT_GT(cushionSound->spatialBlend, 0.f);
}

TEST_F(GameSceneTest, ViewAnchorsHoldTheirPoses) {
    auto near = [](Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-4f; };
    eng::Transform& menu = Need(names::kMenuCameraAnchor).transform();
    EXPECT_TRUE(near(menu.position(), kMenuAnchorPose.position));
    EXPECT_TRUE(near(menu.eulerAngles(), kMenuAnchorPose.euler));
    // The top view looks straight down with world +x up the screen and -z to its right.
    eng::Transform& top = Need(names::kTopCameraAnchor).transform();
    EXPECT_TRUE(near(top.forward(), Vector3::down()));
    EXPECT_TRUE(near(top.up(), Vector3::right()));
    EXPECT_TRUE(near(top.right(), Vector3::back()));
    EXPECT_GT(top.position().y - kOrthoNear, Table().railTop());
    // The orbit anchor's z runs between -20 and 20 along the table; its height is above the cloth.
    EXPECT_GT(Need(names::kOrbitCameraAnchor).transform().position().y, Table().clothHeight());
    // The computer's view and the menu view both look down onto the cloth.
    for (std::string_view name : {names::kOpponentCameraAnchor, names::kMenuCameraAnchor}) {
        eng::Transform& a = Need(name).transform();
        const Vector3 f = a.forward();
        ASSERT_LT(f.y, 0.f) << name;
        const Vector3 onCloth = a.position() + f * ((Table().ballHeight() - a.position().y) / f.y);
        EXPECT_LT(std::fabs(onCloth.x), Table().noseHalfSize().x) << name;
        EXPECT_LT(std::fabs(onCloth.z), Table().noseHalfSize().y) << name;
    }
}

TEST_F(GameSceneTest, TagsAndLayersOfTheTable) {
    std::map<std::string, std::set<int>> layersByTag;
    int cushions = 0, jaws = 0;
    for (const auto& go : scene_->objects()) {
        if (go->GetComponents<eng::Collider>().empty()) continue;
        layersByTag[go->tag].insert(go->layer);
        cushions += go->CompareTag(names::kCushionTag);
        jaws += go->CompareTag(names::kPocketJawTag);
        for (eng::Collider* c : go->GetComponents<eng::Collider>())
            EXPECT_TRUE(!c->isTrigger || go->layer == names::layers::kPocketTrigger) << go->name();
    }
    EXPECT_EQ(cushions, 6);
    EXPECT_EQ(jaws, 12 + 6) << "two jaws and a back per pocket";
    EXPECT_EQ(layersByTag[std::string(names::kCushionTag)], std::set<int>{names::layers::kCushion});
    EXPECT_EQ(layersByTag[std::string(names::kPocketJawTag)], std::set<int>{names::layers::kCushion});
    EXPECT_EQ(layersByTag[std::string(names::kObjectBallTag)], std::set<int>{names::layers::kObjectBall});
}

// Casts from the cue ball's spot in the built table, as the game makes them.
TEST_F(GameSceneTest, EachMaskHitsWhatItMustAndMissesWhatItMustNot) {
    engine_.Tick(1.f / 60.f);  // the scene's objects join the physics world
    const Vector3 from = Need(names::kCueBall).transform().position();
    eng::RaycastHit hit;
    auto forwardOf = [](float yaw) { return eng::Quaternion::Euler(0.f, yaw, 0.f) * Vector3::forward(); };

    // The strike's cast finds an object ball and nothing else: the rack straight ahead, no cushion at the side.
    ASSERT_TRUE(eng::Physics::SphereCast(from, 0.49f, forwardOf(0.f), hit, 100.f, names::kObjectBallPathMask));
    EXPECT_TRUE(IsNumber(hit.collider->name()));
    EXPECT_NEAR(hit.distance, BallSpot(Table(), 1).z - from.z - 0.99f, 0.02f);  // ball 1 at the apex
    for (float yaw : {90.f, 180.f, 270.f, 45.f})
        EXPECT_FALSE(eng::Physics::SphereCast(from, 0.49f, forwardOf(yaw), hit, 100.f, names::kObjectBallPathMask))
            << yaw << ": " << hit.collider->name();

    // The guide's cast: the rack ahead; a cushion face at the side and behind, at the nose; a pocket's jaw
    // or back when aimed into a pocket. Never the cue ball, a trigger, the cloth or the rails' frame.
    ASSERT_TRUE(eng::Physics::SphereCast(from, 0.49f, forwardOf(0.f), hit, 100.f, names::kCueBallPathMask));
    EXPECT_TRUE(hit.collider->gameObject().CompareTag(names::kObjectBallTag));
    ASSERT_TRUE(eng::Physics::SphereCast(from, 0.49f, forwardOf(90.f), hit, 100.f, names::kCueBallPathMask));
    EXPECT_TRUE(hit.collider->gameObject().CompareTag(names::kCushionTag));
    EXPECT_NEAR(hit.distance, Table().noseHalfSize().x - 0.49f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f);
    ASSERT_TRUE(eng::Physics::SphereCast(from, 0.49f, forwardOf(180.f), hit, 100.f, names::kCueBallPathMask));
    EXPECT_TRUE(hit.collider->gameObject().CompareTag(names::kCushionTag));
    EXPECT_NEAR(hit.distance, Table().noseHalfSize().y + from.z - 0.49f, 0.02f);
    for (const PocketLayout& p : Table().pockets()) {
        const Vector3 start = Table().tableCentre();
        const Vector3 toPocket = Vector3(p.marker.x, start.y, p.marker.z) - start;
        ASSERT_TRUE(eng::Physics::SphereCast(start, 0.49f, toPocket.normalized(), hit, 100.f, names::kCueBallPathMask))
            << p.index;
        EXPECT_TRUE(hit.collider->gameObject().CompareTag(names::kPocketJawTag))
            << p.index << ": " << hit.collider->name();
        EXPECT_GT(hit.distance, toPocket.magnitude() - 1.f) << "the cast reaches the mouth of pocket " << p.index;
    }

    // The stick's ray behind the ball finds the head cushion's face.
    ASSERT_TRUE(eng::Physics::Raycast(from, forwardOf(180.f), hit, 100.f, names::kCueClearanceMask));
    EXPECT_TRUE(hit.collider->gameObject().CompareTag(names::kCushionTag));
    EXPECT_NEAR(hit.distance, Table().noseHalfSize().y + from.z, 0.02f);
    // The computer's guard sees a pocket's jaws along the clearance mask.
    {
        const PocketLayout& corner = Table().pockets()[1];
        const Vector3 start = corner.marker - Vector3(corner.axis.x, 0.f, corner.axis.y) * 5.f;
        ASSERT_TRUE(eng::Physics::Raycast(start, Vector3(corner.axis.x, 0.f, corner.axis.y), hit, 100.f,
                                          names::kCueClearanceMask));
        EXPECT_TRUE(hit.collider->gameObject().CompareTag(names::kPocketJawTag));
        EXPECT_LT(hit.distance, 9.f);
    }

    // The put-away cue: a ray from 100 behind the ball toward it stops on the rails' outer side, not a ball.
    for (float yaw : {0.f, 90.f, 200.f, 300.f}) {
        const Vector3 back = from - forwardOf(yaw) * 100.f;
        ASSERT_TRUE(eng::Physics::Raycast(back, forwardOf(yaw), hit, 100.f, names::kCuePlacementMask)) << yaw;
        EXPECT_EQ(hit.collider->gameObject().layer, names::layers::kCueRest);
        const Vector2 outer = Table().outerHalfSize();
        EXPECT_NEAR(std::max(std::fabs(hit.point.x) / outer.x, std::fabs(hit.point.z) / outer.y), 1.f, 1e-3f) << yaw;
    }

    // The drag scheme: a ray from above onto the area behind the cue ball finds the stroke object; onto
    // the rack it finds nothing. The aim guide's mask never sees the stroke object.
    const Vector3 above(0.f, 40.f, 0.f);
    ASSERT_TRUE(
        eng::Physics::Raycast(from + Vector3(0.f, 20.f, -3.f), Vector3::down(), hit, 100.f, names::kDragTargetMask));
    EXPECT_EQ(hit.collider->name(), names::kStrokeObject);
    EXPECT_FALSE(
        eng::Physics::Raycast(above + Vector3(0.f, 0.f, 13.f), Vector3::down(), hit, 100.f, names::kDragTargetMask));
    EXPECT_FALSE(eng::Physics::Raycast(from + Vector3(0.f, 20.f, -3.f), Vector3::down(), hit, 100.f,
                                       names::kCueBallPathMask | names::kCueClearanceMask));
}

// A ball dropped into each pocket comes to rest in the pocket's catch, having passed its sound sensor
// and its reporting sensor; a ball sent into each pocket along the cloth is pulled in and caught too.
TEST_F(GameSceneTest, EveryPocketCatchesABall) {
    GameObject& ball = LoneBall();
    auto& probe = ball.AddComponent<PocketProbe>();
    auto* body = ball.GetComponent<eng::Rigidbody>();
    const int frozen = body->constraints();
    struct Case {
        const char* how;
        std::function<void(const PocketLayout&)> start;
    };
    const Case cases[] = {
        {"dropped",
         [&](const PocketLayout& p) {
             body->setConstraints(frozen & ~eng::RigidbodyConstraints::FreezePositionY);
             body->setPosition({p.holeCentre.x, Table().ballHeight() + 0.2f, p.holeCentre.y});
             body->setVelocity({0.f, -12.f, 0.f});
         }},
        {"sent at 20/s",
         [&](const PocketLayout& p) {
             body->setConstraints(frozen);
             const Vector2 axis = p.axis;
             const Vector2 start = p.mouthCentre - axis * 6.f;
             body->setPosition({start.x, Table().ballHeight(), start.y});
             body->setVelocity(Vector3(axis.x, 0.f, axis.y) * 20.f);
         }},
        {"sent at 60/s",
         [&](const PocketLayout& p) {
             body->setConstraints(frozen);
             const Vector2 start = p.mouthCentre - p.axis * 8.f;
             body->setPosition({start.x, Table().ballHeight(), start.y});
             body->setVelocity(Vector3(p.axis.x, 0.f, p.axis.y) * 60.f);
         }},
        {"running along the cushion",
         [&](const PocketLayout& p) {
             body->setConstraints(frozen);
             if (!p.corner) {  // a side pocket at 30 degrees to its cushion, past the near jaw
                 const Vector2 dir(p.axis.x * 0.5f, 0.8660254f);
                 const Vector2 start = p.mouthCentre - dir * 5.f;
                 body->setPosition({start.x, Table().ballHeight(), start.y});
                 body->setVelocity(Vector3(dir.x, 0.f, dir.y) * 15.f);
                 return;
             }
             // Along the long cushion into the corner, one radius off the nose.
             const float sx = p.axis.x > 0 ? 1.f : -1.f, sz = p.axis.y > 0 ? 1.f : -1.f;
             body->setPosition({sx * Table().placementHalfSize().x, Table().ballHeight(), sz * 12.f});
             body->setVelocity({0.f, 0.f, sz * 25.f});
         }},
    };
    for (const Case& c : cases)
        for (const PocketLayout& p : Table().pockets()) {
            SCOPED_TRACE(std::string(c.how) + " into pocket " + std::to_string(p.index));
            probe.entered.clear();
            c.start(p);
            float still = 0.f, elapsed = 0.f;
            while (still < 0.5f && elapsed < 6.f) {
                Simulate(0.1f);
                elapsed += 0.1f;
                still = body->velocity().magnitude() < 0.05f ? still + 0.1f : 0.f;
            }
            const Vector3 at = body->position();
            EXPECT_LT(elapsed, 6.f) << "the ball never came to rest";
            EXPECT_LT(at.y, Table().clothHeight() - 0.5f) << "the ball is below the cloth";
            EXPECT_NEAR(at.y, p.floorTop + 0.5f, 0.05f) << "the ball lies on the pocket's floor";
            EXPECT_LE(std::fabs(at.x - p.holeCentre.x), p.cupHalfSize);
            EXPECT_LE(std::fabs(at.z - p.holeCentre.y), p.cupHalfSize);
            EXPECT_TRUE(probe.Entered(names::kCuePocketSoundTrigger));
            EXPECT_TRUE(probe.Entered(names::kPocketScratchTrigger));
        }
}

// A ball rolling along a cushion past a side pocket, and one rolling over the cloth at its height, stay
// on the table: no pull, no pocket sound, no report. The sensors sit where only a dropping ball reaches.
TEST_F(GameSceneTest, BallsPassingAPocketAreNotTakenIn) {
    GameObject& ball = LoneBall();
    auto& probe = ball.AddComponent<PocketProbe>();
    auto* body = ball.GetComponent<eng::Rigidbody>();
    const float x = Table().placementHalfSize().x - 0.05f;
    body->setPosition({x, Table().ballHeight(), -6.f});
    body->setVelocity({0.f, 0.f, 20.f});
    Simulate(0.6f);
    EXPECT_TRUE(probe.entered.empty()) << probe.entered.front();
    EXPECT_NEAR(body->position().x, x, 0.01f);
    EXPECT_GT(body->position().z, 5.f);
    const float r = Table().measurements().ballRadius;
    for (const PocketLayout& p : Table().pockets()) {
        GameObject& drop = *world_.pocketSensors[p.index];
        GameObject& mouth = *world_.pocketSoundSensors[p.index];
        const float dropTop = drop.transform().position().y + drop.GetComponent<eng::BoxCollider>()->size.y * 0.5f;
        const float mouthTop = mouth.transform().position().y + mouth.GetComponent<eng::BoxCollider>()->size.y * 0.5f;
        EXPECT_LT(dropTop + 2.f * r, Table().clothHeight()) << "a ball that reaches the report is wholly down";
        EXPECT_LT(mouthTop, Table().clothHeight()) << "a ball on the cloth never touches the sound sensor";
    }
}

// Balls struck at the cushions in every direction stay on the table (or drop into a pocket), and a
// cushion gives back most of the speed, at the mirrored angle.
TEST_F(GameSceneTest, CushionsKeepTheBallsAndReboundThemLikePool) {
    GameObject& ball = LoneBall();
    auto* body = ball.GetComponent<eng::Rigidbody>();
    // Straight into the +x cushion at 30/s and at 45 degrees.
    struct Case {
        Vector3 velocity;
    } cases[] = {{{30.f, 0.f, 0.f}}, {{21.21f, 0.f, 21.21f}}, {{100.f, 0.f, 0.f}}};
    for (const Case& c : cases) {
        body->setPosition({0.f, Table().ballHeight(), -6.f});
        body->setVelocity(c.velocity);
        const float reach = (Table().placementHalfSize().x) / c.velocity.x;
        Simulate(reach + 0.1f);
        const Vector3 v = body->velocity();
        EXPECT_LT(v.x, 0.f) << "it came back off the cushion";
        EXPECT_NEAR(-v.x / c.velocity.x, 0.78f, 0.06f) << "cushion restitution";
        EXPECT_NEAR(v.z, c.velocity.z, std::fabs(c.velocity.z) * 0.2f + 0.5f) << "the run along the cushion is kept";
    }
    // Fast shots in many directions from the middle for three seconds: every ball ends on the cloth's area
    // or in a pocket, never beyond the rails or under the floor.
    for (int k = 0; k < 24; ++k) {
        const float yaw = 7.f + 15.f * static_cast<float>(k);
        body->setConstraints(body->constraints() | eng::RigidbodyConstraints::FreezePositionY);
        body->setPosition(Table().tableCentre() + Vector3(1.f, 0.f, -3.f));
        body->setVelocity(eng::Quaternion::Euler(0.f, yaw, 0.f) * Vector3::forward() * 160.f);
        Simulate(3.f);
        const Vector3 at = body->position();
        EXPECT_LT(std::fabs(at.x), Table().outerHalfSize().x) << yaw;
        EXPECT_LT(std::fabs(at.z), Table().outerHalfSize().y) << yaw;
        EXPECT_GT(at.y, 0.f) << yaw;
    }
}

TEST_F(GameSceneTest, BallsMeetLikePoolBalls) {
    ClearTable();
    GameObject& a = *world_.balls[0];
    GameObject& b = *world_.balls[1];
    a.SetActive(true);
    b.SetActive(true);
    auto* ba = a.GetComponent<eng::Rigidbody>();
    auto* bb = b.GetComponent<eng::Rigidbody>();
    // Head on: the struck ball takes nearly all the speed, the striker nearly stops.
    ba->setPosition({0.f, Table().ballHeight(), -10.f});
    bb->setPosition({0.f, Table().ballHeight(), 0.f});
    ba->setVelocity({0.f, 0.f, 20.f});
    bb->setVelocity({});
    Simulate(0.6f);
    EXPECT_NEAR(bb->velocity().z, 20.f * (1.f + 0.93f) / 2.f, 1.f);
    EXPECT_NEAR(ba->velocity().z, 20.f * (1.f - 0.93f) / 2.f, 1.f);
    // A half-ball hit: the two leave at about a right angle.
    ba->setPosition({0.f, Table().ballHeight(), -10.f});
    bb->setPosition({0.5f, Table().ballHeight(), 0.f});
    ba->setVelocity({0.f, 0.f, 20.f});
    bb->setVelocity({});
    Simulate(0.6f);
    const float angle = Vector3::Angle(ba->velocity(), bb->velocity());
    EXPECT_NEAR(angle, 90.f, 8.f);
}

// The game scene as registered: the controller sits on the cue ball with what the scene supplies it.
TEST(GameSceneHooks, TheControllerGetsTheScenesMasksClipsAndPictures) {
    SetAssetFolder(FELTLINE_ASSET_DIR);
    eng::Engine engine;
    engine.LoadScene(names::kGameScene);  // no frame runs, so the controller's start-up does not
    GameObject* cue = GameObject::Find(names::kCueBall);
    ASSERT_NE(cue, nullptr);
    auto* game = cue->GetComponent<GameController>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->objectBallPathMask, names::kObjectBallPathMask);
    EXPECT_EQ(game->cueBallPathMask, names::kCueBallPathMask);
    EXPECT_EQ(game->cueClearanceMask, names::kCueClearanceMask);
    EXPECT_EQ(game->cuePlacementMask, names::kCuePlacementMask);
    EXPECT_EQ(game->dragTargetMask, names::kDragTargetMask);
    for (auto* clips : {&game->cueHitClips, &game->pocketClips}) {
        EXPECT_FALSE(clips->empty());
        for (eng::AudioClip* c : *clips) EXPECT_NE(c, nullptr);
    }
    EXPECT_NE(game->clickClipA, nullptr);
    EXPECT_NE(game->clickClipB, nullptr);
    for (eng::Sprite* s : game->guideModePictures) EXPECT_NE(s, nullptr);
    for (eng::Sprite* s : game->controlSchemePictures) EXPECT_NE(s, nullptr);
}
