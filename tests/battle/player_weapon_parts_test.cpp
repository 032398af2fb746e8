// The parts on the player's weapon model in a battle: the scope's views through aiming and the
// fire cycle, the sounds and magazine moves that the fire and reload clips' events play, the
// connector fitted to the gun a tenth of a second after it is shown, and the small parts (hidden
// part, right-hand aim) on their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RigFixture.h"
#include "battle/enemy/TUtilities.h"
#include "battle/player/ReloadAnimatorEvent_Plus.h"
#include "battle/player/WeaponParts.h"
#include "battle/pool/ObjectPool.h"
#include "engine/assets/Assets.h"
#include "services/download/AssetsManager.h"
#include "services/download/VMF_AssetBundleManager.h"

namespace battle_test {
namespace {

using PlayerWeaponPartsTest = RigFixture;

// Takes the clip names in the order of the events and keeps repeats, so a comparison checks both
// order and count. Every event passed in has to carry a string under "clip".
std::vector<std::string> Clips(const std::vector<TraceEvent>& sounds) {
  std::vector<std::string> names;
  for (const TraceEvent& e : sounds) names.push_back(e.data["clip"].get<std::string>());
  return names;
}

TEST_F(PlayerWeaponPartsTest, TheScopeZoomsInAndOutAndTheClipsPlayTheFireAndReloadEvents) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<LocalWeapon> gun = rig->PlayerInventory->currentWeapon;
  ASSERT_TRUE(gun);
  Ref<WeaponScope> scope = gun->GetGameObject()->GetComponentInChildren<WeaponScope>(true);
  ASSERT_TRUE(scope) << "the packaged machine gun carries a scope";
  EXPECT_EQ(gun->aimPosition, scope->AimPosition) << "the scope's views are the weapon's";
  EXPECT_EQ(gun->normalPosition, Vector3(0.2f, -0.25f, 0.4f)) << "negated from the hip placement node";
  EXPECT_EQ(gun->GetTransform()->LocalPosition(), scope->NormalPosition) << "the inventory placed it by the scope";
  ASSERT_TRUE(gun->localScope);

  // Tracing starts after the rig is built, so the two aim events counted below can only come from
  // the two clicks.
  auto sink = StartTrace();
  gun->UIAimClick(true);
  EXPECT_TRUE(gun->localScope->Zoom->ActiveSelf());
  // The trigger is held while the view eases toward the aim, so one half second serves both the
  // view check and the shot and sound counts further down.
  InputScript::SetButton("Fire", true);
  RunSeconds(0.5f);
  InputScript::SetButton("Fire", false);
  // The view approaches its goal over several frames and is therefore compared with a tolerance,
  // while the scope's zoom object is expected to switch in the same call as the click.
  EXPECT_NEAR(gun->weaponcamera->FieldOfView(), scope->AimFOV, 1.5f) << "the weapon view eased to the scope's aim";
  gun->UIAimClick(false);
  RunSeconds(0.5f);
  EXPECT_FALSE(gun->localScope->Zoom->ActiveSelf());
  EXPECT_NEAR(gun->weaponcamera->FieldOfView(), scope->NormalFOV, 1.5f);

  const std::vector<TraceEvent> aims = Events(sink, "aim");
  ASSERT_EQ(aims.size(), 2u);
  EXPECT_TRUE(aims[0].data["on"].get<bool>());
  // The event carries the exact view being switched to, 20 for the aim and 32 for the hip, and not
  // the eased value the camera has at that moment.
  EXPECT_DOUBLE_EQ(aims[0].data["fov"].get<double>(), 20);
  EXPECT_FALSE(aims[1].data["on"].get<bool>());
  EXPECT_DOUBLE_EQ(aims[1].data["fov"].get<double>(), 32);
  const size_t shots = Events(sink, "shot").size();
  const std::vector<TraceEvent> fireSounds = Events(sink, "sound");
  ASSERT_GE(shots, 2u);
  EXPECT_GE(fireSounds.size(), 1u) << "the fire clip plays its sound";
  // The sound comes from an event in the fire clip and not from the shot itself, so the count is
  // held between one and the number of shots instead of being equal to it.
  EXPECT_LE(fireSounds.size(), shots) << "at most once a shot";
  for (const TraceEvent& e : fireSounds) EXPECT_EQ(e.data["op"].get<std::string>(), "PlayClipFire");

