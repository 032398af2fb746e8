/*
 * Shows one turret with its level, prices and materials, and sends its upgrades and purchases.
 * SetTurret rebuilds the view from the turret's configuration and the held record; account changes
 * and accepted answers ask for a reload, which OnComponentUpdate carries out by setting the same
 * turret again. A request claims its operation name, shows the loading notice and is sent, and its
 * answer comes back through CallEnded and Answered under that name. The model takes its own path:
 * the package wait reports 1, a pending flag is raised, and the model is placed once it exists. To
 * show another player's turret, SetTurretInfo has to run before SetTurret.
 */
#include "meta/items/ArsenalTurretUpgrade.h"

#include <exception>
#include <string>
#include <utility>

#include "config/helper/ConfigDataHelper.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "framework/MainLoopClock.h"
#include "framework/VMF_Helper.h"
#include "meta/items/ArsenalTurret.h"
#include "meta/items/ItemScreenParts.h"
#include "meta/preview/OwnedCall.h"
#include "services/RequestResponeHandler.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/AssetBundleCheck.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/PopupContent.h"

using VelmorFW::EventDriven::Bind;
namespace CM = item_screen::CM;
namespace RS = item_screen::RS;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
namespace CE = ::Korvane::ConfigData::Enums;
using ReturnCode = ::Korvane::API::SharedData::Enums::ReturnCode;
using item_screen::Answer;
using item_screen::SetActive;

namespace {

// The smallest gap between two accepted taps. Storing minus this value as the last tap puts that
// tap at least one full gap before any clock reading from zero up, which is how a follow-up
// request gets past the guard.
constexpr float kTapGuard = 0.5f;
// Creation and destruction of layers are matched against this same list, so a layer counted when
// it opens is counted again when it closes. Splitting the list in two would upset that balance.
constexpr const char* kCoveringLayers[] = {
    "E_LArsenal",     "E_LArsenalAccessory", "E_LArsenalWeapon", "E_LArsenalSupporterUpgrade",
    "E_LLeaderBoard", "E_LMailBox",          "E_LProfile",       "E_LQuest",
    "E_LShopCash",    "E_LSetting",          "E_LBattle",        "E_LFriend",
    "E_LUIChat",      "E_LSlotMachine",      "E_LLobby"};

// The success effect's deadline is both set and tested with this clock; a time from the server
// clock must not be mixed into it.
float Now() { return MainLoopClock::CurrentTime.load(); }

template <auto M>
void SetButton(const Ref<Button>& button, const Ref<C_LArsenalTurretUpgrade>& screen) {
  item_screen::SetButton<M>(button, screen);
}

void SetText(const Ref<Text>& label, const Str& text) {
  if (label) label->SetText(text);
}

// The operation name is what Answered branches on, so it has to be the same text that was given to
// Claim before sending.
template <class R, class Work>
void Send(C_LArsenalTurretUpgrade& screen, const std::string& operation, Work work) {
  CallAnswered<C_LArsenalTurretUpgrade, R>(screen, operation, std::move(work));
}

// A missing turret and a turret without upgrade rows both count as zero rows.
int32_t RowCount(const Ref<CM::Turret>& turret) {
  return turret && turret->UpgradeInfos ? static_cast<int32_t>(turret->UpgradeInfos->size()) : 0;
}

}  // namespace

// ---- life cycle --------------------------------------------------------------------------------

void C_LArsenalTurretUpgrade::SocketLink() {
  // Each registration made here has its counterpart in SocketUnlink; a message added to one
  // belongs in the other too.
  auto& o = *SocketO;
  o.SetTurretInfo->Register({}, Bind<&C_LArsenalTurretUpgrade::SetTurretInfo>(this));
  o.SetTurret->Register({}, Bind<&C_LArsenalTurretUpgrade::SetTurret>(this));
  o.SetTurretId->Register({}, Bind<&C_LArsenalTurretUpgrade::SetTurretId>(this));
  o.OnTurretChanged->Register(Bind<&C_LArsenalTurretUpgrade::OnTurretChange>(this));
  o.OnMaterialChanged->Register(Bind<&C_LArsenalTurretUpgrade::OnMaterialChanged>(this));
  item_screen::LinkLayers(o, this);
  o.OnBack->Register(Bind<&C_LArsenalTurretUpgrade::OnBack>(this));
}

