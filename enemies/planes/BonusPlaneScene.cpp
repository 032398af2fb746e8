/*
 * Adds the bonus plane's manager and its HUD pieces to shore-hold battle scenes. Register puts the
 * projectile and plane templates in place and installs AddTo as a map-scene hook. Given a scene,
 * AddTo leaves it untouched unless the mode's manager is there; otherwise it creates an icon, an
 * announcement and a tint per effect, in lists whose positions follow kEffects.
 */
#include "enemies/planes/BonusPlaneScene.h"

#include "battle/hud/IconBulletEffect.h"
#include "battle/map/MapScenes.h"
#include "battle/mode/ModeShoreHoldManager.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "config/gen/battle_maps.h"
#include "config/helper/ConfigDataHelper.h"
#include "enemies/air/AircraftBulletEffectManager.h"
#include "enemies/planes/AirTemplates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {
// The effects in HUD order (index = effect - 1).
constexpr BulletEffect kEffects[] = {BulletEffect::Break, BulletEffect::Electric, BulletEffect::Fire};
// Matched to kEffects by position: AddTo reads both with the same index, so an effect added or
// moved in one must be added or moved in the other.
constexpr const char* kEffectNames[] = {"Break", "Electric", "Fire"};

// The kind the battle's statistics give the bonus plane's template; `fallback` when none does.
int32_t BonusPlaneKind(int32_t fallback) {
  // The first entry with a matching Model wins. A null list, null entries or no match lead to the
  // fallback, as does a NullReferenceError raised during the lookup.
  try {
    if (List<Ref<Korvane::ConfigData::Models::EnemyStats>> stats = ConfigDataHelper::GetBotStats())
      for (const Ref<Korvane::ConfigData::Models::EnemyStats>& s : *stats)
        if (s && s->Model.ValueOr("") == BonusPlaneScene::kModel) return s->Id;
  } catch (const NullReferenceError&) {
    // No configuration loaded: the manager keeps its own kind.
  }
  return fallback;
}

Ref<GameObject> HiddenRect(const std::string& name, const Ref<Transform>& parent) {
  Ref<GameObject> node = RectTransform::Create(name, parent);
  node->SetActive(false);
  return node;
}
}  // namespace

void BonusPlaneScene::Register() {
  ProjectileTemplates::RegisterAll();
  AirTemplates::RegisterBonusPlane(kModel);
  MapSceneParts::AddHook("BonusPlanes", &BonusPlaneScene::AddTo);
}

void BonusPlaneScene::AddTo(MapScene& scene) {
  Ref<GameObject> mode = scene.Object("ModeShoreHoldManager");
  if (!mode || !mode->GetComponent<ShoreHold::ModeShoreHoldManager>()) return;
  Ref<GameObject> root = GameObject::Create("AircraftBulletEffectManager");
  Ref<GameObject> screen = scene.Object("BattleScreen");
  // Without a BattleScreen the HUD node hangs under the manager's own root, so it still has a
  // parent.
  Ref<GameObject> hud = RectTransform::Create("BulletEffects", screen ? screen->GetTransform() : root->GetTransform());
  Ref<AircraftBulletEffectManager> manager = root->AddComponent<AircraftBulletEffectManager>();
  // The planes it sends are the statistics' own bonus plane, whatever number they file it under.
  manager->aircraftID = BonusPlaneKind(manager->aircraftID);
  manager->canvasGroup = hud->AddComponent<CanvasGroup>();
  Ref<AllSceneSet> tints = root->AddComponent<AllSceneSet>();
  manager->AllScene = tints;
  // For i = 1 this creates IconElectric, AnnounceElectric and TintElectric, each at index 1 of its
  // list.
  for (size_t i = 0; i < std::size(kEffects); ++i) {
    const std::string name = kEffectNames[i];
    manager->bulletEffectIcon.push_back(IconBulletEffect::Create("Icon" + name, hud->GetTransform()));
    manager->bulletEffectIconMain.push_back(HiddenRect("Announce" + name, hud->GetTransform()));
    tints->ColorByEffect.push_back({kEffects[i], HiddenRect("Tint" + name, hud->GetTransform())});
  }
  scene.objects.push_back(root);
}