  // A reload: the magazine leaves the gun for the hand and comes back, with its three sounds.
  Ref<ReloadAnimatorEvent_Plus> magazine = gun->GetGameObject()->GetComponent<ReloadAnimatorEvent_Plus>();
  ASSERT_TRUE(magazine);
  // A second trace keeps the sounds of the earlier burst out of the reload's list.
  auto reloadSink = StartTrace();
  // With one round left, a single frame of fire empties the magazine, and the reload follows
  // without another press.
  gun->currentAmmo = 1;
  InputScript::SetButton("Fire", true);
  engine.Step();
  InputScript::SetButton("Fire", false);
  ASSERT_TRUE(RunUntil([&] { return gun->isReloading; }, 0.5f));
  // The waits follow the reload's own order: it starts, the magazine shows in the hand, and it
  // ends. The magazine's two nodes are checked at each stage, and exactly one of them is shown.
  ASSERT_TRUE(RunUntil([&] { return magazine->bulletCbnOnHand->ActiveSelf(); }, 1.0f));
  EXPECT_FALSE(magazine->bulletCbnOnGun->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return !gun->isReloading; }, 3.0f));
  EXPECT_TRUE(magazine->bulletCbnOnGun->ActiveSelf());
  EXPECT_FALSE(magazine->bulletCbnOnHand->ActiveSelf());
  std::vector<std::string> reloadSounds = Clips(Events(reloadSink, "sound"));
  // The last round was fired inside this trace, and whether its clip reaches the sound event is
  // not fixed. The fire sound is removed so that only the reload's three sounds and their order
  // are compared.
  std::erase(reloadSounds, "MachineGunFire");
  EXPECT_EQ(reloadSounds, (std::vector<std::string>{"MagazineOut", "MagazineIn", "BoltPull"}));
}

// A package file on the device holding one scope template.
void WriteScopePackage(const fs::path& folder, const std::string& package, const std::string& scope) {
  // The factory stays registered under its name, so a second call must not register it again; the
  // packages written later refer to the same factory.
  if (!AssetFactories::HasTemplate("Test.Scope"))
    AssetFactories::RegisterTemplate("Test.Scope", [] { return GameObject::Create("ScopeModel"); });
  // The file is replaced as a whole, so a package holds only the scope named in the latest call
  // for it.
  std::ofstream(folder / package, std::ios::binary | std::ios::trunc)
      << R"({ "templates": [ { "name": ")" << scope << R"(", "factory": "Test.Scope" } ] })";
}

TEST_F(PlayerWeaponPartsTest, ScopesComeFromTheirPackagesByIdAndGoldAndOnlyOnce) {
  Ref<GameObject> managers = GameObject::Create("Managers");
  managers->AddComponent<VMF_AssetBundleManager>();
  Ref<AssetsManager> assets = managers->AddComponent<AssetsManager>();
  // The template name is made from the scope's fields: a G for gold, then Scope and the id. Gold
  // scope 7 is GScope7, and the plain scope 3 further down is Scope3.
  WriteScopePackage(Persistent(), AssetBundleName::FPScope, "GScope7");
  // Shows a weapon with the given scope settings and returns its number of children. The fields
  // are set while the object is inactive because the scope is fitted on showing, and the count is
  // read without running a frame.
  auto fit = [](int id, bool gold, bool withChild) {
    Ref<GameObject> weapon = GameObject::Create("Weapon");
    weapon->SetActive(false);
    if (withChild) GameObject::Create("Fitted", weapon->GetTransform());
    auto scope = weapon->AddComponent<WeaponScope>();
    scope->ScopeId = id;
    scope->IsGoldScope = gold;
    weapon->SetActive(true);
    return weapon->GetTransform()->ChildCount();
  };
  EXPECT_EQ(fit(7, true, false), 1) << "the gold scope of id 7";
  EXPECT_EQ(fit(7, false, false), 0) << "the package holds no plain scope 7";
  // The one child is the part created by the helper; loading the scope as well would make it 2.
  EXPECT_EQ(fit(7, true, true), 1) << "a weapon with a part fitted loads nothing";
  EXPECT_EQ(fit(0, true, false), 0) << "no scope";

  // The display model's scope waits for its package: only a finished download fits it.
  Ref<GameObject> model = GameObject::Create("DisplayModel");
  model->SetActive(false);
  auto display = model->AddComponent<WeaponFMScope>();
  display->ScopeId = 3;
  model->SetActive(true);
  EXPECT_EQ(model->GetTransform()->ChildCount(), 0);
  // The package is written only after the model has been shown, so showing it cannot have fitted
  // the scope.
  WriteScopePackage(Persistent(), AssetBundleName::FMScope, "Scope3");
  // The file is already complete on the device at this point, so what holds the scope back is the
  // progress value alone.
  display->DonwloadProgress(0.99f);
  EXPECT_EQ(model->GetTransform()->ChildCount(), 0) << "not before the end of the download";
  display->DonwloadProgress(1);
  EXPECT_EQ(model->GetTransform()->ChildCount(), 1);
}

