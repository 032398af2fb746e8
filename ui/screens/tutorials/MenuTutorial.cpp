/*
 * Guides a new player through the menus with a mask, a pointer and one hint line at a time.
 * Messages about layers opening and closing, upgrades and map choice drive it: each handler picks
 * a target rect, shows a hint by its index and mostly publishes a step number through TutEvent.
 * The path runs from the arsenal button to the tutorial weapon, its upgrade and payment, then back
 * out to the close button. Closing or skipping hides the layer. RegisterTemplate builds the layer
 * in code, and its hint order must match the indices used by the handlers.
 */
#include "ui/screens/tutorials/MenuTutorial.h"

#include <algorithm>
#include <string>

#include "config/gen/battle_tuning.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Workers.h"
#include "services/data/C_DataManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/LoadingMap.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/shell/GuideMask.h"
#include "ui/texts/TutorialTexts.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {

// The skip's step is the template's step plus this; its type marks the menu tutorial.
constexpr int32_t kSkipStepOffset = 1000;
constexpr int32_t kMenuSkipType = 0;
// The step stored when the player closes the tutorial at its end.
constexpr int32_t kFinishedStep = 3;
constexpr const char* kDefaultTutorialMap = "scene_ShoreHold1";

// By the entity's type, or by the layer's object name (less a copied template's "(Clone)") for a
// screen whose type lives in a higher layer (the meta-game's screens).
bool IsLayer(const Ref<E_VMF_UI_Layer>& layer, const char* type) {
  // A null layer matches nothing. The whole name must be equal, so "E_LArsenalWeapon" is not taken
  // for "E_LArsenal".
  if (!layer) return false;
  if (LayerType::OfLayer(layer).Name() == type) return true;
  std::string own = layer->GetGameObject()->Name();
  constexpr std::string_view kCopy = "(Clone)";
  // "E_LArsenal(Clone)" is cut to "E_LArsenal"; a name that is just the suffix is left whole
  // rather than emptied.
  if (own.size() > kCopy.size() && own.compare(own.size() - kCopy.size(), kCopy.size(), kCopy) == 0)
    own.resize(own.size() - kCopy.size());
  return own == type;
}

void Show(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

// Carries the step by value to the worker, so the call doesn't read the layer while it runs.
struct MenuSkipCall {
  int32_t step;
  void Run() const { C_DataManager::SkipTutorial(step, kMenuSkipType); }
};

}  // namespace

// ---- opening and closing ----

void C_LTutorial::OnComponentAwake() {
  if (GuideMask) GuideMask->Init(TargetArena);
}

void C_LTutorial::SocketLink() {
  SocketO->UnlockUpgradeWeaponSuccess->Register(Bind<&C_LTutorial::OnUnlockUpgradeWeaponSuccess>(this));
  SocketO->ChooseUpgradeAll->Register(Bind<&C_LTutorial::OnChooseUpgradeAll>(this));
  SocketO->OnChooseUpgradeAllByCash->Register(Bind<&C_LTutorial::OnChooseUpgradeAllByCash>(this));
  SocketO->ChooseModeAndMap->Register(Bind<&C_LTutorial::OnChooseModeAndMap>(this));
  SocketO->LayerCreate->Register(Bind<&C_LTutorial::OnLayerCreate>(this));
  SocketO->LayerDestroy->Register(Bind<&C_LTutorial::OnLayerDestroy>(this));
}

void C_LTutorial::SocketUnlink() {
  SocketO->UnlockUpgradeWeaponSuccess->UnRegister();
  SocketO->ChooseUpgradeAll->UnRegister();
  SocketO->OnChooseUpgradeAllByCash->UnRegister();
  SocketO->ChooseModeAndMap->UnRegister();
  SocketO->LayerCreate->UnRegister();
  SocketO->LayerDestroy->UnRegister();
}

void C_LTutorial::OnComponentCreate() {
  // The close button stays dead until the arsenal has been closed, when OnLayerDestroy enables it.
  if (closeButton) {
    closeButton->interactable = false;
    closeButton->onClick.AddListener(UiCall<>::Bind<&C_LTutorial::CloseButtonClicked>(SelfRef(this)));
  }
  if (skipButton) skipButton->onClick.AddListener(UiCall<>::Bind<&C_LTutorial::SkipButtonClicked>(SelfRef(this)));
  // An open level popup takes precedence: the first hint and step event are left out, and
  // LevelCheck points at its OK button later.
  if (IsOpen(LayerType::Of<E_LPopupLevel>())) {
    StartCoroutine(LevelCheck());
    return;
  }
  // Over a reward popup nothing happens until it closes.
  if (IsOpen(LayerType::Of<E_LPopupReward>())) return;
  CallShowTutAsync(1, -1);
  MaskAndPointer(arsenalRectTransform);
  SocketO->TutEvent->Publish(1);
}

