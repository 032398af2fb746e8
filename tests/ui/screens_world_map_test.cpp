// The world map's dressing on the real engine loop: the tiles streamed around the main camera
// (first view, moves along one axis, diagonals, jumps, loads overtaken by the camera), the
// decoration's random triggers, the cloud layer's turn per frame and the path's points.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/Random.h"
#include "engine/anim/Controller.h"
#include "engine/assets/Assets.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "ui/screens/maps/WorldMap.h"

namespace ui_test {
namespace {

std::string TileName(int x, int z) { return "Plane" + std::to_string(x) + "_" + std::to_string(z); }

struct LoadCount {
  int count = 0;
  void Hit() { ++count; }
};

// Tiles of "Maps/Isle", each turned a quarter about the vertical so that the copies' rotation can
// be told from a default one, and one row and column past each edge that the builder must never
// ask for.
class WorldMapTiles : public ::testing::Test {
 protected:
  Engine engine;
  std::map<std::string, int> builds;
  Ref<GameObject> camera;
  Ref<MapBuilder> builder;
  std::shared_ptr<LoadCount> loaded = std::make_shared<LoadCount>();

  void SetUp() override {
    for (int x = -1; x <= 10; ++x)
      for (int z = -1; z <= 10; ++z) {
        const std::string name = TileName(x, z);
        Templates::Register("Maps/Isle/" + name, [this, name] {
          ++builds[name];
          Ref<GameObject> tile = GameObject::Create(name);
          tile->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
          return tile;
        });
      }
  }

  void Start(Vector3 at, int viewAmount = 5) {
    camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->GetTransform()->SetPosition(at);
    Ref<GameObject> map = GameObject::Create("World");
    map->SetActive(false);
    builder = map->AddComponent<MapBuilder>();
    builder->MapType = "Isle";
    builder->ViewAmount = viewAmount;
    builder->OnMapLoaded.AddListener(VelmorFW::EventDriven::Bind<&LoadCount::Hit>(loaded));
    map->SetActive(true);
  }

  void MoveTo(Vector3 at) { camera->GetTransform()->SetPosition(at); }

  // Every slot holds the tile its place in the view names (or nothing past the map's edge), at its
  // world place with the template's turn, and no other tile is alive.
  void ExpectViewAround(int cx, int cz) {
    const int side = builder->ViewAmount, half = side / 2;
    std::set<std::string> expected;
    for (int c = 0; c < side; ++c)
      for (int r = 0; r < side; ++r) {
        const int x = cx + c - half, z = cz + half - r;
        const Ref<GameObject>& tile = builder->currentBlocks[static_cast<size_t>(c)][static_cast<size_t>(r)];
        if (x < 0 || z < 0 || x >= 10 || z >= 10) {
          EXPECT_FALSE(tile) << c << "," << r;
          continue;
        }
        expected.insert(TileName(x, z));
        ASSERT_TRUE(tile) << TileName(x, z);
        EXPECT_EQ(tile->Name(), TileName(x, z));
        EXPECT_EQ(tile->GetTransform()->Position(), Vector3(100.0f * x, 0, 100.0f * z));
        EXPECT_EQ(tile->GetTransform()->Rotation(), Quaternion::Euler(0, 90, 0));
      }
    EXPECT_EQ(AliveTiles(), expected);
  }

  std::set<std::string> AliveTiles() const {
    std::set<std::string> names;
    for (int x = -1; x <= 10; ++x)
      for (int z = -1; z <= 10; ++z)
        if (GameObject::Find(TileName(x, z))) names.insert(TileName(x, z));
    return names;
  }