TEST_F(PlayerWeaponPartsTest, SoundEventsOutsideTheirClipListsPlayNothing) {
  Ref<GameObject> model = GameObject::Create("Model");
  auto source = model->AddComponent<AudioSource>();
  auto gunSounds = model->AddComponent<GunAnimationEvent>();
  // Index 1 lies inside this list but has no clip, while index 2 is past its end; both have to
  // stay silent for different reasons.
  gunSounds->Others = {std::make_shared<AudioClip>("Other0"), nullptr};
  auto weaponSounds = model->AddComponent<WeaponAnimationEvent>();
  weaponSounds->AudioClips = {std::make_shared<AudioClip>("Audio0")};
  // The sound source is looked up when the component starts, which takes one frame.
  engine.Step();
  EXPECT_EQ(weaponSounds->WeaponAudioSource, source) << "found on its own node at start";
  auto sink = StartTrace();
  struct Case {
    const char* op;
    int index;
  };
  // Each operation is offered to every component on the model, and a component has to ignore names
  // that are not its own. The two playable calls come last, which also shows that the six silent
  // ones before them did no harm.
  for (const Case& c : {Case{"PlayClipOthers", -1}, Case{"PlayClipOthers", 2}, Case{"PlayClipOthers", 1},
                        Case{"AnimationAudioEvent", -1}, Case{"AnimationAudioEvent", 1}, Case{"PlayClipFire", 0},
                        Case{"PlayClipOthers", 0}, Case{"AnimationAudioEvent", 0}})
    for (const Ref<Component>& part : model->Components()) part->CallOperation(c.op, OperationArg(c.index));
  EXPECT_EQ(Clips(Events(sink, "sound")), (std::vector<std::string>{"Other0", "Audio0"}))
      << "only the two indices inside their lists with a clip set play";
}

TEST_F(PlayerWeaponPartsTest, TheGunsConnectorIsFittedOnceAndHiddenWithTheGun) {
  Ref<LocalPlayer> rig = MakeRig();
  Ref<LocalWeapon> gun = rig->PlayerInventory->currentWeapon;
  ASSERT_TRUE(gun);
  // The pool is reached through one shared instance, so another is made only if none stands yet.
  if (!ObjectPool::Instance()) GameObject::Create("Pool")->AddComponent<ObjectPool>();
  // The pool hands out copies only of templates that carry its contract.
  Ref<GameObject> rail = GameObject::Create("Rail");
  rail->SetActive(false);
  rail->AddComponent<ObjectPool_Effect>();
  Ref<GameObject> model = gun->GetGameObject();
  ASSERT_GT(model->GetTransform()->ChildCount(), 0) << "the gun's shown model hangs under it";
  Ref<Transform> mount = model->GetTransform()->Find("Scope");
  ASSERT_TRUE(mount);
  // The gun is hidden while the connector gets its fields, because showing the gun is what starts
  // the wait of a tenth of a second.
  model->SetActive(false);
  auto connector = model->AddComponent<WeaponConnectorController>();
  connector->connectorSource = rail;
  connector->connectorParrentTransform = mount;
  connector->connectorPosition = {0, 0.1f, 0.2f};
  connector->connectorRotation = {0, 90, 0};
  connector->connectorScale = {2, 2, 2};
  model->SetActive(true);
  RunSeconds(0.05f);
  EXPECT_FALSE(connector->connectorObject) << "not before a tenth of a second";
  // Together with the 0.05 s above this makes 0.15 s since the gun was shown, safely past the 0.1
  // s wait.
  RunSeconds(0.1f);
  Ref<GameObject> first = connector->connectorObject;
  ASSERT_TRUE(first);
  // The rail is an inactive template, so the copy has to be switched on when it is fitted.
  EXPECT_TRUE(first->ActiveInHierarchy());
  EXPECT_EQ(first->GetTransform()->Parent(), mount);
  // Position, rotation and scale are the copy's local values under the mount and not world values,
  // so the connector moves along with the gun.
  EXPECT_EQ(first->GetTransform()->LocalPosition(), Vector3(0, 0.1f, 0.2f));
  EXPECT_EQ(first->GetTransform()->LocalRotation(), Quaternion::Euler({0, 90, 0}));
  EXPECT_EQ(first->GetTransform()->LocalScale(), Vector3(2, 2, 2));
  model->SetActive(false);
  EXPECT_FALSE(first->ActiveSelf()) << "the mount's parts are hidden with the gun";
  model->SetActive(true);
  // The wait runs again on the second showing, so the copy is looked at only after another 0.15 s.
  RunSeconds(0.15f);
  EXPECT_EQ(connector->connectorObject, first) << "a second showing reuses the first copy";
  EXPECT_TRUE(first->ActiveSelf());
  int copies = 0;
  // Every pooled object made from the rail adds one, hidden ones included, so a spare copy left in
  // the pool would raise the count to 2.
  for (const Ref<ObjectPool_Effect>& e : EngineObject::FindObjectsOfType<ObjectPool_Effect>(true))
    copies += e->Prefab() == rail;
  EXPECT_EQ(copies, 1);
}