void C_LArsenalTurretUpgrade::SocketUnlink() {
  auto& o = *SocketO;
  // SetTurret stands for the whole set: when it is null, none of the other messages is touched.
  if (!o.SetTurret) return;
  o.SetTurretInfo->UnRegister();
  o.SetTurret->UnRegister();
  o.SetTurretId->UnRegister();
  o.OnTurretChanged->UnRegister();
  o.OnMaterialChanged->UnRegister();
  item_screen::UnlinkLayers(o);
  o.OnBack->UnRegister();
}

void C_LArsenalTurretUpgrade::OnComponentCreate() {
  // The drag listener is bound to this reference, and OnComponentDestroy builds an equal binding
  // from GetComponent to take it off again.
  Ref<C_LArsenalTurretUpgrade> self = GetComponent<C_LArsenalTurretUpgrade>();
  InitRenderTexture("ArsenalTurretUpgrade");
  PanelEvents(true);
  if (rotatePad) rotatePad->OnFingerDrag->AddListener(Bind<&C_LArsenalTurretUpgrade::TpdRotateCharacterListener>(self));
  for (const Ref<Button>& b : materialBtns) SetButton<&C_LArsenalTurretUpgrade::HandleMaterialBtnsClicked>(b, self);
  if (ShowInfoToggle)
    ShowInfoToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LArsenalTurretUpgrade::OnInfoToggled>(self));
}

void C_LArsenalTurretUpgrade::OnComponentDestroy() {
  ReleaseRenderTexture();
  PanelEvents(false);
  // Wait and Stop recognise the callback by its method and component, so this has to be the same
  // pair that ShowModel passed.
  packageWait_.Stop(Bind<&C_LArsenalTurretUpgrade::DownloadProgress>(GetComponent<C_LArsenalTurretUpgrade>()));
  arsenalTurretInfo->model->Release();
  if (rotatePad)
    rotatePad->OnFingerDrag->RemoveListener(
        Bind<&C_LArsenalTurretUpgrade::TpdRotateCharacterListener>(GetComponent<C_LArsenalTurretUpgrade>()));
  for (const Ref<Button>& b : materialBtns)
    if (b) b->onClick.RemoveAllListeners();
  SocketI->Dispose();
  SocketO->Dispose();
}

// Sets or clears the panel's handlers for this screen. They hold the bare screen pointer, so
// OnComponentDestroy clears them before the component goes.
void C_LArsenalTurretUpgrade::PanelEvents(bool add) {
  ArsenalTurretInfo& p = *arsenalTurretInfo;
  if (!add) {
    p.OnPurchase = p.OnUpgrade = nullptr;
    p.OnLock = nullptr;
    return;
  }
  p.OnPurchase = Bind<&C_LArsenalTurretUpgrade::OnPurchase>(this);
  p.OnLock = Bind<&C_LArsenalTurretUpgrade::OnLock>(this);
  p.OnUpgrade = Bind<&C_LArsenalTurretUpgrade::OnUpgrade>(this);
}

void C_LArsenalTurretUpgrade::OnComponentUpdate() {
  SetUpPendingModel();
  TurnPreview();
  // The reload goes by id, so the turret's configuration is looked up afresh together with the
  // account.
  if (TakeReload() && itemInSD) SetTurretId(itemInSD->Id);
  // A negative deadline means no effect is showing. An effect started at 10.0 is hidden on the
  // first update at or after 12.0, and a further success before then moves the deadline on.
  if (effectEndsAt_ >= 0 && Now() >= effectEndsAt_) {
    effectEndsAt_ = -1;
    SetActive(effectUpgrade, false);
  }
}

// ---- the turret shown --------------------------------------------------------------------------

void C_LArsenalTurretUpgrade::SetTurretInfo(Ref<CM::TurretInfo> info) {
  if (!info) return;
  // The flag makes SetTurret keep this record instead of looking one up in the account. Nothing is
  // drawn here, so SetTurret must follow.
  isOtherProfileView = true;
  itemInDB = std::move(info);
}