  void ExpectNothingPastTheEdges() {
    for (const auto& [name, count] : builds) {
      if (name.find("-1") != std::string::npos || name.find("10") != std::string::npos) {
        EXPECT_EQ(count, 0) << name;
      }
    }
  }
};

TEST_F(WorldMapTiles, PositionsAndTilesConvertWithTruncation) {
  Start({0, 0, 0});
  struct Case {
    Vector3 at;
    std::array<int, 2> tile;
  };
  for (const Case& c : std::vector<Case>{
           {{-50, 0, 50}, {0, 0}}, {{50, 7, 99.9f}, {0, 0}}, {{100, 0, 250}, {1, 2}}, {{-150, 0, 999}, {-1, 9}}})
    EXPECT_EQ(builder->GetIndexByPosition(c.at), c.tile) << c.at.x << "," << c.at.z;
  EXPECT_EQ(builder->GetPositionByIndex(3, 4), Vector3(300, 0, 400));
  EXPECT_EQ(MapBuilder::Instance(), builder);
}

// The first view around the camera, inside the map and at its corners; tiles past the edges are
// never asked for, and the map reports itself loaded once.
TEST_F(WorldMapTiles, TheFirstViewFillsAroundTheCamera) {
  struct Case {
    Vector3 at;
    int cx, cz, viewAmount;
  };
  for (const Case& c : std::vector<Case>{
           {{250, 0, 250}, 2, 2, 5}, {{-40, 0, 30}, 0, 0, 5}, {{950, 0, 950}, 9, 9, 5}, {{550, 0, 450}, 5, 4, 3}}) {
    SCOPED_TRACE(c.cx * 10 + c.cz);
    Start(c.at, c.viewAmount);
    engine.Step();
    EXPECT_EQ(loaded->count, 0);  // the loads finish in a later frame
    engine.RunFrames(3);
    ExpectViewAround(c.cx, c.cz);
    EXPECT_EQ(loaded->count, 1);
    EXPECT_TRUE(builder->firstLoadDone);
    ExpectNothingPastTheEdges();
    EngineObject::Destroy(camera);
    EngineObject::Destroy(builder->GetGameObject());
    for (const Ref<GameObject>& tile : builder->cacheBlocks) EngineObject::Destroy(tile);
    engine.Step();
    loaded = std::make_shared<LoadCount>();
  }
}

// One tile along x drops the column left behind and loads the entering one; the tiles kept are
// the same objects. Back again, the column returns in the same frame from the cached templates.
TEST_F(WorldMapTiles, AMoveReplacesOneLineAndKeepsTheRest) {
  Start({250, 0, 250});
  engine.RunFrames(3);
  const Ref<GameObject> kept = builder->currentBlocks[2][2];
  const int sweeps = Resources::UnloadUnusedAssetsCount();
  MoveTo({350, 0, 250});
  engine.RunFrames(3);
  ExpectViewAround(3, 2);
  EXPECT_EQ(builder->currentBlocks[1][2], kept);
  EXPECT_EQ(Resources::UnloadUnusedAssetsCount(), sweeps + 1);
  MoveTo({250, 0, 250});
  engine.Step();
  ExpectViewAround(2, 2);
  EXPECT_EQ(builder->currentBlocks[2][2], kept);
  EXPECT_EQ(loaded->count, 1);
}

// A diagonal shifts both axes in one frame; a move of one tile a frame, faster than the loads,
// still ends with every tile in its own slot and none alive outside the view.
TEST_F(WorldMapTiles, DiagonalsAndMovesFasterThanTheLoadsKeepTheViewRight) {
  Start({450, 0, 450});
  engine.RunFrames(3);
  MoveTo({550, 0, 350});
  engine.RunFrames(3);
  ExpectViewAround(5, 3);
  for (int x = 6; x <= 8; ++x) {
    MoveTo({100.0f * x + 50, 0, 350});
    engine.Step();
    EXPECT_LE(AliveTiles().size(), 25u);
  }
  for (int z = 4; z <= 6; ++z) {
    MoveTo({850, 0, 100.0f * z + 50});
    engine.Step();
    EXPECT_LE(AliveTiles().size(), 25u);
  }
  engine.RunFrames(3);
  ExpectViewAround(8, 6);
}

// A jump of two tiles is handled as a move of one: one column goes, the grid shifts by one slot
// and only the column at the new edge is loaded, so the column just inside the edge stays empty.
TEST_F(WorldMapTiles, AJumpOfTwoTilesMovesTheViewByOneLine) {
  Start({250, 0, 250});
  engine.RunFrames(3);
  MoveTo({450, 0, 250});
  engine.RunFrames(3);
  std::set<int> columns;
  for (const std::string& name : AliveTiles()) columns.insert(name[5] - '0');
  EXPECT_EQ(columns, (std::set<int>{1, 2, 3, 4, 6}));
  EXPECT_EQ(AliveTiles().size(), 25u);
  EXPECT_EQ(builder->currentBlocks[4][0]->Name(), TileName(6, 4));
}

// Every `time` seconds one of the triggers "trigger1" .. "trigger4" fires (randomMax 5 leaves the
// fifth out), each in the long run, none before the first wait is over.
TEST(WorldMapDecoration, FiresARandomTriggerEveryPeriod) {
  Engine engine;
  Random::Shared().Seed(5);
  auto controller = std::make_shared<AnimatorController>("Deco");
  AnimatorControllerLayer& base = controller->AddLayer("Base Layer");
  base.AddState("Idle", std::make_shared<AnimationClip>("Idle", 1, WrapMode::Loop));
  for (int i = 1; i <= 10; ++i) {
    const std::string n = std::to_string(i);
    controller->AddTrigger("trigger" + n);
    base.AddState("Play" + n, std::make_shared<AnimationClip>("Play" + n, 1, WrapMode::Loop));
    base.AddAnyStateTransition("Play" + n).If("trigger" + n);
  }
  Ref<GameObject> g = GameObject::Create("Windmill");
  g->SetActive(false);
  Ref<Animator> animator = g->AddComponent<Animator>(controller);
  Ref<MapDeco> deco = g->AddComponent<MapDeco>();
  deco->animator = animator;
  deco->time = 1;
  g->SetActive(true);
  engine.RunFor(0.5f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  std::set<int> fired;
  for (int round = 0; round < 40; ++round) {
    engine.RunFor(1);
    int state = 0;
    for (int i = 1; i <= 10; ++i)
      if (animator->GetCurrentAnimatorStateInfo(0).IsName("Play" + std::to_string(i))) state = i;
    ASSERT_GE(state, 1) << round;
    ASSERT_LE(state, 4) << round;
    fired.insert(state);
    animator->Play("Idle", 0, 0);
  }
  EXPECT_EQ(fired, (std::set<int>{1, 2, 3, 4}));
}

// The clouds turn a set angle per frame, whatever the frame's length.
TEST(WorldMapClouds, TurnByFramesNotSeconds) {
  for (float frame : {1.0f / 60, 0.1f}) {
    Engine engine{Engine::Options{frame, 0.02f}};
    Ref<GameObject> clouds = GameObject::Create("Clouds");
    clouds->AddComponent<RotaCloudMap6>()->moveSpeed = 0.5f;
    engine.RunFrames(20);
    EXPECT_NEAR(clouds->GetTransform()->EulerAngles().y, 10, 1e-3f) << frame;
  }
}

// A path with points keeps its object's first place; its points follow the object where it goes.
// A path without points records nothing.
TEST(WorldMapPath, PointsAreOffsetsFromTheObject) {
  Engine engine;
  struct Case {
    std::vector<Vector3> points;
    bool recorded;
  };
  for (const Case& c : std::vector<Case>{{{}, false}, {{{0, 0, 0}, {10, 0, 5}}, true}}) {
    Ref<GameObject> g = GameObject::Create("Route");
    g->GetTransform()->SetPosition({1, 2, 3});
    g->SetActive(false);
    Ref<PathCreator> path = g->AddComponent<PathCreator>();
    path->List_Points = c.points;
    g->SetActive(true);
    engine.Step();
    EXPECT_EQ(path->originalTransformPositionStatus(), c.recorded);
    EXPECT_EQ(path->originalTransformPosition(), c.recorded ? Vector3(1, 2, 3) : Vector3());
    g->GetTransform()->SetPosition({-4, 0, 0});
    std::vector<Vector3> expected;
    for (const Vector3& p : c.points) expected.push_back(p + Vector3(-4, 0, 0));
    EXPECT_EQ(path->getPoints(), expected);
  }
}

}  // namespace
}  // namespace ui_test
