// The weapon information panel's model on the real engine loop: the packaged weapon at once, a
// package downloaded first (the model only at the end), the offline sign, the holder kept for the
// current weapon, a fresh model hidden behind another shown one, and the pooled list model with
// its parts at the record's levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/pool/ObjectPool.h"
#include "engine/io/Network.h"
#include "engine/loop/Engine.h"
#include "meta/items/ArsenalWeaponInfo.h"
#include "meta/preview/PreviewNodes.h"
#include "meta/preview/Render3D.h"
#include "tests/meta/ScriptedModels.h"

namespace meta_test {
namespace {

// Runs the panel's timed tasks.
class Host : public Component {};

// Compares squared lengths, so 1e-8 allows a distance of 0.0001, enough for float rounding in the
// poses.
bool Near(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-8f; }

// Model source and network state are process-wide, so both are set before each test and restored
// after it. The panel gets its record directly, without a Show call.
class WeaponModel : public ::testing::Test {
 protected:
  WeaponModel() {
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    MenuModelSource::Install(models_);
    GameObject::Create("pool")->AddComponent<ObjectPool>();
    models_->Add(MenuModelKind::Weapon, 26, false);  // packaged with the app
    models_->Add(MenuModelKind::Weapon, 13, false);  // its package must be downloaded
    models_->Add(MenuModelKind::Weapon, 14, false);
    // Unlike 13, this one is added with true; the list test has its model within two frames.
    models_->Add(MenuModelKind::Weapon, 15, true);
    info_ = std::make_shared<ArsenalWeaponInfo>();
    Ref<GameObject> widget = GameObject::Create("widget");
    info_->E_OfflineMode = GameObject::Create("offline", widget->GetTransform());
    // Starts hidden, so a visible sign later can only be the panel's doing.
    info_->E_OfflineMode->SetActive(false);
    info_->assetBundleLoading = GameObject::Create("bar", widget->GetTransform())->AddComponent<AssetBundleLoading>();
    holder_ = GameObject::Create("holder", widget->GetTransform())->GetTransform();
    record_ = New<WeaponCellDto>();
    record_->AccessoryLevel = NewList<int32_t>({2, 1, 1, 0});  // muzzle, ammo, body, grip
    record_->ScopeLevel = 1;
    info_->currentItemData = record_;
  }
  ~WeaponModel() override {
    MenuModelSource::Install(nullptr);
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Step();
  }
  // Looks a part up by its slot number, not its place in the list. It returns null when no part
  // has the slot, and Shown would dereference that, so callers must ask for slots the model has.
  static Ref<WeaponPart> PartOf(const Ref<GameObject>& model, int32_t slot) {
    for (const Ref<WeaponPart>& p : model->GetComponent<WeaponParts>()->Parts)
      if (p->Slot == slot) return p;
    return nullptr;
  }
  // Gives the index of the first active node, which the tests compare with the part's level, or -1
  // when every node is off.
  static int Shown(const Ref<WeaponPart>& p) {
    for (size_t i = 0; i < p->Parts.size(); ++i)
      if (p->Parts[i]->ActiveSelf()) return static_cast<int>(i);
    return -1;
  }