// When the lookup yields no turret, SetTurret returns at once and the view stays as it was.
void C_LArsenalTurretUpgrade::SetTurretId(int32_t id) { SetTurret(ConfigDataHelper::GetTurretById(id)); }

void C_LArsenalTurretUpgrade::SetTurret(Turret turret) {
  if (!turret || IsDestroyed()) return;
  itemInSD = std::move(turret);
  // The account is read before HeldTurret searches it, so a reload after a purchase finds the new
  // record.
  ReadAccount(*SocketI);
  if (!isOtherProfileView) itemInDB = HeldTurret(AccountInfo, itemInSD->Id);
  currentRecord = TurretCellOf(itemInSD->Id, itemInDB);
  // Goes before the panel's Show, because it hands the panel the bars that Show then fills.
  InitUpgrade();
  arsenalTurretInfo->Show(currentRecord, itemInSD, isOtherProfileView, true);
  if (currentRecord->IsPurchase) ShowUpgradeNow();
  ShowModel();
}

void C_LArsenalTurretUpgrade::ShowModel() {
  InfoModel& m = *arsenalTurretInfo->model;
  // A reload of the same turret keeps its model, so an upgrade does not make the preview flicker
  // through a rebuild. Another id, or no model yet, leads to a new one.
  if (m.currentId != itemInSD->Id || !m.itemClone) {
    if (m.itemClone) AssetsManager::DestroyGameObject(std::exchange(m.itemClone, {}));
    // Both fields point into the model just destroyed and must not survive it.
    temp = nullptr;
    currentAPath = nullptr;
    arsenalTurretInfo->InitTurretBundle(itemInSD->Id, itemRoot);
  }
  // The callback may come within this call when the package is already on the device, so the model
  // is asked for first.
  packageWait_.Wait(itemInSD->Id,
                    Bind<&C_LArsenalTurretUpgrade::DownloadProgress>(GetComponent<C_LArsenalTurretUpgrade>()));
}

void C_LArsenalTurretUpgrade::DownloadProgress(float value) {
  // Values below 1 are progress on the way; exactly 1 reports the finished package.
  if (value != 1.0f || IsDestroyed()) return;
  modelPending_ = true;
  SetUpPendingModel();
}

// The model may come a frame after its package.
void C_LArsenalTurretUpgrade::SetUpPendingModel() {
  Ref<GameObject> model = arsenalTurretInfo->GetItemClone();
  if (!modelPending_ || !model) return;
  // Dropped before the parts are placed, so one package notice leads to one placement. Until a
  // model exists the flag stays up and OnComponentUpdate tries again.
  modelPending_ = false;
  temp = model->GetTransform();
  currentAPath = model->GetComponent<C_TPSAccessoryPath>();
  arsenalTurretInfo->SetUpModelAccessory(itemRoot);
}

void C_LArsenalTurretUpgrade::CheckAssetBundle(int32_t id, bool status) {
  if (ConfigDataHelper::NoInternet()) return;
  // Turret 7, for example, asks for the package "fp_turret7".
  const Str name("fp_turret" + std::to_string(id));
  List<Ref<MetaFileInfo>> files = SocketI->GetFileInfos ? SocketI->GetFileInfos->Call() : nullptr;
  if (AssetBundleCheck::IsReady(name, files, false)) return;
  SocketO->ShowDownloadAssetBundleStatus->Publish(name, status, Action());
}

void C_LArsenalTurretUpgrade::InitUpgrade() {
  const bool owned = currentRecord && currentRecord->IsPurchase;
  // The upgrade group and the buy group exclude each other: exactly one is shown, depending on
  // whether the turret is held.
  SetActive(PopupUpgradeObj, owned);
  SetActive(InfoGroupObj, !owned);
  SetActive(LevelValueTxt, owned);
  if (owned) SetText(LevelValueTxt, LevelOutOfShown(currentRecord->TurretLevel));
  // The picture stands aside for the upgrade panel of an owned turret.
  if (iconRender) {
    const Ref<Transform>& picture = iconRender->GetTransform();
    // At scale 0.8 the template's 600-unit picture measures 480, the size of the rotate pad, and
    // -335 is the pad's own x. Changing one of them calls for changing the other, or drags will
    // miss the picture.
    picture->SetLocalPosition(owned ? Vector3{-335, 0, 0} : Vector3{});
    picture->SetLocalScale(owned ? Vector3{0.8f, 0.8f, 0.8f} : Vector3::One());
  }
  if (!owned) return;
  // The panel holds the bars as values of its own, so the screen's are copied over before the
  // panel fills them.
  arsenalTurretInfo->reduce = reduce;
  arsenalTurretInfo->health = health;
}

