/*
 * Runs the layer that shows one supporter with its model and its next timed upgrade step.
 * SetSupporter is the centre: it reads the account, builds the record, fills the panel and the
 * step's prices, then replaces the model, which is finished later when its package and object are
 * both there. An upgrade tap passes a tap guard and a claim before the server is called, and
 * Answered sorts the result into an offer of materials, a refusal or a refresh. The refresh comes
 * round through OnComponentUpdate, which shows the same supporter again by its id. In another
 * player's profile the same layer only displays.
 */
#include "meta/items/ArsenalSupporterUpgrade.h"

#include <iterator>
#include <string>
#include <utility>

#include "config/helper/ConfigDataHelper.h"
#include "engine/render/Camera.h"
#include "framework/Delegate.h"
#include "framework/VMF_Helper.h"
#include "meta/items/ItemScreenParts.h"
#include "meta/preview/OwnedCall.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
namespace CM = item_screen::CM;
namespace RS = item_screen::RS;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
using ReturnCode = ::Korvane::API::SharedData::Enums::ReturnCode;
using item_screen::Answer;
using item_screen::SetActive;

namespace {

// The shortest gap between upgrade taps. Answered uses its negative to reset the guard, so both
// follow a change made here.
constexpr float kTapGuard = 0.5f;

// OnLayerCreate and OnLayerDestroy must be given the same list, so that a layer counted as
// covering when it opens is also recognised when it closes.
constexpr const char* kCoveringLayers[] = {
    "E_LArsenal",     "E_LArsenalAccessory", "E_LArsenalWeapon", "E_LArsenalTurretUpgrade",
    "E_LLeaderBoard", "E_LMailBox",          "E_LProfile",       "E_LQuest",
    "E_LShopCash",    "E_LSetting",          "E_LBattle",        "E_LFriend",
    "E_LUIChat",      "E_LSlotMachine",      "E_LLobby"};

void SetText(const Ref<Text>& label, const Str& text) {
  if (label) label->SetText(text);
}

}  // namespace

// ---- life cycle --------------------------------------------------------------------------------

void C_LArsenalSupporterUpgrade::SocketLink() {
  // These bindings hold the plain this pointer, so a port registered here needs its counterpart in
  // SocketUnlink before the layer goes away.
  auto& o = *SocketO;
  o.SetSupporterId->Register({}, Bind<&C_LArsenalSupporterUpgrade::SetSupporterId>(this));
  o.SetSupporter->Register({}, Bind<&C_LArsenalSupporterUpgrade::SetSupporter>(this));
  o.SetSupporterInfo->Register({}, Bind<&C_LArsenalSupporterUpgrade::SetSupporterInfo>(this));
  o.OnSupporterChanged->Register(Bind<&C_LArsenalSupporterUpgrade::OnSupporterChange>(this));
  item_screen::LinkLayers(o, this);
  o.OnBack->Register(Bind<&C_LArsenalSupporterUpgrade::OnBack>(this));
  o.OnMaterialChanged->Register(Bind<&C_LArsenalSupporterUpgrade::OnMaterialChanged>(this));
}

void C_LArsenalSupporterUpgrade::SocketUnlink() {
  auto& o = *SocketO;
  // One port is tested on behalf of the whole set; without it there is nothing to unregister.
  if (!o.SetSupporter) return;
  o.SetSupporterId->UnRegister();
  o.SetSupporter->UnRegister();
  o.SetSupporterInfo->UnRegister();
  o.OnSupporterChanged->UnRegister();
  item_screen::UnlinkLayers(o);
  o.OnBack->UnRegister();
  o.OnMaterialChanged->UnRegister();
}

void C_LArsenalSupporterUpgrade::OnComponentCreate() {
  Ref<C_LArsenalSupporterUpgrade> self = GetComponent<C_LArsenalSupporterUpgrade>();
  InitRenderTexture("ArsenalSupporterUpgrade");
  PanelEvents(true);
  if (rotatePad)
    rotatePad->OnFingerDrag->AddListener(Bind<&C_LArsenalSupporterUpgrade::TpdRotateCharacterListener>(self));
  for (const Ref<Button>& b : materialBtns)
    item_screen::SetButton<&C_LArsenalSupporterUpgrade::HandleMaterialBtnsClicked>(b, self);
  if (ShowInfoToggle)
    ShowInfoToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LArsenalSupporterUpgrade::OnInfoToggled>(self));
}

