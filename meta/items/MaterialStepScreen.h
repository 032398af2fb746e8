#pragma once
// What the upgrade screens with materials (turret and supporter) share: the next step bought for
// gold, or for cash together with up to four kinds of materials shown as owned against needed;
// the missing amounts a refused cash step offers to buy before it is asked again; the material
// slots' tap to the arsenal's material tab, after which back returns the arsenal to the item; and
// the reload on the account's item and material changes, which may be announced on a worker.
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "meta/items/ItemScreen.h"
#include "meta/items/ItemScreenParts.h"
#include "meta/items/MaterialUpgrade.h"

class MaterialStepScreen : public VMF_UIComponent, public item_screen::ScreenState {
 public:
  // The material slots of a step.
  static constexpr size_t kSlots = 4;
  // The level captions read out of this many levels, whatever the item's row count.
  static constexpr int32_t kShownLevels = 5;

  // ---- screen parts (the template's)
  Ref<GameObject> ContentObj, maxButton, effectUpgrade;
  Ref<Text> normalUpgrade, instantUpgrade, LevelValueTxt, currentLevelTxt;
  Ref<Button> goldButton, cashButton;
  Ref<Text> goldText, oldGoldText, discountGoldText, cashText, oldCashText, discountCashText;
  // One picture per material id: picture i shows material id i + 1.
  std::vector<Ref<UiSprite>> materialSources;
  std::array<Ref<Image>, kSlots> materialIconImgs;
  std::array<Ref<Text>, kSlots> materialAmountTxts;
  std::array<Ref<GameObject>, kSlots> lockObjs;
  std::array<Ref<Button>, kSlots> materialBtns;
  Ref<Toggle> ShowInfoToggle;
  Ref<GameObject> InfoSpecialGroup;

  // ---- state
  Ref<item_screen::RS::GetAccountResponseData> AccountInfo;
  Ref<item_screen::RS::GetBackpackItemsResponseData> BackpackItemsData;
  // The next step's row; none at the last level.
  Ref<item_screen::CM::UpgradeInfo> upgradeInfo;
  // The missing materials of the next step, as the last price refresh counted them.
  Map<int32_t, int32_t> materialNeed = NewMap<int32_t, int32_t>();
  // A material slot was tapped: back returns the arsenal to the item.
  bool showArsenal = false;

 protected:
  // "Lv" and the level out of kShownLevels, as the level captions show it.
  static Str LevelOutOfShown(int32_t level);
  // Reads the account and the backpack the data manager holds, through the incoming set `in`.
  template <class In>
  void ReadAccount(In& in);
  // The captions of the step buttons.
  void ShowCaptions();
  // The slots of the next step's material entries (`names` their name labels), and the missing
  // amounts. A step without entries leaves the slots as they were; a slot past the entries has
  // its count emptied, and its lock cover shown when `lockUnused`.
  void ShowMaterials(const std::array<Ref<Text>, kSlots>& names, bool lockUnused);
  // The last level: nothing to buy, every slot locked and empty.
  void ShowLastLevel();
  // The step buttons for these prices: each shown with its price when it has one (cash not for a
  // gold-only step), its click the screen's `Gold` or `Cash` operation.
  template <auto Gold, auto Cash, class Screen>
  void ShowButtons(Screen& screen, int32_t gold, int32_t oldGold, int32_t cash, int32_t oldCash);
  // A cash step refused for lack of materials: the dialog listing what is missing and for sale,
  // whose confirmation runs the screen's `Buy`; the notice of too few materials when none is.
  template <auto Buy, class Screen, class Out>
  void OfferMaterials(Screen& screen, Out& out);
  // Buys `materialNeed` through `in` as the screen's call "BuyMaterialUpgrade".
  template <class Screen, class In>
  void BuyMaterials(Screen& screen, const Ref<In>& in);
  // A material slot's tap, and back afterwards.
  template <class Out>
  void TapMaterial(Out& out);
  template <class Out>
  void Back(Out& out, int32_t itemId, ArsenalTab itemTab);
  // The reload asked for by the account's change events, taken once on the main loop.
  bool TakeReload();
  void AskReload() { reloadPending_ = true; }
  // The covering layers named in `names`: counted, the content hidden while there is one.
  template <size_t N>
  void CoverCreated(const Ref<E_VMF_UI_Layer>& layer, const char* const (&names)[N]);
  template <size_t N>
  void CoverDestroyed(const Ref<E_VMF_UI_Layer>& layer, const char* const (&names)[N]);
  void ReCreated(const Ref<E_VMF_UI_Layer>& layer);