void C_LArsenalTurretUpgrade::ShowUpgradeNow() {
  if (isOtherProfileView) return;
  arsenalTurretInfo->ShowItemNext();
  if (!itemInSD || !currentRecord || !currentRecord->IsPurchase) return;
  const TimedLevelUpgrade step =
      TimedLevelUpgrade::ForTurret(itemInSD, currentRecord->TurretLevel, currentRecord->UpgradeTime);
  upgradeInfo = step.NextStep();
  // Starts empty for each step shown, so the needs of an earlier level cannot remain.
  materialNeed = NewMap<int32_t, int32_t>();
  // With no further step all four prices stay 0 and go to ShowButtons that way.
  int32_t gold = 0, oldGold = 0, cash = 0, oldCash = 0;
  if (upgradeInfo) {
    gold = step.NextGold();
    oldGold = upgradeInfo->OldGoldPrice;
    cash = step.NextCash();
    oldCash = upgradeInfo->OldCashPrice;
    ShowCaptions();
    ShowMaterials(materialNameTxts, false);
    SetActive(maxButton, false);
    SetText(currentLevelTxt, Str(std::to_string(currentRecord->TurretLevel)));
  } else {
    ShowLastLevel();
    for (const Ref<GameObject>& arrow : IconGreenArrow) SetActive(arrow, false);
  }
  ShowButtons<&C_LArsenalTurretUpgrade::UpgradeWithGold, &C_LArsenalTurretUpgrade::UpgradeWithCash>(
      *this, gold, oldGold, cash, oldCash);
}

// ---- upgrades and purchases --------------------------------------------------------------------

void C_LArsenalTurretUpgrade::UpgradeWithGold() {
  if (itemInSD) HandleUpgradeTurretLevel(itemInSD->Id, false);
}

// Like the gold button, this goes straight to the request; the success-rate test applies to taps
// that come from the panel.
void C_LArsenalTurretUpgrade::UpgradeWithCash() {
  if (itemInSD) HandleUpgradeTurretLevel(itemInSD->Id, true);
}

void C_LArsenalTurretUpgrade::OnUpgrade(int32_t id, bool byCash) {
  // Gold steps and cash steps at a full success rate are sent directly. Any other cash step opens
  // the popup, and nothing is sent from here.
  if (!byCash || IsMaxRate()) return HandleUpgradeTurretLevel(id, byCash);
  SocketO->ShowPopupUpgrade->Publish(id, CE::AccessoryType::Undefined, CollectItemType::Turret);
}

bool C_LArsenalTurretUpgrade::IsMaxRate() const {
  // Without a held record no rate is known, which counts as not certain.
  if (!itemInDB) return false;
  int32_t base = 0;
  try {
    // The base belongs to the level after the held one and is added to the record's own rate, in
    // percent: 70 and 30 give 1.0 and pass, while 70 and 29 give 0.99 and do not. If the lookup
    // throws, the base counts as 0.
    base = ConfigDataHelper::GetUpgradeBase(itemInDB->Level + 1, RowCount(itemInSD));
  } catch (const std::exception&) {
    base = 0;
  }
  return (static_cast<float>(base) + itemInDB->Rate) / 100.0f >= 1.0f;
}

void C_LArsenalTurretUpgrade::HandleUpgradeTurretLevel(int32_t id, bool byCash) {
  if (VMF_Helper::CheckTimeClicked(HandleUpgradeTurretLevelTimeClick, kTapGuard)) return;
  // Claimed after the tap guard: a claim lasts until the call ends, so claiming for a tap that is
  // then dropped would block later ones.
  if (!Claim("UpgradeTurretLevel")) return;
  SocketO->ShowLoading->Publish();
  auto request = New<RQ::UpgradeTurretRequestData>(id, byCash);
  Send<RS::UpgradeTurretLevelResponseData>(*this, "UpgradeTurretLevel",
                                           PortCall<&SocketI_LArsenalTurret::UpgradeTurretLevel>(SocketI, request));
}

