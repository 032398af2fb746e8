/*
 * Writes small JSON packages into a temporary directory and checks what opening, reading,
 * instantiating from and unloading them does, then checks lookups by resource path. A package
 * refers to its builders by string, so Fixture registers the factories before a test opens one.
 * Packages load at once or through a request; requests, destruction and scene changes settle in
 * Engine::Step, so checks on them follow a step. LogCapture counts the lines logged by refused
 * input, which gives null and a log line instead of an exception.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/loop/Engine.h"
#include "engine/render/Render.h"
#include "tests/engine/Fixtures.h"

using namespace engine_test;

namespace {

// Holds a value that differs from its default after the factory runs: a clone must read level 4,
// where a freshly made component would read 0.
class Turret : public Component {
 public:
  int level = 0;
};

// The directory is named after the running test, and current_test_info() is null outside one, so
// create this only inside a test body. Two instances in the same test would share a directory, and
// the first one destroyed would delete it for both.
class TempDir {
 public:
  TempDir() {
    path_ = std::filesystem::temp_directory_path() /
            ("shorehold_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string Write(const std::string& name, const std::string& text) const {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the path is handed to a loader.
    std::ofstream(path_ / name) << text;
    return (path_ / name).string();
  }
  // Only forms the path and creates nothing, which serves both for files that must be absent and
  // for reopening one written earlier.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Fixture registers no factory for Ghost, so loading this text logs one line yet still gives a
// package. The other factory and builder strings must match the keys registered in Fixture.
const char* kTurretPackage = R"({
  "templates": [ { "name": "Turret4", "factory": "Turrets.FP.Turret4" },
                 { "name": "Ghost", "factory": "Turrets.Missing" } ],
  "texts": { "stats": "hp=120" },
  "sprites": [ { "name": "icon", "width": 64, "height": 32 } ],
  "scenes": [ { "name": "Map_Harbour", "builder": "Maps.Harbour" } ]
})";

// The engine is a member, so it is already running when the constructor body registers the
// factories, and it outlives the temporary directory.
struct Fixture {
  Engine engine;
  TempDir dir;
  Fixture() {
    AssetFactories::RegisterTemplate("Turrets.FP.Turret4", [] {
      auto g = GameObject::Create("Turret4");
      g->AddComponent<Turret>()->level = 4;
      GameObject::Create("Barrel", g->GetTransform());
      return g;
    });
    AssetFactories::RegisterScene("Maps.Harbour", [](Scene&) { GameObject::Create("Dock"); });
  }
};

TEST(Assets, LoadInstantiateAndForcedUnload) {
  Fixture f;
  LogCapture logs;
  auto pkg = AssetPackage::LoadFromFile(f.dir.Write("FP_Turret4", kTurretPackage));
  ASSERT_NE(pkg, nullptr);
  EXPECT_EQ(pkg->Name(), "fp_turret4");
  // The unknown factory leaves its template out, with a log line naming the file.
  ASSERT_EQ(logs.entries.size(), 1u);
  EXPECT_NE(logs.entries[0].find("FP_Turret4"), std::string::npos);
  // Names come out grouped as templates, texts, sprites. Ghost is missing, and scenes are listed
  // separately by GetAllScenePaths.
  EXPECT_EQ(pkg->GetAllAssetNames(), (std::vector<std::string>{"Turret4", "stats", "icon"}));
  EXPECT_EQ(pkg->GetAllScenePaths(), (std::vector<std::string>{"Map_Harbour"}));
  EXPECT_EQ(pkg->LoadAsset("Ghost"), nullptr);

  Ref<GameObject> prefab = pkg->LoadAsset(pkg->GetAllAssetNames()[0]);
  ASSERT_TRUE(prefab);
  EXPECT_TRUE(prefab->IsTemplate());
  Ref<GameObject> a = Instantiate(prefab);
  Ref<GameObject> b = Instantiate(prefab);
  EXPECT_EQ(a->Name(), "Turret4(Clone)");
  EXPECT_EQ(a->GetComponent<Turret>()->level, 4);
  EXPECT_EQ(a->GetTransform()->ChildCount(), 1);
  // Counts the two clones a and b; the prefab itself is not an instance.
  EXPECT_EQ(pkg->LiveInstances().size(), 2u);

  EXPECT_EQ(pkg->LoadTextAsset("stats")->Text(), "hp=120");
  auto icon = pkg->LoadSprite("icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetTexture()->Width(), 64);

  // One clone goes away before the forced unload, so Unload(true) is run with one instance already
  // destroyed and one still alive.
  Destroy(b);
  f.engine.Step();
  pkg->Unload(true);
  f.engine.Step();
  EXPECT_FALSE(a);
  EXPECT_TRUE(pkg->IsUnloaded());
  EXPECT_TRUE(AssetPackage::GetAllLoaded().empty());
  EXPECT_EQ(pkg->LoadAsset("Turret4"), nullptr);

  // Reopened, the same binding serves again; a plain unload keeps what was made.
  auto again = AssetPackage::LoadFromFile(f.dir.File("FP_Turret4"));
  ASSERT_NE(again, nullptr);
  Ref<GameObject> c = Instantiate(again->LoadAsset("Turret4"));
  again->Unload(false);
  f.engine.Step();
  EXPECT_TRUE(c);
}

TEST(Assets, AsyncLoadsFinishNextFrame) {
  Fixture f;
  LogCapture logs;
  AssetRequestRef req = AssetPackage::LoadFromFileAsync(f.dir.Write("fp_turret4", kTurretPackage));
  EXPECT_FALSE(req->IsDone());
  f.engine.Step();
  ASSERT_TRUE(req->IsDone());
  ASSERT_NE(req->Package(), nullptr);
  AssetRequestRef asset = req->Package()->LoadAssetAsync("Turret4");
  EXPECT_FALSE(asset->IsDone());
  f.engine.Step();
  ASSERT_TRUE(asset->IsDone());
  EXPECT_TRUE(asset->Asset());

  // A missing file still completes its request. Failure shows as a null Package(), so IsDone()
  // alone does not mean success.
  AssetRequestRef missing = AssetPackage::LoadFromFileAsync(f.dir.File("nothing_here"));
  f.engine.Step();
  EXPECT_TRUE(missing->IsDone());
  EXPECT_EQ(missing->Package(), nullptr);
}

TEST(Assets, BadFilesGiveNullAndNameTheFile) {
  Fixture f;
  // The texts fail at different depths: no content, no JSON, a list at the top level, templates
  // that are not a list, a template without a factory, a sprite of width 0, and a text value that
  // is a number.
  const std::string cases[] = {"",
                               "not json",
                               "[1, 2]",
                               R"({"templates": {"name": "x"}})",
                               R"({"templates": [{"name": "x"}]})",
                               R"({"sprites": [{"name": "s", "width": 0}]})",
                               R"({"texts": {"a": 1}})"};
  int i = 0;
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    LogCapture logs;
    const std::string name = "bad" + std::to_string(i++);
    EXPECT_EQ(AssetPackage::LoadFromFile(f.dir.Write(name, text)), nullptr);
    ASSERT_EQ(logs.entries.size(), 1u);
    EXPECT_NE(logs.entries[0].find(name), std::string::npos);
  }
  LogCapture logs;
  EXPECT_EQ(AssetPackage::LoadFromFile(f.dir.File("absent")), nullptr);
  EXPECT_EQ(logs.entries.size(), 1u);
  // A second package of the same name is refused while the first is open.
  ASSERT_NE(AssetPackage::LoadFromFile(f.dir.Write("p", "{}")), nullptr);
  // The pointer from the first load was dropped at once, yet the name is still taken: a package
  // stays open until it is unloaded, not until its last outside reference goes.
  EXPECT_EQ(AssetPackage::LoadFromFile(f.dir.File("p")), nullptr);
  EXPECT_EQ(logs.entries.size(), 2u);
}

TEST(Assets, PackageScenesLoadOnlyWhileOpen) {
  Fixture f;
  LogCapture logs;
  auto pkg = AssetPackage::LoadFromFile(f.dir.Write("maps", kTurretPackage));
  ASSERT_NE(pkg, nullptr);
  SceneManager::LoadScene("Map_Harbour");
  f.engine.Step();
  EXPECT_TRUE(GameObject::Find("Dock"));
  pkg->Unload(false);
  SceneManager::LoadScene("Map_Harbour");
  f.engine.Step();
  // Find would also see a Dock left from the first load, so this asks for two things: the old
  // scene is gone and the builder has not run again.
  EXPECT_FALSE(GameObject::Find("Dock"));
  EXPECT_EQ(logs.entries.size(), 2u);  // the unknown factory, then the closed package
}

TEST(Assets, ResourcesByPath) {
  Engine engine;
  Templates::Register("Player/LocalPlayer", [] { return GameObject::Create("LocalPlayer"); });
  Resources::RegisterSprite("Sprite/coin", std::make_shared<Sprite>("coin", nullptr, Rect(0, 0, 8, 8)));
  EXPECT_TRUE(Resources::Load("Player/LocalPlayer"));
  // An unknown path gives null here, whereas Templates::Instantiate throws on an unknown name.
  EXPECT_EQ(Resources::Load("Player/Nobody"), nullptr);
  EXPECT_EQ(Resources::LoadSprite("Sprite/coin")->Name(), "coin");
  EXPECT_EQ(Resources::LoadSprite("Sprite/none"), nullptr);
  AssetRequestRef req = Resources::LoadAsync("Player/LocalPlayer");
  engine.Step();
  EXPECT_TRUE(req->IsDone() && req->Asset());
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::UnloadUnusedAssetsCount(), 1);
}

}  // namespace