void C_LArsenalSupporterUpgrade::OnComponentDestroy() {
  Ref<C_LArsenalSupporterUpgrade> self = GetComponent<C_LArsenalSupporterUpgrade>();
  // Teardown undoes OnComponentCreate: the panel callback, the render texture, the package wait
  // and the model are let go while the sockets still exist.
  for (const Ref<Button>& b : materialBtns)
    if (b) b->onClick.RemoveAllListeners();
  PanelEvents(false);
  ReleaseRenderTexture();
  // The wait is stopped with a binding built from the same method and component as the one
  // SetSupporter passed to Wait; otherwise DownloadProgress could still be called for a layer that
  // is closing.
  packageWait_.Stop(Bind<&C_LArsenalSupporterUpgrade::DownloadProgress>(self));
  arsenalSupporterInfo->model->Release();
  if (rotatePad)
    rotatePad->OnFingerDrag->RemoveListener(Bind<&C_LArsenalSupporterUpgrade::TpdRotateCharacterListener>(self));
  SocketI->Dispose();
  SocketO->Dispose();
}

void C_LArsenalSupporterUpgrade::PanelEvents(bool add) {
  ArsenalSupporterInfo& p = *arsenalSupporterInfo;
  if (!add) {
    // The callback holds a plain pointer to this layer, so it is cleared when the layer is
    // destroyed.
    p.OnUpgrade = nullptr;
    return;
  }
  p.OnUpgrade = Bind<&C_LArsenalSupporterUpgrade::OnUpgrade>(this);
}

void C_LArsenalSupporterUpgrade::OnComponentUpdate() {
  // Retries each frame until the model has appeared, which is why DownloadProgress may leave the
  // work undone.
  SetUpPendingModel();
  TurnPreview();
  // A reload takes the same way in as a first showing, so the record, prices and model are all
  // rebuilt from the account as it now stands.
  if (TakeReload() && itemInSD) SetSupporterId(itemInSD->Id);
}

// ---- the supporter shown -----------------------------------------------------------------------

void C_LArsenalSupporterUpgrade::SetSupporterInfo(Ref<CM::SupporterInfo> info) {
  if (!info) return;
  // This has to come before the supporter itself: GetSupporterItem checks the flag while
  // SetSupporter runs, and with it set keeps this info instead of searching the player's own
  // account.
  isOtherProfileView = true;
  itemInDB = std::move(info);
}

void C_LArsenalSupporterUpgrade::SetSupporterId(int32_t id) { SetSupporter(ConfigDataHelper::GetSupporterById(id)); }

void C_LArsenalSupporterUpgrade::SetSupporter(Supporter supporter) {
  // A null supporter, such as one from a failed lookup by id, leaves the current one on screen.
  if (!supporter || IsDestroyed()) return;
  itemInSD = std::move(supporter);
  // The account is read first because the next line searches it.
  ReadAccount(*SocketI);
  // Besides returning the record, this sets itemInDB, which InitUpgrade and ShowUpgradeNow read;
  // it must therefore run before both.
  const Ref<SupporterCellDto> record = GetSupporterItem(itemInSD->Id);
  // Hands the stat bars to the panel, so it has to precede Show, which draws into them.
  InitUpgrade();
  arsenalSupporterInfo->Show(record, itemInSD, true);
  ShowUpgradeNow();
  // The model is made again for the level it is to show.
  if (Ref<GameObject> old = arsenalSupporterInfo->GetItemClone()) {
    // The panel drops its reference before the object is destroyed, so that SetUpPendingModel
    // cannot pick up the old model.
    arsenalSupporterInfo->SetItemClone(nullptr);
    AssetsManager::DestroyGameObject(old);
  }
  // Both of these came from the old model and must not outlive it; SetUpPendingModel fills them
  // from the new one.
  temp = nullptr;
  currentAPath = nullptr;
  arsenalSupporterInfo->InitSupporterBundle(record->ID, itemRoot);
  // The wait begins after the load is requested, and its progress arrives in DownloadProgress.
  packageWait_.Wait(record->ID,
                    Bind<&C_LArsenalSupporterUpgrade::DownloadProgress>(GetComponent<C_LArsenalSupporterUpgrade>()));
}

void C_LArsenalSupporterUpgrade::DownloadProgress(float value) {
  // Only the exact value 1.0 means the package is complete; 0.5, for instance, is ignored.
  if (value != 1.0f || IsDestroyed()) return;
  modelPending_ = true;
  SetUpPendingModel();
}