void C_LTutorial::OnComponentDestroy() {
  // The listeners were bound with a Ref to this component, so they are dropped along with the
  // sockets.
  if (closeButton) closeButton->onClick.RemoveAllListeners();
  if (skipButton) skipButton->onClick.RemoveAllListeners();
  SocketO->Dispose();
  SocketI->Dispose();
}

Routine C_LTutorial::LevelCheck() {
  co_await WaitForSeconds(2);
  co_await WaitForNextFrame();
  // The popup may have been closed during the wait, so it is looked up again before the mask
  // covers the screen for it.
  if (IsOpen(LayerType::Of<E_LPopupLevel>())) MaskAndPointer(okRectTransform);
}

// ---- steps ----

void C_LTutorial::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  if (IsLayer(layer, "E_LArsenal")) {
    arsenalOpen_ = true;
    // The newly opened screen would otherwise cover the guide, so the layer is moved to the end of
    // its siblings first.
    ToTop();
    MaskAndPointer(sakoRectTransform);
    CallShowTutAsync(2, -1);
    SocketO->TutEvent->Publish(1111);
  } else if (IsLayer(layer, "E_LArsenalWeapon")) {
    ToTop();
    MaskAndPointer(upgradeAllRectTransform);
    CallShowTutAsync(3, -1);
    SocketO->TutEvent->Publish(2);
    const Ref<ExtendedPlayerData> player = Config::PlayerData;
    // Too little gold turns the step into the cash one. With 9 gold, events 2 and then 6 go out
    // and hint 10 replaces hint 3; with 10 gold only event 2 is sent.
    if (player && player->Gold < 10) {
      MaskAndPointer(upgradeAllByCashRectTransform);
      CallShowTutAsync(10, -1);
      SocketO->TutEvent->Publish(6);
    }
  } else if (IsLayer(layer, "E_LLoadingMap")) {
    SocketO->HideThis->Publish();
  } else if (IsLayer(layer, "E_LPopupReward")) {
    CallShowTutAsync(8, -1);
    SocketO->TutEvent->Publish(1);
    ToTop();
    MaskAndPointer(okRectTransform);
  } else if (IsLayer(layer, "E_LPopupLevel")) {
    MaskAndPointer(okRectTransform);
  }
}

void C_LTutorial::OnLayerDestroy(Ref<E_VMF_UI_Layer> layer) {
  if (IsLayer(layer, "E_LArsenal")) {
    arsenalOpen_ = false;
    // Leaving the arsenal starts the ending: the mask goes to a zero-sized rect and the pointer is
    // hidden, then both are brought back at the close button's place. Skipping is no longer
    // offered from here.
    MaskOn(emptyRectTransform);
    Close();
    CallShowTutAsync(6, -1);
    if (closeButton) closeButton->interactable = true;
    if (skipButton) skipButton->GetGameObject()->SetActive(false);
    MaskOn(endRectTransform);
    PlayTop(endRectTransform);
  } else if (IsLayer(layer, "E_LArsenalWeapon")) {
    // Hides the backdrop panel only; the hints are not its children and keep their own state.
    CloseTut();
  } else if (IsLayer(layer, "E_LPopupReward")) {
    // The flag knows just the arsenals opened while this layer was listening, so the stack is
    // asked too, for one that was already open.
    if (arsenalOpen_ || IsOpen(LayerType::Named("E_LArsenal"))) {
      ToTop();
      MaskAndPointer(sakoRectTransform);
      CallShowTutAsync(3, -1);
    } else {
      StartCoroutine(BackToArsenalButton());
    }
  } else if (IsLayer(layer, "E_LPopupLevel")) {
    CallShowTutAsync(8, -1);
  }
}

Routine C_LTutorial::BackToArsenalButton() {
  co_await WaitForNextFrame();
  // If a reward popup is open after the frame's wait, nothing is shown; its closing will start
  // this routine again.
  if (IsOpen(LayerType::Of<E_LPopupReward>())) co_return;
  CallShowTutAsync(1, -1);
  MaskAndPointer(arsenalRectTransform);
}