  // First member, so it is ready before the constructor creates objects and outlives the
  // references held below.
  Engine engine_;
  std::shared_ptr<ScriptedModels> models_ = std::make_shared<ScriptedModels>();
  std::shared_ptr<ArsenalWeaponInfo> info_;
  Ref<Transform> holder_;
  Ref<WeaponCellDto> record_;
};

TEST_F(WeaponModel, ThePackagedWeaponComesAtOnceAndTheCurrentWeaponAgainOnlyKeepsTheHolder) {
  // No frame is stepped before the checks: the packaged model has to be the call's own result.
  Ref<GameObject> model = info_->InitWeaponBundle(26, holder_);
  ASSERT_TRUE(model);
  EXPECT_EQ(models_->StartedDownloads(), 0);
  EXPECT_EQ(model->GetTransform()->Parent().Get(), holder_.Get());
  Ref<ObjectPool_Item> pose = model->GetComponent<ObjectPool_Item>();
  // Here the model takes the accessory pose; the pooled list model further down takes the arsenal
  // pose.
  EXPECT_TRUE(Near(model->GetTransform()->LocalPosition(), pose->GetPositionAccessory()));
  EXPECT_TRUE(model->ActiveSelf());
  info_->EnableAmmo();
  EXPECT_EQ(Shown(PartOf(model, 2)), 1);

  Ref<Transform> other = GameObject::Create("other")->GetTransform();
  // An empty result for the current weapon is not a failure: no second model is made, but the new
  // holder is stored and the old model stays available.
  EXPECT_FALSE(info_->InitWeaponBundle(26, other));
  EXPECT_EQ(info_->parent.Get(), other.Get());
  EXPECT_EQ(info_->GetWeaponObj(), model);
  EXPECT_FALSE(info_->GetWeaponObj(26)) << "the current weapon's model is not handed out to destroy";
  EXPECT_EQ(info_->GetWeaponObj(13), model);
}

TEST_F(WeaponModel, ADownloadedModelComesOnlyAtTheEndAndStaysHiddenBehindAnotherShownOne) {
  GameObject::Create("shown", holder_);  // the holder shows a child already
  info_->InitWeaponBundle(13, holder_);
  EXPECT_EQ(models_->StartedDownloads(), 1);
  EXPECT_FALSE(info_->E_OfflineMode->ActiveSelf());
  // Almost complete is still not complete: a progress report of 0.999 alone must not produce a
  // model.
  info_->AccessoryDonwloadProgress(0.999f);
  // The frame counts follow the scripted download's pace, 0.8 after four steps, and must change
  // together with it.
  Frames(4);  // the download at 0.8
  EXPECT_FALSE(info_->GetWeaponObj()) << "only the bar moves before the end";
  Frames(3);  // the end, then the package's template
  ASSERT_TRUE(info_->GetWeaponObj());
  EXPECT_EQ(info_->GetWeaponObj()->GetTransform()->Parent().Get(), holder_.Get());
  EXPECT_FALSE(info_->GetWeaponObj()->ActiveSelf());
}

TEST_F(WeaponModel, WithoutNetworkTheOfflineSignSitsHigherOverALockedWeapon) {
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  // Locked comes first, so the second pass also proves that the sign moves back from 160 to 0.
  for (bool locked : {true, false}) {
    SCOPED_TRACE(locked ? "locked" : "unlocked");
    record_->IsLock = locked;
    // Each pass uses another weapon, because asking again for the current one only updates the
    // holder.
    info_->InitWeaponBundle(locked ? 13 : 14, holder_);
    EXPECT_TRUE(info_->E_OfflineMode->ActiveSelf());
    EXPECT_TRUE(Near(info_->E_OfflineMode->GetTransform()->LocalPosition(), {0, locked ? 160.0f : 0.0f, 0}));
  }
}

TEST_F(WeaponModel, TheListModelIsPooledAtTheListPoseWithItsPartsAtTheRecordsLevels) {
  info_->InitWeaponFromPoolBundle(26, holder_);  // the packaged weapon, at once
  // Kept in a reference of its own, since the panel drops this model for the next one and the
  // checks below still look at it.
  Ref<GameObject> old = info_->GetWeaponObj();
  ASSERT_TRUE(old && old->ActiveSelf());
  info_->InitWeaponFromPoolBundle(15, holder_);
  Frames(2);  // the package's template comes in the next frame
  Ref<GameObject> model = info_->GetWeaponObj();
  ASSERT_TRUE(model);
  EXPECT_NE(old->GetTransform()->Parent().Get(), holder_.Get()) << "the earlier model went back to the pool";
  EXPECT_FALSE(old->ActiveSelf());
  EXPECT_EQ(model->GetTransform()->Parent().Get(), holder_.Get());
  EXPECT_TRUE(
      Near(model->GetTransform()->LocalPosition(), model->GetComponent<ObjectPool_Item>()->GetPositionArsenal()));
  EXPECT_TRUE(holder_->GetGameObject()->ActiveSelf());
  // Slot 1 takes its level from the first entry of the record's list, which is 2.
  EXPECT_EQ(Shown(PartOf(model, 1)), 2) << "muzzle";
  EXPECT_EQ(Shown(PartOf(model, 5)), 1) << "scope at the scope level";
  EXPECT_EQ(Shown(PartOf(model, 2)), -1) << "ammunition off in the list";
  EXPECT_EQ(Shown(PartOf(model, 9)), -1) << "rocket off in the list";

  // The muzzle's reveal one level up ends on that level's node.
  Ref<Host> host = GameObject::Create("runner")->AddComponent<Host>();
  // Lowers the muzzle from 2 to 1 first; otherwise the reveal's final node would already be
  // showing and prove nothing.
  record_->AccessoryLevel = NewList<int32_t>({1, 1, 1, 0});
  // The panel is created as a plain shared object, so the host component runs its coroutines.
  host->StartCoroutine(info_->ViewAccessoryCurrentLevel(1, 0, false));
  engine_.Step();
  EXPECT_EQ(Shown(PartOf(model, 1)), 1) << "the muzzle at the record's level";
  host->StartCoroutine(info_->ViewAccessoryNextLevel(1));
  // Sixty steps leave the reveal time to finish. Only its end is checked: level 1 plus one is node
  // 2.
  for (int i = 0; i < 60; ++i) engine_.Step();
  EXPECT_EQ(Shown(PartOf(model, 1)), 2);
}

}  // namespace
}  // namespace meta_test