// The model may come a frame after its package.
void C_LArsenalSupporterUpgrade::SetUpPendingModel() {
  Ref<GameObject> model = arsenalSupporterInfo->GetItemClone();
  if (!modelPending_ || !model) return;
  // Cleared before the work, so one finished download sets up one model.
  modelPending_ = false;
  temp = model->GetTransform();
  currentAPath = model->GetComponent<C_TPSAccessoryPath>();
  arsenalSupporterInfo->SetUpModelAccessory(itemRoot);
  // The pose is applied here because the model object now certainly exists; SetUpSupporterLevel
  // does nothing without it.
  arsenalSupporterInfo->SetUpSupporterLevel();
}

Ref<SupporterCellDto> C_LArsenalSupporterUpgrade::GetSupporterItem(int32_t id) {
  if (!isOtherProfileView) {
    // Cleared before the search, so a supporter missing from the account does not inherit the
    // entry of the one shown before.
    itemInDB = nullptr;
    if (AccountInfo && AccountInfo->SupporterInfos)
      for (const Ref<CM::SupporterInfo>& s : *AccountInfo->SupporterInfos)
        if (s && s->Id == id) itemInDB = s;
  }
  // There is a record even for a supporter without an entry: level 0 with a default time.
  // SetSupporter relies on this, as it reads the record's ID without a null check.
  return itemInDB ? New<SupporterCellDto>(id, itemInDB->Level, itemInDB->UpgradeTime)
                  : New<SupporterCellDto>(id, 0, DateTime());
}

void C_LArsenalSupporterUpgrade::InitUpgrade() {
  if (iconRender) {
    // The template makes this picture 600 by 600, so a scale of 0.8 shows it at 480 by 480, at the
    // same x of -335 as the touch pad.
    iconRender->GetTransform()->SetLocalPosition(Vector3{-335, 0, 0});
    iconRender->GetTransform()->SetLocalScale(Vector3{0.8f, 0.8f, 0.8f});
  }
  SetActive(LevelLabelTxt, true);
  SetActive(LevelValueTxt, true);
  // The label gives the stored level, not the effective one: while the step to 3 is running it
  // already says 3, though the bars still start from 2.
  SetText(LevelValueTxt, Str(std::to_string(itemInDB ? itemInDB->Level : 0)));
  ArsenalSupporterInfo& p = *arsenalSupporterInfo;
  p.healthRegen = healthRegen;
  p.health = health;
  p.damage = damage;
  p.range = range;
  p.quantity = quantity;
  p.boosterQuantity = boosterQuantity;
  p.rocketAmount = rocketAmount;
  p.cooldown = cooldown;
}

void C_LArsenalSupporterUpgrade::ShowUpgradeNow() {
  // Another player's supporter is for viewing only, so no prices, materials or buttons are worked
  // out for it.
  if (isOtherProfileView || !itemInSD) return;
  arsenalSupporterInfo->ShowItemCurrent();
  const int32_t stored = itemInDB ? itemInDB->Level : 0;
  // A supporter not owned is offered its first step.
  const TimedLevelUpgrade step =
      TimedLevelUpgrade::ForSupporter(itemInSD, stored, itemInDB ? itemInDB->UpgradeTime : DateTime());
  upgradeInfo = step.NextStep();
  // A new map for each showing keeps the needs of an earlier step from mixing with this one.
  materialNeed = NewMap<int32_t, int32_t>();
  // The prices stay 0 when there is no next step, and ShowButtons below receives those zeros.
  int32_t gold = 0, oldGold = 0, cash = 0, oldCash = 0;
  if (upgradeInfo) {
    gold = step.NextGold();
    oldGold = upgradeInfo->OldGoldPrice;
    cash = step.NextCash();
    oldCash = upgradeInfo->OldCashPrice;
    ShowCaptions();
    ShowMaterials(materialName, true);
    SetActive(currentLevelTxt, true);
    SetActive(maxButton, false);
    SetText(currentLevelTxt, LevelOutOfShown(stored));
    SetText(nextLevelTxt, LevelOutOfShown(stored));
  } else {
    SetActive(currentLevelTxt, false);
    ShowLastLevel();
    // When the catalogue has no text for the caption, the plain "Lv" is used before the number.
    SetText(nextLevelTxt, Str(UITextContent::GetI2(Str("Lv")).ValueOr("Lv") + " " + std::to_string(kShownLevels)));
  }
  ShowButtons<&C_LArsenalSupporterUpgrade::UpgradeWithGold, &C_LArsenalSupporterUpgrade::UpgradeWithCash>(
      *this, gold, oldGold, cash, oldCash);
}

// ---- upgrades ----------------------------------------------------------------------------------

void C_LArsenalSupporterUpgrade::UpgradeWithGold() {
  if (itemInSD) HandleUpgradeSupporterLevel(itemInSD->Id, false);
}