void C_LArsenalTurretUpgrade::HandlePurchaseTurret(int32_t id, bool byCash) {
  // Being offline stops a purchase just when the model is also absent from the device; with the
  // model present the request is still sent.
  if (ConfigDataHelper::NoInternet() && !AssetsManager::HaveFmTurret(id)) {
    SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  // There is no tap guard on purchases; the claim alone keeps out a second one while the first is
  // running.
  if (!Claim("BuyTurret")) return;
  SocketO->ShowLoading->Publish();
  Send<RS::BuyTurretResponseData>(*this, "BuyTurret",
                                  PortCall<&SocketI_LArsenalTurret::BuyTurret>(SocketI, id, byCash));
}

void C_LArsenalTurretUpgrade::OnLock(int32_t) { SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::ItemLocked); }

void C_LArsenalTurretUpgrade::OnPress() {
  if (!ShowInfoToggle) return;
  // The frame is switched on by any press of the toggle, while the group follows the toggle's
  // state.
  SetActive(BoderToggle, true);
  SetActive(InfoSpecialGroup, ShowInfoToggle->IsOn());
}

void C_LArsenalTurretUpgrade::ShowEffect() {
  SetActive(effectUpgrade, true);
  effectEndsAt_ = Now() + kEffectSeconds;
}

// ---- answers -----------------------------------------------------------------------------------

void C_LArsenalTurretUpgrade::CallEnded(const std::string& operation) { EndCall(operation, SocketO); }

void C_LArsenalTurretUpgrade::Answered(const std::string& operation, ReturnCode code) {
  // Tested before the general refusal, because a shortage of materials for an upgrade leads to an
  // offer and not to a refusal notice.
  if (operation == "UpgradeTurretLevel" && code == ReturnCode::NotEnoughMaterial)
    return OfferMaterials<&C_LArsenalTurretUpgrade::HandlePurchaseMaterialUpgrade>(*this, *SocketO);
  if (code != ReturnCode::OK) return item_screen::ShowRefusal(*SocketO, code);
  // Every accepted action is shown from the account the data manager has updated.
  refreshPending_ = true;
  if (operation == "UpgradeTurretLevel") {
    ShowEffect();
  } else if (operation == "BuyMaterialUpgrade") {
    // The bought materials let the refused cash step through; the tap guard measures taps, not
    // this follow-up, which a quick OK on the materials dialog brings within it.
    HandleUpgradeTurretLevelTimeClick = -kTapGuard;
    // The repeated request is the cash one, since the gold step asks for no materials.
    if (itemInSD) HandleUpgradeTurretLevel(itemInSD->Id, true);
  } else if (operation == "BuyTurret" && itemInSD) {
    SocketO->ShowPopBuyTurret->Publish(itemInSD, Str(""), Action());
    CheckAssetBundle(itemInSD->Id, false);
  }
}

// ---- layers and back ---------------------------------------------------------------------------

void C_LArsenalTurretUpgrade::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) { CoverCreated(layer, kCoveringLayers); }

void C_LArsenalTurretUpgrade::OnLayerDestroy(Ref<E_VMF_UI_Layer> layer) { CoverDestroyed(layer, kCoveringLayers); }

// With no turret set, id 0 is passed on.
void C_LArsenalTurretUpgrade::OnBack() { Back(*SocketO, itemInSD ? itemInSD->Id : 0, ArsenalTab::Turret); }

// ---- template ----------------------------------------------------------------------------------