TEST_F(PlayerWeaponPartsTest, NoConnectorWithoutAShownModelASourceOrTheSwitch) {
  if (!ObjectPool::Instance()) GameObject::Create("Pool")->AddComponent<ObjectPool>();
  Ref<GameObject> rail = GameObject::Create("Rail");
  rail->SetActive(false);
  rail->AddComponent<ObjectPool_Effect>();
  struct Case {
    const char* name;
    bool child, source, enabled;
  };
  // Each case takes away exactly one of the three conditions and keeps the other two, so an
  // unexpected connector points to the condition that was ignored.
  for (const Case& c : {Case{"no model under it", false, true, true}, Case{"no source", true, false, true},
                        Case{"switched off", true, true, false}}) {
    SCOPED_TRACE(c.name);
    Ref<GameObject> model = GameObject::Create("Weapon");
    if (c.child) GameObject::Create("Body", model->GetTransform());
    model->SetActive(false);
    auto connector = model->AddComponent<WeaponConnectorController>();
    if (c.source) connector->connectorSource = rail;
    connector->isEnableConnector = c.enabled;
    model->SetActive(true);
    // Twice the connector's wait, so a missing object means that it was refused and not that it is
    // still due.
    RunSeconds(0.2f);
    EXPECT_FALSE(connector->connectorObject);
  }
}

TEST_F(PlayerWeaponPartsTest, AHiddenPartFollowsWhetherAChildIsFitted) {
  Ref<GameObject> foot = GameObject::Create("Foot");
  Ref<GameObject> socket = GameObject::Create("Socket");
  // The socket stays inactive until hidePart is set, since the part is hidden in the very call
  // that shows the socket.
  socket->SetActive(false);
  auto hide = socket->AddComponent<Hidepart>();
  hide->hidePart = foot;
  socket->SetActive(true);
  EXPECT_FALSE(foot->ActiveSelf()) << "hidden when the socket is shown";
  RunSeconds(0.3f);
  EXPECT_FALSE(foot->ActiveSelf()) << "without a child nothing changes";
  // A fitted child is noticed by a repeated look and not at once, so each change below is given
  // 0.15 s to arrive.
  GameObject::Create("Fitted", socket->GetTransform());
  RunSeconds(0.15f);
  EXPECT_TRUE(foot->ActiveSelf());
  // This flag turns the rule round: with a child fitted, the part is now hidden instead of shown.
  // The child stays in place, so the change comes from the flag alone.
  hide->isOnPart = false;
  RunSeconds(0.15f);
  EXPECT_FALSE(foot->ActiveSelf());
}

TEST_F(PlayerWeaponPartsTest, TheRightHandReachesTowardTheTargetOnlyWhileSwitchedOn) {
  Ref<GameObject> rider = GameObject::Create("Rider");
  auto animator = rider->AddComponent<Animator>();
  Ref<GameObject> arm = GameObject::Create("RightUpperArm", rider->GetTransform());
  arm->GetTransform()->SetLocalPosition({0.2f, 1.5f, 0});
  GameObject::Create("RightHand", rider->GetTransform())->GetTransform()->SetLocalPosition({0.2f, 1.2f, 0.2f});
  // The component finds its animator and the hand node as it is added, with no frame in between.
  // The animator and both nodes therefore have to exist before this line.
  auto ik = rider->AddComponent<RightHandTargetIK>();
  EXPECT_EQ(ik->animator, animator);
  ASSERT_TRUE(ik->rightHand);
  // The target the hand reaches for is available once the rig stands, so the rig is made before
  // the first pass.
  Ref<LocalPlayer> rig = MakeRig();
  ASSERT_TRUE(TUtilities::TargetTrans());
  // The pass is called directly, so the goal read afterwards comes from this one call and not from
  // the frame loop.
  ik->OnAnimatorIK(0);
  EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand), Vector3::Zero()) << "off: no goal";
  ik->RightHandToTarGet = true;
  ik->OnAnimatorIK(0);
  const Vector3 shoulder = arm->GetTransform()->Position();
  // The goal lies on the line from the shoulder to the target, at most 0.3 from the shoulder: a
  // target 10 away gives a point 0.3 along that line, and one 0.2 away would be the goal itself.
  const Vector3 expected = Vector3::MoveTowards(shoulder, TUtilities::TargetTrans()->Position(), 0.3f);
  EXPECT_LT(Vector3::Distance(animator->GetIKPosition(AvatarIKGoal::RightHand), expected), 1e-4f);
}