void C_LArsenalSupporterUpgrade::UpgradeWithCash() {
  if (itemInSD) HandleUpgradeSupporterLevel(itemInSD->Id, true);
}

void C_LArsenalSupporterUpgrade::HandleUpgradeSupporterLevel(int32_t itemID, bool byCash) {
  // The guard is tested before the claim, so a tap that comes too soon returns without having
  // claimed the operation.
  if (VMF_Helper::CheckTimeClicked(HandleUpgradeSupporterLevelTimeClick, kTapGuard)) return;
  if (!Claim("UpgradeSupporterLevel")) return;
  // Published only after both checks, so that a refused tap does not raise the loading display
  // with no call behind it.
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::UpgradeSupporterRequestData>();
  request->ItemID = itemID;
  request->CashBy = byCash;
  using R = RS::UpgradeSupporterLevelResponseData;
  // The name must match the one claimed above and the one Answered compares. The handler captures
  // nothing; it is given the layer as an argument.
  CallFor<C_LArsenalSupporterUpgrade, R>(*this, "UpgradeSupporterLevel",
                                         PortCall<&SocketI_LArsenalSupporter::UpgradeSupporterLevel>(SocketI, request),
                                         [](C_LArsenalSupporterUpgrade& s, const Answer<R>& a) {
                                           if (a) s.Answered("UpgradeSupporterLevel", a->ReturnCode);
                                         });
}

void C_LArsenalSupporterUpgrade::OnPress() {
  if (!ShowInfoToggle || !background) return;
  auto show = [this](const Ref<UiSprite>& sprite, float alpha) {
    if (!imageHide) return;
    imageHide->sprite = sprite;
    imageHide->color.a = alpha;
  };
  // Toggle on hides the stat block and shows the backdrop with the image at 0.3 alpha; toggle off
  // reverses all of it.
  if (ShowInfoToggle->IsOn()) {
    SetActive(InfoSpecialGroup, false);
    show(newSprite, 0.3f);
    SetActive(background, true);
    return;
  }
  // The stat block is already up, so the toggled-off state is in place.
  if (InfoSpecialGroup && InfoSpecialGroup->ActiveSelf()) return;
  SetActive(InfoSpecialGroup, true);
  show(oldSprite, 1.0f);
  SetActive(background, false);
}

// ---- answers -----------------------------------------------------------------------------------

void C_LArsenalSupporterUpgrade::CallEnded(const std::string& operation) { EndCall(operation, SocketO); }

void C_LArsenalSupporterUpgrade::Answered(const std::string& operation, ReturnCode code) {
  // Tested before the general refusal, because a shortage of materials leads to an offer to buy
  // them and not to a plain message.
  if (operation == "UpgradeSupporterLevel" && code == ReturnCode::NotEnoughMaterial)
    return OfferMaterials<&C_LArsenalSupporterUpgrade::HandlePurchaseMaterialUpgrade>(*this, *SocketO);
  if (code != ReturnCode::OK) return item_screen::ShowRefusal(*SocketO, code);
  // Every accepted action is shown from the account the data manager has updated.
  refreshPending_ = true;
  if (operation == "UpgradeSupporterLevel") {
    SetActive(effectUpgrade, true);
  } else if (operation == "BuyMaterialUpgrade" && itemInSD) {
    // The bought materials let the refused cash step through; the tap guard measures taps, not
    // this follow-up, which a quick OK on the materials dialog brings within it.
    HandleUpgradeSupporterLevelTimeClick = -kTapGuard;
    // The retry is by cash, and it still passes through Claim, which can turn it down. Should
    // materials still be short, the answer leads back to the same offer.
    HandleUpgradeSupporterLevel(itemInSD->Id, true);
  }
}

// ---- layers and back ---------------------------------------------------------------------------

void C_LArsenalSupporterUpgrade::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) { CoverCreated(layer, kCoveringLayers); }

void C_LArsenalSupporterUpgrade::OnLayerDestroy(Ref<E_VMF_UI_Layer> layer) { CoverDestroyed(layer, kCoveringLayers); }

// With no supporter set, the id passed back is 0.
void C_LArsenalSupporterUpgrade::OnBack() { Back(*SocketO, itemInSD ? itemInSD->Id : 0, ArsenalTab::Supporter); }

// ---- template ----------------------------------------------------------------------------------