void C_LTutorial::OnChooseUpgradeAll(int32_t weaponId) {
  // Upgrades of other weapons don't move the tutorial on.
  if (weaponId != bzkId) return;
  MaskAndPointer(goldUpgradeRectTransform);
  CallShowTutAsync(4, -1);
  SocketO->TutEvent->Publish(3);
}

void C_LTutorial::OnChooseUpgradeAllByCash(int32_t weaponId) {
  if (weaponId != bzkId) return;
  MaskAndPointer(CashUpgradeRectTransform);
  CallShowTutAsync(9, -1);
  SocketO->TutEvent->Publish(7);
}

void C_LTutorial::OnUnlockUpgradeWeaponSuccess(Ref<services_detail::RQ::UpgradeAllWeaponRequestData> request) {
  // The success message may come without a request, which is ignored like another weapon's.
  if (!request || request->WeaponID != bzkId) return;
  StartCoroutine(PointAtBack());
}

Routine C_LTutorial::PointAtBack() {
  co_await WaitForNextFrame();
  MaskOn(backRectTransform);
  PlayDown(backRectTransform);
  CallShowTutAsync(5, -1);
}

void C_LTutorial::OnChooseModeAndMap(services_detail::CE::ModeType mode, int32_t index) {
  // Only the first ShoreHold map is redirected; another mode or index leaves both the choice and
  // the guide alone.
  if (mode != services_detail::CE::ModeType::ShoreHold || index != 0) return;
  const Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (player) {
    Str map;
    if (auto config = ConfigDataHelper::GetTutorialConfig()) map = config->MapName;
    // The default map covers both a missing tutorial config and one with an empty map name.
    if (map.IsNullOrEmpty()) map = Str(kDefaultTutorialMap);
    player->ChooseModeAndMap(services_detail::CE::ModeType::Tutorial, 0, map);
  }
  // The guide moves on to the start button even when there is no player data to change.
  CloseTut();
  MaskAndPointer(startRectTransform);
}

// ---- ending and skipping ----

void C_LTutorial::CloseButtonClicked() {
  // Linking is offered only to a player with neither an account ID nor a link already recorded.
  if (Config::GetAccountID().IsNullOrEmpty() && Config::GetLinkedGG() == 0) SocketO->LinkGoogle->Publish(true);
  SocketO->HideThis->Publish();
  // The close marks the menu tutorial's end, but never takes back a later step the account already
  // reached (the tutorial weapon's upgrade stores one): a step moved back would bring the finished
  // tutorial up again at the next level check.
  if (Config::PlayerData) Config::PlayerData->TutStep = std::max(Config::PlayerData->TutStep, kFinishedStep);
  // The close may already have let go of the layer's messages.
  if (SocketO->TutEvent) SocketO->TutEvent->Publish(5);
}

void C_LTutorial::SkipButtonClicked() {
  // Confirming runs Skip, and the other action is empty, so declining leaves the tutorial where it
  // was.
  SocketO->ShowPopupConfirmWithContentAction->Publish(Tutorial::Skip(), Action(Bind<&C_LTutorial::Skip>(SelfRef(this))),
                                                      Action());
}

void C_LTutorial::Skip() {
  auto call = std::make_shared<MenuSkipCall>();
  // Step 2, for instance, is sent as 1002.
  call->step = tutStep + kSkipStepOffset;
  // The continuations hold this Ref, so the component's memory outlives the worker's call even if
  // the layer is destroyed meanwhile.
  Ref<C_LTutorial> self = SelfRef(this);
  Workers::Run(Delegate<void()>(Bind<&MenuSkipCall::Run>(call)))
      .Then(Delegate<void()>(Bind<&C_LTutorial::SkipEnded>(self)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&C_LTutorial::SkipFailed>(self)));
  // Sent at once, without waiting for the worker; it is the same number the close button sends.
  SocketO->TutEvent->Publish(5);
}

void C_LTutorial::SkipEnded() {
  // The layer may have been destroyed while the worker ran, and its sockets disposed with it, so
  // nothing is published then.
  if (!IsDestroyed()) SocketO->HideThis->Publish();
}

// A failed call ends the tutorial on screen just as a successful one does, and the error is
// dropped.
void C_LTutorial::SkipFailed(std::exception_ptr) { SkipEnded(); }

// ---- hints, mask and pointer ----

