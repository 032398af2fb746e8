#include "ui/screens/Setting.h"

#include <exception>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Controls.h"
#include "ui/screens/LayerTemplates.h"
#include "ui/texts/InGameContent.h"

using VelmorFW::EventDriven::Bind;

#define SHOREHOLD_UI_SET SocketO_LSetting
#define SHOREHOLD_UI_ROWS "ui/screens/SocketO_LSettingRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {
// A won main-mode battle quit from here passes its map up to this progress.
constexpr int32_t kLastCountedProgress = 7;
}  // namespace

int32_t C_LSetting::QuitTime(int32_t fallback) {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player || !ConfigDataHelper::data) return fallback;
  try {
    Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig> map =
        ConfigDataHelper::GetShoreHoldConfigByScore(player->CurrentShoreHoldScore);
    if (map && map->FightConfig && map->FightConfig->QuitTime != 0) return map->FightConfig->QuitTime;
  } catch (const std::exception&) {
    // An unreadable map configuration keeps the default.
  }
  return fallback;
}

Str C_LSetting::QuitLabel(int32_t quitTime) {
  return Time::TimeSinceLevelLoad() < static_cast<float>(quitTime) ? ButtonContent::QuitGame()
                                                                   : ButtonContent::EndGame();
}

void C_LSetting::SocketLink() {
  if (linked_) return;
  Ref<C_LSetting> self = GetComponent<C_LSetting>();
  if (quitButton) quitButton->onClick.AddListener(UiCall<>::Bind<&C_LSetting::QuitClicked>(self));
  if (customButton) customButton->onClick.AddListener(UiCall<>::Bind<&C_LSetting::CustomClicked>(self));
  for (const Ref<Button>& close : {closeButton, close2Button})
    if (close) close->onClick.AddListener(UiCall<>::Bind<&C_LSetting::CloseClicked>(self));
  linked_ = true;
}

void C_LSetting::SocketUnlink() {
  if (!linked_) return;
  Ref<C_LSetting> self = GetComponent<C_LSetting>();
  if (quitButton) quitButton->onClick.RemoveListener(UiCall<>::Bind<&C_LSetting::QuitClicked>(self));
  if (customButton) customButton->onClick.RemoveListener(UiCall<>::Bind<&C_LSetting::CustomClicked>(self));
  for (const Ref<Button>& close : {closeButton, close2Button})
    if (close) close->onClick.RemoveListener(UiCall<>::Bind<&C_LSetting::CloseClicked>(self));
  linked_ = false;
}

void C_LSetting::OnComponentDestroy() {
  SocketI->Dispose();
  SocketO->Dispose();
}

void C_LSetting::LoadButtonState() {
  if (quitGameTxt) quitGameTxt->SetText(QuitLabel(QuitTime()));
}

void C_LSetting::QuitClicked() {
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) {
    if (player->PvEWin && player->IsShoreHoldMode() && player->CurrentShoreHoldProgress <= kLastCountedProgress)
      ++player->CurrentShoreHoldProgress;
    player->CurrentMapPlayed = player->IsShoreHoldBossMode() ? -1 : player->CurrentShoreHoldProgress;
  }
  SocketO->QuitGame->Publish();
}

void C_LSetting::CustomClicked() { SocketO->ShowCustomControl->Publish(); }

void C_LSetting::CloseClicked() { SocketO->HideThis->Publish(); }

void E_LSetting::SocketLink() { C_LSetting = GetComponent<::C_LSetting>(); }

void E_LSetting::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LSetting");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LSetting");
    Ref<::C_LSetting> screen = root->AddComponent<::C_LSetting>();
    LayerTemplates::Place(LayerTemplates::AddPanel(root, "Frame", Color(0.12f, 0.16f, 0.24f, 1))->GetGameObject(),
                          {0, 0}, {1200, 700});
    screen->customButton = LayerTemplates::AddButton(root, "customButton", Str("CUSTOM"));
    LayerTemplates::Place(screen->customButton->GetGameObject(), {-200, -250}, {300, 90});
    screen->quitButton = LayerTemplates::AddButton(root, "quitButton", Str(""));
    LayerTemplates::Place(screen->quitButton->GetGameObject(), {200, -250}, {300, 90});
    // Labelled when the screen is shown.
    screen->quitGameTxt = LayerTemplates::AddText(screen->quitButton->GetGameObject(), "Text", Str(""));
    screen->closeButton = LayerTemplates::AddButton(root, "closeButton", Str(""));
    LayerTemplates::Place(screen->closeButton->GetGameObject(), {560, 310}, {60, 60});
    Ref<E_LSetting> entity = root->AddComponent<E_LSetting>();
    LayerTemplates::Finish(entity, {screen}, false, 0, false);
    return root;
  });
}
