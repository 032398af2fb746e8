/*
 * Finds the battle managers in the loaded scene by type and has each fill its own references,
 * logging an error for one that is absent. The lookups are independent: a missing object skips its
 * own step and the rest still run. Nothing is kept between calls.
 */
#include "battle/scene/MapSetup.h"

#include "battle/flow/PlayerManager.h"
#include "battle/hud/UIManager.h"
#include "battle/hud/UIMusic.h"
#include "battle/hud/UITutorial.h"
#include "battle/mode/MapManager.h"
#include "battle/mode/ModeShoreHoldManager.h"
#include "battle/mode/UIShoreHold.h"
#include "engine/core/Debug.h"

namespace {

// Shared by the shore hold set-up and the kill table, so both report a missing manager in the same
// words.
constexpr const char* kNoModeManager = "Không tìm thấy ModeShoreHoldManager để setup!";

// Gives a null Ref when the scene holds no T, which callers test in their if; true takes in
// inactive objects.
template <class T>
Ref<T> InScene() {
  return Component::FindObjectOfType<T>(true);
}

}  // namespace

void MapSetup::SetupMapShorehold() {
  if (auto manager = InScene<ShoreHold::ModeShoreHoldManager>())
    manager->Setup();
  else
    Debug::LogError(kNoModeManager);
  if (auto panel = InScene<UIShoreHold>()) {
    if (panel->GetNapalmStrike())
      Debug::Log("GetNapalmStrike done!");
    else
      Debug::LogError("Không tìm thấy NapalmStrike để setup!");
  } else {
    Debug::LogError("Không tìm thấy UIShoreHold để setup!");
  }
  if (auto ui = InScene<UIManager>()) {
    // Assigned before the test, so a scene without a tutorial leaves this field null and logs
    // nothing.
    ui->UITutorial = InScene<UITutorial>();
    if (ui->UITutorial) ui->UITutorial->EditorFindProperties();
  } else {
    Debug::LogError("Không tìm thấy UIManager để setup!");
  }
  if (auto music = InScene<UIMusic>())
    music->SetupAudioSources();
  else
    Debug::LogError("Không tìm thấy UIMusic để setup!");
}

void MapSetup::SetupMapTrevasko() {
  if (auto map = InScene<MapManager>()) {
    map->GetHouseLightning();
    Debug::Log("GetHouseLightning done!");
  } else {
    Debug::LogError("Không tìm thấy MapManager để setup!");
  }
  if (auto player = InScene<PlayerManager>()) {
    // Reached only with a PlayerManager present, so a failure logs one error, naming whichever of
    // the two was not found.
    if (player->GetTutorialManager())
      Debug::Log("GetTutorialManager done!");
    else
      Debug::LogError("Không tìm thấy TutorialManager để setup!");
  } else {
    Debug::LogError("Không tìm thấy PlayerManager để setup!");
  }
}

void MapSetup::SerializeBotKilled() {
  if (auto manager = InScene<ShoreHold::ModeShoreHoldManager>())
    manager->SerializeBotKilled();
  else
    Debug::LogError(kNoModeManager);
}