void C_LTutorial::CallShowTutAsync(int32_t index, float delay) {
  // A hint still waiting for its delay is cancelled, so an older step can't replace the newer one.
  if (coroutineCallShowTutAsync) StopCoroutine(coroutineCallShowTutAsync);
  coroutineCallShowTutAsync = StartCoroutine(ShowTutAsync(index, delay));
}

// A negative delay means no wait, zero means one second, and a positive value is the wait in
// seconds. An index outside the list hides all the hints.
Routine C_LTutorial::ShowTutAsync(int32_t index, float delay) {
  if (delay > 0)
    co_await WaitForSeconds(delay);
  else if (delay == 0)
    co_await WaitForSeconds(1);
  for (size_t i = 0; i < tutObjs.size(); ++i) Show(tutObjs[i], static_cast<int32_t>(i) == index);
}

// Gives the lowest active hint's index or -1. It looks at each hint's own flag, not at whether its
// parents are shown.
int32_t C_LTutorial::ShownTut() const {
  for (size_t i = 0; i < tutObjs.size(); ++i)
    if (tutObjs[i] && tutObjs[i]->ActiveSelf()) return static_cast<int32_t>(i);
  return -1;
}

void C_LTutorial::CloseTut() { Show(tutObj, false); }

void C_LTutorial::PointerOn(const Ref<RectTransform>& target) {
  if (!effectTransform || !target) return;
  effectTransform->GetGameObject()->SetActive(true);
  // The pointer becomes a child of the target and so follows it; the local position is then zeroed
  // to drop the offset from its former parent.
  effectTransform->SetParent(target, false);
  effectTransform->SetLocalPosition(Vector3::Zero());
}

void C_LTutorial::Play(const Ref<RectTransform>& target) { PointerOn(target); }

void C_LTutorial::PlayTop(const Ref<RectTransform>& target) {
  // Checked here as well as in PointerOn, whose early return would not stop the lines below from
  // using a null pointer.
  if (!effectTransform || !target) return;
  PointerOn(target);
  effectTransform->SetAnchoredPosition({0, 0});
  effectTransform->SetLocalEulerAngles({0, 0, -180});
  // Scaling the first child to zero makes the hand vanish while the pointer object itself stays
  // active. PlayDown gives it half size again.
  if (effectTransform->ChildCount() > 0) effectTransform->GetChild(0)->SetLocalScale(Vector3::Zero());
}

void C_LTutorial::PlayDown(const Ref<RectTransform>& target) {
  if (!effectTransform || !target) return;
  PointerOn(target);
  effectTransform->SetAnchoredPosition({0, 0});
  effectTransform->SetLocalRotation(Quaternion::Identity());
  if (effectTransform->ChildCount() > 0) effectTransform->GetChild(0)->SetLocalScale({0.5f, 0.5f, 0.5f});
}

// Hides the pointer, not the tutorial; PointerOn shows it again.
void C_LTutorial::Close() {
  if (effectTransform) effectTransform->GetGameObject()->SetActive(false);
}

// Needs Entity, which E_LTutorial::SocketLink fills in.
void C_LTutorial::ToTop() { SocketO->SetAsLastSibling->Publish(Entity); }

void C_LTutorial::MaskOn(const Ref<RectTransform>& target) {
  if (GuideMask) GuideMask->Play(target);
}

void C_LTutorial::MaskAndPointer(const Ref<RectTransform>& target) {
  MaskOn(target);
  Play(target);
}

bool C_LTutorial::IsOpen(LayerType type) {
  return static_cast<bool>(AskStack<StackQuery::GetLayer>(*this)->Call(type));
}

// ---- the layer ----

void E_LTutorial::SocketLink() {
  // The member has the same name as the component's type, so the type is written with a leading
  // "::" here and in the template.
  C_LTutorial = GetComponent<::C_LTutorial>();
  if (C_LTutorial) C_LTutorial->Entity = GetComponent<E_LTutorial>();
}

namespace {
Ref<RectTransform> Target(const Ref<GameObject>& parent, const std::string& name, Vector2 position,
                          Vector2 size = {240, 100}) {
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  LayerTemplates::Place(g, position, size);
  return g->GetComponent<RectTransform>();
}
}  // namespace