// The account's part levels on the battle's machine gun, which holds muzzle (1), grip (4), scope
// (5) and magazine (6) at three levels each: the level shown per slot, -1 for the model's own.
struct OwnedParts {
  // Also becomes the end of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::vector<int32_t> levels;  // empty: none owned
  // Separates an account whose list is null from one whose list is there but empty; both have to
  // leave the model as it is.
  bool noList;
  // Counts only if the list reaches slot 5: the short list has four entries, so its scope stays at
  // 0 although this level is 2.
  int32_t scopeLevel;
  int32_t muzzle, grip, scope, magazine;
};

class OwnedPartsTest : public RigFixture, public ::testing::WithParamInterface<OwnedParts> {};

TEST_P(OwnedPartsTest, TheGunShowsEachPartAtTheOwnedLevel) {
  const OwnedParts& c = GetParam();
  // The owned record is changed before the rig is made, because the gun's parts are set while the
  // inventory equips it.
  Ref<BM::WeaponData> owned = (*player->WeaponDatas)[0];
  owned->AccessoryLevel = c.noList ? List<int32_t>() : NewList<int32_t>();
  // Entry 0 belongs to slot 1, so slot n reads entry n - 1: in {2, 0, 0, 1, 0, 2} the muzzle gets
  // 2, the grip in slot 4 gets 1 and the magazine in slot 6 gets 2.
  if (owned->AccessoryLevel) owned->AccessoryLevel->assign(c.levels.begin(), c.levels.end());
  owned->ScopeLevel = c.scopeLevel;
  Ref<LocalPlayer> rig = MakeRig();
  Ref<LocalWeapon> gun = rig->PlayerInventory->currentWeapon;
  ASSERT_TRUE(gun);
  // The nodes of the battle's copy, not of the template.
  auto shown = [&](int32_t slot) {
    // The helper returns the one level shown, -1 if none is, -2 if a node is missing and -3 if
    // several are shown at once. A part whose old level was left on therefore fails the test, even
    // if the right one is on too.
    int level = -1;
    for (int i = 0; i < 3; ++i) {
      // Levels are counted from 0 in the node names: Parts/Slot4_1 is the grip's second level.
      Ref<Transform> node = gun->GetTransform()->Find("Parts/Slot" + std::to_string(slot) + "_" + std::to_string(i));
      if (!node) return -2;
      if (node->GetGameObject()->ActiveInHierarchy()) level = level == -1 ? i : -3;
    }
    return level;
  };
  EXPECT_EQ(shown(1), c.muzzle);
  EXPECT_EQ(shown(4), c.grip);
  EXPECT_EQ(shown(5), c.scope);
  EXPECT_EQ(shown(6), c.magazine);
}

// With three nodes per slot the highest level is 2, so in the case above the nodes the muzzle's 7,
// the magazine's 9 and the scope's own 5 all end at 2, while the grip's 0 stays 0.
INSTANTIATE_TEST_SUITE_P(Levels, OwnedPartsTest,
                         ::testing::Values(
                             // The scope's own level wins over its place in the list.
                             OwnedParts{"EveryListedSlot", {2, 0, 0, 1, 0, 2}, false, 1, 2, 1, 1, 2},
                             // Slots past the list keep the model's state (the first level).
                             OwnedParts{"ShortList", {1, 0, 0, 2}, false, 2, 1, 2, 0, 0},
                             // A level past the model's nodes shows its last one.
                             OwnedParts{"AboveTheNodes", {7, 0, 0, 0, 0, 9}, false, 5, 2, 0, 2, 2},
                             OwnedParts{"EmptyList", {}, false, 2, 0, 0, 0, 0},
                             OwnedParts{"NoList", {}, true, 2, 0, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<OwnedParts>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace battle_test