void E_LArsenalSupporterUpgrade::RegisterTemplate() {
  using item_screen::Label;
  using item_screen::Part;
  const std::string path = LayerTemplates::PathOf("E_LArsenalSupporterUpgrade");
  // Registering is done once per path, so calling this again changes nothing.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LArsenalSupporterUpgrade");
    Ref<::C_LArsenalSupporterUpgrade> s = root->AddComponent<::C_LArsenalSupporterUpgrade>();
    ArsenalSupporterInfo& p = *s->arsenalSupporterInfo;
    s->ContentObj = item_screen::Content(root);
    // The preview: the model under its root, drawn by the camera into the picture the pad turns.
    s->cameraRotation = Part(root, "CameraRotation", {0, 0}, {1, 1})->GetTransform();
    // The camera is a child of CameraRotation, so turning that node carries the camera with it.
    s->cameraRender = Part(s->cameraRotation->GetGameObject(), "Camera", {0, 0}, {1, 1})->AddComponent<Camera>();
    s->itemRoot = Part(root, "ItemRoot", {0, 0}, {1, 1})->GetTransform();
    s->iconRender = Part(s->ContentObj, "Preview", {0, 0}, {600, 600})->AddComponent<RawImage>();
    // The picture takes no touches itself, leaving drags to the pad that lies over part of it.
    s->iconRender->raycastTarget = false;
    s->rotatePad = Part(s->ContentObj, "RotatePad", {-335, 120}, {300, 200})->AddComponent<UISimpleTouchPad>();
    p.model->assetBundleLoading =
        Part(s->ContentObj, "Download", {-335, 10}, {400, 20})->AddComponent<AssetBundleLoading>();
    p.model->assetBundleLoading->GetGameObject()->SetActive(false);
    p.model->E_OfflineMode = Part(s->ContentObj, "Offline", {-335, 120}, {100, 100});
    p.model->E_OfflineMode->SetActive(false);
    Ref<GameObject> info = Part(s->ContentObj, "Info", {-500, 300}, {600, 100});
    // The name and description go straight into the panel's own fields, where ShowItem writes
    // them.
    p.nameTxt = Label(info, "Name", {0, 30});
    p.desTxt = Label(info, "Description", {0, -20});
    s->LevelLabelTxt = Label(s->ContentObj, "LevelLabel", {-600, 400});
    s->LevelValueTxt = Label(s->ContentObj, "LevelValue", {-450, 400});
    Ref<GameObject> panel = Part(s->ContentObj, "Upgrade", {500, 100}, {800, 600});
    item_screen::AddMaterialStepParts(*s, panel, s->materialName);
    s->nextLevelTxt = Label(panel, "NextLevel", {200, 260});
    s->ShowInfoToggle = Part(s->ContentObj, "ShowInfo", {-500, -400}, {60, 60})->AddComponent<Toggle>();
    s->imageHide = Part(s->ShowInfoToggle->GetGameObject(), "Image", {0, 0}, {60, 60})->AddComponent<Image>();
    // OnPress swaps these two: newSprite while the toggle is on, oldSprite while it is off.
    s->oldSprite = New<UiSprite>();
    s->newSprite = New<UiSprite>();
    // The special-info block: the stat bars the panel fills.
    s->InfoSpecialGroup = Part(s->ContentObj, "InfoSpecial", {-560, -230}, {700, 400});
    // This array and kBars are paired by index, so a bar added to one needs a name at the same
    // place in the other.
    WeaponAbility* bars[] = {&s->healthRegen, &s->health,          &s->damage,       &s->range,
                             &s->quantity,    &s->boosterQuantity, &s->rocketAmount, &s->cooldown};
    static constexpr const char* kBars[] = {"HealthRegen", "Health", "Damage", "Range",
                                            "Quantity",    "Amount", "Rocket", "Cooldown"};
    // Rows go down in steps of 45: the first bar lies at 160, the second at 115 and the eighth at
    // -155.
    for (size_t i = 0; i < std::size(bars); ++i)
      item_screen::BarRow(*bars[i], s->InfoSpecialGroup, kBars[i], 160.0f - 45.0f * static_cast<float>(i));
    s->background = Part(s->ContentObj, "InfoBackdrop", {-560, -230}, {700, 400});
    // The backdrop has the same place and size as the stat block and starts hidden, which matches
    // the toggled-off state in OnPress.
    s->background->SetActive(false);
    s->effectUpgrade = Part(s->ContentObj, "Effect", {0, 0}, {400, 400});
    // Stays hidden until Answered shows it for an accepted upgrade.
    s->effectUpgrade->SetActive(false);

    // The entity is added once the component has all its parts, and Finish is then given both.
    Ref<::E_LArsenalSupporterUpgrade> entity = root->AddComponent<::E_LArsenalSupporterUpgrade>();
    LayerTemplates::Finish(entity, {s}, true, 0, false);
    return root;
  });
}
