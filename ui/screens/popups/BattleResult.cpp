/*
 * Passes the presses of the battle-result layer on to its outgoing set and registers the layer's
 * template. Creation binds the main-menu and rematch buttons, and destruction removes the same
 * bindings. The rematch press is a single call, while the main-menu press first publishes HideThis
 * and then calls ShowMainMenu.
 */
#include "ui/screens/popups/BattleResult.h"

#include <string>

#include "engine/ui/Controls.h"
#include "ui/screens/hub/LayerTemplates.h"

#define SHOREHOLD_UI_SET SocketO_BattleResult
// The rows file has an L in its name that the set's name lacks; the header uses the same file.
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LBattleResultRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

void C_LBattleResult::OnComponentCreate() {
  Ref<C_LBattleResult> self = SelfRef(this);
  // Either button may be absent, so each is tested both here and on removal.
  if (mainmenuBtn) mainmenuBtn->onClick.AddListener(UiCall<>::Bind<&C_LBattleResult::MainMenuClicked>(self));
  if (rematchBtn) rematchBtn->onClick.AddListener(UiCall<>::Bind<&C_LBattleResult::ReMatchClicked>(self));
}

// Bind must be given the same method and self as in OnComponentCreate for the listener to be
// found.
void C_LBattleResult::OnComponentDestroy() {
  Ref<C_LBattleResult> self = SelfRef(this);
  if (mainmenuBtn) mainmenuBtn->onClick.RemoveListener(UiCall<>::Bind<&C_LBattleResult::MainMenuClicked>(self));
  if (rematchBtn) rematchBtn->onClick.RemoveListener(UiCall<>::Bind<&C_LBattleResult::ReMatchClicked>(self));
}

void C_LBattleResult::ReMatchClicked() { SocketO->ReMatch->Call(); }

void C_LBattleResult::MainMenuClicked() {
  HideThis();
  SocketO->ShowMainMenu->Call();
}

void C_LBattleResult::HideThis() { SocketO->HideThis->Publish(); }

// Finds the component that the template adds to the same root.
void E_LBattleResult::SocketLink() { LBattleResult = GetComponent<::C_LBattleResult>(); }

void E_LBattleResult::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LBattleResult");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    using T = LayerTemplates;
    Ref<GameObject> root = T::Root("E_LBattleResult");
    RectTransform::Of(T::AddPanel(root, "Background", T::kScreenColour)->GetTransform().Get())->Stretch();
    Ref<::C_LBattleResult> c = root->AddComponent<::C_LBattleResult>();
    // The labels start empty and stand 100 units apart with a height of 80, which leaves 20
    // between them.
    c->rankValue = T::AddText(root, "Rank", Str(""));
    T::Place(c->rankValue->GetGameObject(), {0, 300}, {600, 80});
    c->killedValue = T::AddText(root, "Killed", Str(""));
    T::Place(c->killedValue->GetGameObject(), {0, 200}, {600, 80});
    c->killedByPlayer = T::AddText(root, "KilledBy", Str(""));
    T::Place(c->killedByPlayer->GetGameObject(), {0, 100}, {600, 80});
    // The three buttons are 300 wide and centred at -400, 0 and 400, which leaves gaps of 100.
    c->doubleRewardBtn = T::AddButton(root, "DoubleReward", Str(""));
    T::Place(c->doubleRewardBtn->GetGameObject(), {-400, -350}, {300, 100});
    c->mainmenuBtn = T::AddButton(root, "MainMenu", Str(""));
    T::Place(c->mainmenuBtn->GetGameObject(), {0, -350}, {300, 100});
    c->rematchBtn = T::AddButton(root, "Rematch", Str(""));
    T::Place(c->rematchBtn->GetGameObject(), {400, -350}, {300, 100});
    Ref<E_LBattleResult> entity = root->AddComponent<E_LBattleResult>();
    T::Finish(entity, {c}, false, 0, false);
    return root;
  });
}