void E_LTutorial::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LTutorial");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LTutorial");
    Ref<::C_LTutorial> c = root->AddComponent<::C_LTutorial>();
    // Created before the targets, hints and buttons, so it comes ahead of them among the root's
    // children.
    Ref<GameObject> mask = RectTransform::Create("GuideMask", root->GetTransform());
    mask->GetComponent<RectTransform>()->Stretch();
    mask->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
    c->GuideMask = mask->AddComponent<::GuideMask>();
    Ref<GameObject> arena = RectTransform::Create("TargetArena", mask->GetTransform());
    c->TargetArena = arena->GetComponent<RectTransform>();
    // The targets lie over the guided controls of the other screens; the hint line stands clear of
    // them all.
    c->startRectTransform = Target(root, "Start", {700, -400});
    c->okRectTransform = Target(root, "Ok", {0, -300});
    c->arsenalRectTransform = Target(root, "Arsenal", {800, -300});
    c->sakoRectTransform = Target(root, "TutorialWeapon", {0, 300}, {300, 110});
    c->upgradeAllRectTransform = Target(root, "UpgradeAll", {-655, 200}, {80, 80});
    c->upgradeAllByCashRectTransform = Target(root, "UpgradeAllByCash", {700, 150});
    c->goldUpgradeRectTransform = Target(root, "GoldUpgrade", {300, 150});
    c->CashUpgradeRectTransform = Target(root, "CashUpgrade", {700, 150});
    // Zero-sized on purpose of the ending, which masks with it before moving to the End rect.
    c->emptyRectTransform = Target(root, "Empty", {0, 0}, {0, 0});
    c->backRectTransform = Target(root, "Back", {-860, 460});
    // Shares its centre with the close button placed below, so the last pointer lands on that
    // button.
    c->endRectTransform = Target(root, "End", {0, -420});
    Ref<GameObject> effect = RectTransform::Create("Pointer", root->GetTransform());
    RectTransform::Create("Hand", effect->GetTransform());
    // Starts hidden until a step calls PointerOn.
    effect->SetActive(false);
    c->effectTransform = effect->GetComponent<RectTransform>();
    // The hint panel is the backdrop behind the hint line; the hints stand beside it, so the hint
    // the tutorial shows after hiding the panel (the close's) still reads.
    Ref<Image> panel = LayerTemplates::AddPanel(root, "HintPanel", Color(0, 0, 0, 0.75f));
    LayerTemplates::Place(panel->GetGameObject(), {0, -250}, {1240, 130});
    c->tutObj = panel->GetGameObject();
    Ref<GameObject> hints = RectTransform::Create("Hints", root->GetTransform());
    // The catalogue's term of each hint, by what the hint asks: 1 the arsenal button, 2 the
    // weapon's entry, 3 upgrade-all, 4 and 9 the gold and cash payments, 5 the back button, 6 the
    // close, 8 a popup's OK, 10 upgrade-all with cash; 0 and 7 are shown by no step.
    constexpr int kHintTerms[] = {0, 3, 4, 5, 7, 9, 10, 1, 2, 6, 8};
    // The loop's bound must match the eleven entries of kHintTerms. Hint 4 takes entry 7 and shows
    // the text "ui_tut_7"; hint 10 shows "ui_tut_8".
    for (int i = 0; i <= 10; ++i) {
      const std::string name = "Tut" + std::to_string(i);
      Ref<Text> hint =
          LayerTemplates::AddText(hints, name, Tutorial::Text(("ui_tut_" + std::to_string(kHintTerms[i])).c_str()));
      LayerTemplates::Place(hint->GetGameObject(), {0, -250}, {1200, 120});
      LayerTemplates::Style(hint, 40, Color::White());
      // The hints all lie on the same spot, so they start hidden and ShowTutAsync activates one at
      // a time.
      hint->GetGameObject()->SetActive(false);
      // The position in this list is the index the steps pass, so the order of adding matters.
      c->tutObjs.push_back(hint->GetGameObject());
    }
    c->closeButton = LayerTemplates::AddButton(root, "CloseBtn", UITextContent::GetI2(Str("ui_close")));
    LayerTemplates::Place(c->closeButton->GetGameObject(), {0, -420}, {320, 100});
    c->skipButton = LayerTemplates::AddButton(root, "SkipBtn", UITextContent::GetI2(Str("ui_skip")));
    LayerTemplates::Place(c->skipButton->GetGameObject(), {820, 390}, {200, 80});
    // The entity joins once the component's fields are filled, and its SocketLink finds that
    // component on the same object.
    Ref<E_LTutorial> entity = root->AddComponent<E_LTutorial>();
    LayerTemplates::Finish(entity, {c}, false, 0, false);
    return root;
  });
}