void E_LArsenalTurretUpgrade::RegisterTemplate() {
  using item_screen::Label;
  using item_screen::Part;
  const std::string path = LayerTemplates::PathOf("E_LArsenalTurretUpgrade");
  // A second registration returns here and leaves the first template in place.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LArsenalTurretUpgrade");
    Ref<::C_LArsenalTurretUpgrade> s = root->AddComponent<::C_LArsenalTurretUpgrade>();
    ArsenalTurretInfo& p = *s->arsenalTurretInfo;
    s->ContentObj = item_screen::Content(root);
    // The preview: the model under its root, drawn by the camera into the picture the pad turns.
    s->cameraRotation = Part(root, "CameraRotation", {0, 0}, {1, 1})->GetTransform();
    // The camera is a child of the pivot, so turning the pivot swings the camera round the model.
    s->cameraRender = Part(s->cameraRotation->GetGameObject(), "Camera", {0, 0}, {1, 1})->AddComponent<Camera>();
    s->itemRoot = Part(root, "ItemRoot", {0, 0}, {1, 1})->GetTransform();
    s->iconRender = Part(s->ContentObj, "Preview", {0, 0}, {600, 600})->AddComponent<RawImage>();
    // The picture takes no touches, so they are left to the rotate pad.
    s->iconRender->raycastTarget = false;
    s->rotatePad = Part(s->ContentObj, "RotatePad", {-335, 0}, {480, 480})->AddComponent<UISimpleTouchPad>();
    p.model->assetBundleLoading =
        Part(s->ContentObj, "Download", {-335, -260}, {400, 20})->AddComponent<AssetBundleLoading>();
    p.model->assetBundleLoading->GetGameObject()->SetActive(false);
    p.model->E_OfflineMode = Part(s->ContentObj, "Offline", {-335, 0}, {100, 100});
    p.model->E_OfflineMode->SetActive(false);
    s->LevelValueTxt = Label(s->ContentObj, "LevelValue", {-500, 400});
    // The panel's name and the screen's bars it fills.
    Ref<GameObject> info = Part(s->ContentObj, "Info", {-500, 300}, {600, 150});
    p.nameTxt = Label(info, "Name", {0, 60});
    item_screen::BarRow(s->reduce, info, "Reduce", 10);
    item_screen::BarRow(s->health, info, "Health", -45);
    p.reduce = s->reduce;
    p.health = s->health;

    // A turret not owned: the panel's buy layout.
    s->InfoGroupObj = Part(s->ContentObj, "InfoGroup", {500, -300}, {800, 200});
    p.byGroup = Part(s->InfoGroupObj, "BuyGroup", {0, 0}, {800, 200});
    s->PopupUpgradeObj = Part(s->ContentObj, "Upgrade", {500, 100}, {800, 600});
    // An owned turret: the panel's own step buttons (a cash step there asks the success rate first)
    // over the material slots; its upgrade-all is not this screen's.
    p.upgradeGroup = Part(s->PopupUpgradeObj, "PanelSteps", {0, 200}, {800, 80});
    p.upgradeAllGroup = Part(s->PopupUpgradeObj, "PanelUpgradeAll", {0, 200}, {800, 80});
    p.upgradeAllGroup->SetActive(false);
    item_screen::SlotParts(s->InfoGroupObj, p.byGroup, p.upgradeGroup, p.upgradeAllGroup, p.buttonGroup, p.buttons,
                           p.buttonText, ArsenalTurretInfo::kUpgradeAllText);
    item_screen::AddMaterialStepParts(*s, s->PopupUpgradeObj, s->materialNameTxts);
    // Two arrows, at x -50 and 50; ShowUpgradeNow hides them at the last level.
    for (size_t i = 0; i < s->IconGreenArrow.size(); ++i)
      s->IconGreenArrow[i] = Part(s->PopupUpgradeObj, "GreenArrow", {i == 0 ? -50.0f : 50.0f, 260}, {30, 30});
    s->ShowInfoToggle = Part(s->ContentObj, "ShowInfo", {-500, -400}, {60, 60})->AddComponent<Toggle>();
    s->BoderToggle = Part(s->ShowInfoToggle->GetGameObject(), "Border", {0, 0}, {70, 70});
    s->BoderToggle->SetActive(false);
    s->InfoSpecialGroup = Part(s->ContentObj, "InfoSpecial", {-500, -200}, {400, 300});
    s->InfoSpecialGroup->SetActive(false);
    s->effectUpgrade = Part(s->ContentObj, "Effect", {0, 0}, {400, 400});
    s->effectUpgrade->SetActive(false);

    Ref<::E_LArsenalTurretUpgrade> entity = root->AddComponent<::E_LArsenalTurretUpgrade>();
    LayerTemplates::Finish(entity, {s}, true, 0, false);
    return root;
  });
}