 private:
  std::atomic<bool> reloadPending_{false};
};

template <class In>
void MaterialStepScreen::ReadAccount(In& in) {
  auto a = in.GetAccount ? in.GetAccount->Call() : nullptr;
  if (a && a->Data) AccountInfo = a->Data;
  auto b = in.GetBackpackItems ? in.GetBackpackItems->Call() : nullptr;
  if (b && b->Data) BackpackItemsData = b->Data;
}

template <auto Gold, auto Cash, class Screen>
void MaterialStepScreen::ShowButtons(Screen& screen, int32_t gold, int32_t oldGold, int32_t cash, int32_t oldCash) {
  Ref<Screen> self = screen.template GetComponent<Screen>();
  item_screen::SetActive(goldButton, gold != 0);
  if (gold != 0) {
    item_screen::ShowPrice(goldText, oldGoldText, discountGoldText, gold, oldGold);
    item_screen::SetButton<Gold>(goldButton, self);
  }
  item_screen::SetActive(cashButton, cash != 0 && !(upgradeInfo && upgradeInfo->GoldOnly));
  if (cash != 0) {
    item_screen::ShowPrice(cashText, oldCashText, discountCashText, cash, oldCash);
    item_screen::SetButton<Cash>(cashButton, self);
  }
}

template <auto Buy, class Screen, class Out>
void MaterialStepScreen::OfferMaterials(Screen& screen, Out& out) {
  using VelmorFW::EventDriven::Bind;
  // Only what the shop sells can be offered; with nothing of it, the notice says why the step
  // was refused instead of a purchase the server would refuse.
  const int32_t level = AccountInfo && AccountInfo->AccountInfo ? AccountInfo->AccountInfo->Level : 0;
  materialNeed = MaterialUpgrade::ForSale(materialNeed, level);
  if (materialNeed->Count() == 0) return item_screen::ShowNoMaterialForSale(out);
  out.ShowPopupConfirmWithActionValue->Publish(PopupConfirmEnum::MoreMaterial,
                                               Action(Bind<Buy>(screen.template GetComponent<Screen>())),
                                               ObjectValue(materialNeed));
}

template <class Screen, class In>
void MaterialStepScreen::BuyMaterials(Screen& screen, const Ref<In>& in) {
  namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
  using R = item_screen::RS::BuyMaterialUpgradeResponseData;
  if (!Claim("BuyMaterialUpgrade")) return;
  auto request = New<RQ::BuyMaterialUpgradeRequestData>();
  request->Materials = materialNeed;
  CallFor<Screen, R>(
      screen, "BuyMaterialUpgrade",
      [in, request]() -> item_screen::Answer<R> {
        return in->BuyMaterialUpgrade ? in->BuyMaterialUpgrade->Call(request) : nullptr;
      },
      [](Screen& s, const item_screen::Answer<R>& a) {
        if (a) s.Answered("BuyMaterialUpgrade", a->ReturnCode);
      });
}

template <class Out>
void MaterialStepScreen::TapMaterial(Out& out) {
  showArsenal = true;
  out.ShowArsenalWithTab->Publish(1, ArsenalTab::Material);
}

template <class Out>
void MaterialStepScreen::Back(Out& out, int32_t itemId, ArsenalTab itemTab) {
  if (showArsenal) out.ShowArsenalWithTab->Publish(itemId, itemTab);
  out.HideThis->Publish();
}

template <size_t N>
void MaterialStepScreen::CoverCreated(const Ref<E_VMF_UI_Layer>& layer, const char* const (&names)[N]) {
  if (!item_screen::NamedIn(layer, names)) return;
  ++layerStack;
  item_screen::SetActive(ContentObj, false);
}

template <size_t N>
void MaterialStepScreen::CoverDestroyed(const Ref<E_VMF_UI_Layer>& layer, const char* const (&names)[N]) {
  if (!item_screen::NamedIn(layer, names)) return;
  if (layerStack > 0) --layerStack;
  if (layerStack == 0) item_screen::SetActive(ContentObj, true);
}

namespace item_screen {
// The template parts of a material step screen under `panel`: the step buttons with their
// captions and prices, the last-level sign, the current level and the four material slots
// (`names` their name labels).
void AddMaterialStepParts(MaterialStepScreen& s, const Ref<GameObject>& panel,
                          std::array<Ref<Text>, MaterialStepScreen::kSlots>& names);
}  // namespace item_screen
