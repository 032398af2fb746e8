/*
 * Sells rounds for one weapon in a popup of up to three rows, one per kind of ammunition.
 * SetWeapon finds the player's owned record, gives each row its kind and its two purchase actions,
 * then writes the owned counts. A row holds a single amount that SetAmount bounds, and ShowUp
 * redraws the field and both prices from it after a change. A purchase reads that amount from the
 * row, and its success is announced before the counts are read again. The last part builds the
 * popup's template in code and describes its route to the router.
 */
#include "meta/shop/BuyAmmo.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "config/gen/api.h"
#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/AmmoPrice.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "meta/items/ArsenalWeapon.h"
#include "meta/items/WeaponParts.h"
#include "meta/preview/Render3D.h"
#include "meta/shop/ArsenalWidgets.h"
#include "services/download/AssetsManager.h"
#include "ui/router/MenuRoutes.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/Pictures.h"
#include "ui/shell/ScreenSets.h"
#include "ui/shell/ServerCall.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

// These four names are the parameters of the include below them: the message set, the file of its
// rows, the base set and the base's registry. The block after it does the same for the second
// socket, through which the popup publishes and takes its operations.
#define SHOREHOLD_UI_SET SocketI_LPopupBuyAmmo
#define SHOREHOLD_UI_ROWS "meta/shop/SocketI_LPopupBuyAmmoRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_LPopupBuyAmmo
#define SHOREHOLD_UI_ROWS "meta/shop/SocketO_LPopupBuyAmmoRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
namespace CM = buy_ammo::CM;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
using ::Korvane::ConfigData::Enums::AmmoType;

// ---- one row -------------------------------------------------------------------------------------

void BuyAmmoInfo::SetAmount(int64_t value) {
  // The floor is one pack, so an amount cannot drop to zero or below. The value arrives as 64 bits
  // so that a sum or a typed number too big for the field is bounded here before it is narrowed to
  // 32.
  if (value < minAmount) value = minAmount;
  if (value >= 1000000) value = buy_ammo::kMaxAmount;
  amount_ = static_cast<int32_t>(value);
}

void BuyAmmoInfo::Start() {
  if (myToggle)
    myToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&BuyAmmoInfo::HandleToggleChange>(SelfRef(this)));
}

void BuyAmmoInfo::OnDestroy() {
  if (myToggle)
    myToggle->onValueChanged.RemoveListener(UiCall<bool>::Bind<&BuyAmmoInfo::HandleToggleChange>(SelfRef(this)));
}

// Fills the row for one kind, or hides it when the kind is null or has no purchase data;
// UpdateInfo passes null on purpose to hide a spare row. The actions are stored because ShowUp
// hands them to the price buttons again on each redraw.
void BuyAmmoInfo::SetInfo(UiCall<> goldAction, UiCall<> cashAction, Ref<CM::Ammo> shown, const Ref<CM::WeaponInfo>&,
                          int32_t weaponId) {
  ammo = std::move(shown);
  ammoGoldAction = std::move(goldAction);
  ammoCashAction = std::move(cashAction);
  GetGameObject()->SetActive(ammo && ammo->BuyInfo);
  if (!ammo || !ammo->BuyInfo) return;
  const CM::BuyInfo& buy = *ammo->BuyInfo;
  if (nameTxt) nameTxt->SetText(ammo->Name);
  scaleValue = ammo->ScaleValue != 0 ? ammo->ScaleValue : 10;
  // A pack size of 0 sells one round at a time, as the booster popup sells its items.
  minAmount = std::max(buy.Amount, 1);
  // The pack size is set before this call because SetAmount takes it as the floor; the row opens
  // on exactly one pack.
  SetAmount(minAmount);
  ShowUp();
  // A pack of 30 with a scale of 10 gives captions of -300 and +300. The product is taken in 64
  // bits, so a large pack cannot overflow it.
  const std::string big = std::to_string(int64_t{minAmount} * scaleValue);
  if (subValueText) subValueText->SetText(Str("-" + big));
  if (addValueText) addValueText->SetText(Str("+" + big));
  if (iconImg) {
    iconImg->SetEnabled(true);
    if (Ref<AssetsManager> assets = AssetsManager::Instance())
      iconImg->sprite = PictureOf(assets->GetSpriteAmmoById(weaponId, static_cast<int32_t>(ammo->AmmoType)));
  }
  if (render3D) render3D->InitAmmoFromPool(weaponId, ammo);
  // Setting the toggle's state from code may raise no event, so the step buttons are connected
  // here from its present state instead of waiting for a press.
  if (myToggle) HandleToggleChange(myToggle->IsOn());
}

void BuyAmmoInfo::ShowUp() {
  if (!ammo || !ammo->BuyInfo) return;
  const CM::BuyInfo& buy = *ammo->BuyInfo;
  // Written without a notification, so redrawing the field does not count as a change made by the
  // player.
  if (inputField) inputField->SetTextWithoutNotify(Str(std::to_string(amount_)));
  // A price beyond what a button shows is held at the largest it can show.
  auto price = [this, &buy](int32_t each) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(ammo_price::Price(amount_, buy.Amount, each), INT32_MIN, INT32_MAX));
  };
  // The present price and the one before the sale are both worked out for the whole amount, so
  // they stay comparable as it changes. The gold button is given level 0; the cash button carries
  // the unlock level.
  if (ammoGoldButton) ammoGoldButton->SetButton(ammoGoldAction, price(buy.GoldPrice), price(buy.OldGoldPrice), 0);
  if (ammoCashButton)
    ammoCashButton->SetButton(ammoCashAction, price(buy.CashPrice), price(buy.OldCashPrice), buy.LevelUnlock);
  // Only the currencies the rounds are sold in are offered, each caption with its button.
  const bool gold = ConfigDataHelper::IsSoldFor(buy.GoldPrice), cash = ConfigDataHelper::IsSoldFor(buy.CashPrice);
  if (ammoGoldButton) ammoGoldButton->SetButton(gold);
  if (ammoCashButton) ammoCashButton->SetButton(cash);
  if (goldCaptionTxt) goldCaptionTxt->GetGameObject()->SetActive(gold);
  if (cashCaptionTxt) cashCaptionTxt->GetGameObject()->SetActive(cash);
}

void BuyAmmoInfo::Step(int64_t delta) {
  // Rebinding returns the animator to its starting state, so quick presses each begin the effect
  // anew.
  if (Ef_Lighting) Ef_Lighting->Rebind();
  // The sum is made in 64 bits and then bounded: from 60 rounds with a pack of 30, a step of -300
  // gives -240, which SetAmount raises to 30.
  SetAmount(int64_t{amount_} + delta);
  ShowUp();
}

// Turns what the player typed into an amount the row can sell. Text that is not a whole number
// falls back to one pack, a number too large for 64 bits goes to the maximum, and the closing
// ShowUp replaces the typed text with the amount really held.
void BuyAmmoInfo::OnAmountTyped(const Str& text) {
  std::string s = text.ValueOr("");
  // Blanks are trimmed by hand because from_chars does not skip them. Text made of blanks alone
  // becomes empty here and is caught by the test below.
  s.erase(0, s.find_first_not_of(" \t"));
  s.erase(s.find_last_not_of(" \t") + 1);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end pointer has to reach the last character, so 12a is refused instead of read as 12. A
  // number below the 64-bit range is sent to the minimum here, before the branch that treats out
  // of range as too large.
  if (s.empty() || end != s.data() + s.size() || (ec == std::errc::result_out_of_range && s[0] == '-')) {
    SetAmount(minAmount);
  } else if (ec == std::errc::result_out_of_range) {
    SetAmount(buy_ammo::kMaxAmount);
  } else {
    // Rounded up to whole packs.
    if (value % minAmount != 0) value += minAmount - value % minAmount;
    // With a pack of 30, a typed 100 leaves 10 over, so 20 is added and 120 is set, while 90 stays
    // 90. A typed -5 comes out as 30.
    SetAmount(value);
  }
  ShowUp();
}

// Connects or disconnects the step buttons. The old listeners go first in both cases, because
// SetInfo calls this again for each weapon shown and a button left with two listeners would step
// twice per press.
void BuyAmmoInfo::HandleToggleChange(bool isOn) {
  Ref<BuyAmmoInfo> self = SelfRef(this);
  if (addButton) addButton->onClick.RemoveAllListeners();
  for (const Ref<Button>& b : {subButton, subConfigButton, addConfigButton})
    if (b) b->onClick.RemoveAllListeners();
  // The typed amount stays with the toggle off: only the step buttons go.
  if (!isOn) return;
  // Cleared only on the way to being added again, so the field has one listener however often the
  // toggle is switched on.
  if (inputField) inputField->onEndEdit.RemoveAllListeners();
  if (addButton) addButton->onClick.AddListener(UiCall<>::Bind<&BuyAmmoInfo::AddOne>(self));
  if (subButton) subButton->onClick.AddListener(UiCall<>::Bind<&BuyAmmoInfo::SubOne>(self));
  if (addConfigButton) addConfigButton->onClick.AddListener(UiCall<>::Bind<&BuyAmmoInfo::AddBig>(self));
  if (subConfigButton) subConfigButton->onClick.AddListener(UiCall<>::Bind<&BuyAmmoInfo::SubBig>(self));
  if (inputField) inputField->onEndEdit.AddListener(UiCall<const Str&>::Bind<&BuyAmmoInfo::OnAmountTyped>(self));
}

// A row of another kind ignores the call, which lets the popup offer each count to each row
// without looking for the right one.
void BuyAmmoInfo::UpdateAmmo(AmmoType ammoType, int32_t ammoCount) {
  if (ammo && ammo->AmmoType == ammoType && ammoTxt) ammoTxt->SetText(Str(std::to_string(ammoCount)));
}

void BuyAmmoInfo::ResetAmmo() {
  if (!ammo || !ammo->BuyInfo) return;
  // Goes back to one pack. A configured pack of 0 is raised to the minimum of 1 that SetInfo
  // chose.
  SetAmount(ammo->BuyInfo->Amount);
  ShowUp();
}

void BuyAmmoInfo::AddAmmoToBuy(int32_t ammoCount) {
  SetAmount(ammoCount);
  ShowUp();
}

// ---- the popup -----------------------------------------------------------------------------------

void C_LPopupBuyAmmo::SocketLink() {
  SocketO->SetWeapon->Register(nullptr, Bind<&C_LPopupBuyAmmo::SetWeapon>(this));
  SocketO->AddAmmoToBuy->Register(Bind<&C_LPopupBuyAmmo::OnAddAmmoToBuy>(this));
}

// The handlers are bound to this object, so those taken in SocketLink are given back here; a
// handler added there needs its line here too.
void C_LPopupBuyAmmo::SocketUnlink() {
  SocketO->SetWeapon->UnRegister();
  SocketO->AddAmmoToBuy->UnRegister();
}

void C_LPopupBuyAmmo::OnComponentCreate() {
  Ref<C_LPopupBuyAmmo> self = SelfRef(this);
  for (const Ref<Button>& b : closeButton)
    if (b) b->onClick.AddListener(UiCall<>::Bind<&C_LPopupBuyAmmo::HandleHidePopup>(self));
  // Under the arsenal's weapon screen that screen's own light falls on the models.
  if (lightObj && AskStack<StackQuery::GetLayer>(*this) &&
      AskStack<StackQuery::GetLayer>(*this)->Call(LayerType::Of<E_LArsenalWeapon>()))
    lightObj->SetActive(false);
}

// The close listeners are removed before the sockets are disposed, since HandleHidePopup publishes
// through SocketO.
void C_LPopupBuyAmmo::OnComponentDestroy() {
  for (const Ref<Button>& b : closeButton)
    if (b) b->onClick.RemoveListener(UiCall<>::Bind<&C_LPopupBuyAmmo::HandleHidePopup>(SelfRef(this)));
  SocketO->Dispose();
  SocketI->Dispose();
}

// The popup does not hide itself: it publishes the request, and the layer is closed from outside.
void C_LPopupBuyAmmo::HandleHidePopup() { SocketO->HideThis->Publish(); }

// The rows must get their kinds before the counts are written, because a row accepts a count only
// for the kind it already holds. A weapon without ammunition leaves the popup as it was.
void C_LPopupBuyAmmo::SetWeapon(Ref<CM::Weapon> currentWeapon) {
  if (!currentWeapon || !currentWeapon->AmmoInfos || currentWeapon->AmmoInfos->empty()) return;
  UpdateInfo(currentWeapon);
  UpdateAmmo(currentWeapon->Id);
}

// Needs the player's own record of the weapon with at least one ammunition count; without it the
// rows and their earlier purchase actions stay unchanged.
void C_LPopupBuyAmmo::UpdateInfo(const Ref<CM::Weapon>& currentWeapon) {
  weaponInfo = buy_ammo::OwnedRecord(SocketI, currentWeapon->Id);
  if (!weaponInfo || !weaponInfo->AmmoAmount || weaponInfo->AmmoAmount->Count() == 0) return;
  // The list keeps this weapon's purchases referenced by the popup, and clearing it lets go of
  // those made for the previous weapon.
  purchases_.clear();
  const auto& kinds = *currentWeapon->AmmoInfos;
  for (size_t i = 0; i < 3 && i < BuyAmmoInfos.size(); ++i) {
    if (!BuyAmmoInfos[i]) continue;
    if (i >= kinds.size() || !kinds[i]) {
      // Hides a row the weapon has no kind for: with one kind, rows 1 and 2 are switched off.
      BuyAmmoInfos[i]->SetInfo({}, {}, nullptr, weaponInfo, currentWeapon->Id);
      continue;
    }
    const Ref<CM::Ammo>& kind = kinds[i];
    UiCall<> actions[2];
    // Each kind gets two purchases, gold in slot 0 and cash in slot 1, the order in which SetInfo
    // takes its actions.
    for (bool cash : {false, true}) {
      Ref<Purchase> p = New<Purchase>();
      p->owner = SelfRef(this).Shared();
      p->weaponId = currentWeapon->Id;
      p->kind = static_cast<int32_t>(kind->AmmoType);
      p->cash = cash;
      purchases_.push_back(p);
      actions[cash ? 1 : 0] = UiCall<>::Bind<&Purchase::Run>(p);
    }
    BuyAmmoInfos[i]->SetInfo(actions[0], actions[1], kind, weaponInfo, currentWeapon->Id);
  }
}

// Reads the owned record afresh instead of using the stored one, so counts changed by a purchase
// are picked up, and stores it for the next refresh.
void C_LPopupBuyAmmo::UpdateAmmo(int32_t Id) {
  Ref<CM::WeaponInfo> owned = buy_ammo::OwnedRecord(SocketI, Id);
  if (!owned || !owned->AmmoAmount) return;
  weaponInfo = owned;
  for (const auto& [kind, count] : *owned->AmmoAmount) {
    for (size_t i = 0; i < 3 && i < BuyAmmoInfos.size(); ++i) {
      if (!BuyAmmoInfos[i]) continue;
      BuyAmmoInfos[i]->UpdateAmmo(static_cast<AmmoType>(kind), count);
      // Showing new counts also returns the rows to one pack, so an amount just bought does not
      // stay ready to be bought again.
      BuyAmmoInfos[i]->ResetAmmo();
    }
    if (kind == static_cast<int32_t>(AmmoType::Rocket) && quanlityText)
      quanlityText->SetText(Str(std::to_string(count)));
  }
}

void C_LPopupBuyAmmo::OnAddAmmoToBuy(int32_t ammo) {
  if (!BuyAmmoInfos.empty() && BuyAmmoInfos[0]) BuyAmmoInfos[0]->AddAmmoToBuy(ammo);
}

// Finds the row by ammunition kind, which is what accessoryType carries here, and does nothing if
// no row holds it.
void C_LPopupBuyAmmo::HandlePurchaseAmmo(int32_t weaponID, int32_t accessoryType, bool cashBy) {
  Ref<BuyAmmoInfo> row;
  for (const Ref<BuyAmmoInfo>& r : BuyAmmoInfos)
    if (r && r->ammo && static_cast<int32_t>(r->ammo->AmmoType) == accessoryType) row = r;
  if (!row) return;
  // The amount is read from the row at this point, not when the action was made, so steps and
  // typing since then count.
  buy_ammo::StartPurchase(SelfRef(this), SocketO, SocketI, weaponID, accessoryType, cashBy, row->Amount(),
                          Bind<&C_LPopupBuyAmmo::OnPurchaseAmmoSuccess>(this));
}

// The answer itself is not used: the new counts come from the owned record. The other screens are
// told first, then the popup refreshes its own rows for the weapon it shows.
void C_LPopupBuyAmmo::OnPurchaseAmmoSuccess(AmmoAnswer) {
  SocketO->OnWeaponChange->Publish(nullptr);
  SocketO->ShowPopupOk->Publish(PopupContent::PurchaseItemSuccess());
  SocketO->BuyAmmoSuccess->Publish();
  if (weaponInfo) UpdateAmmo(weaponInfo->WeaponID);
}

// ---- template and route --------------------------------------------------------------------------

namespace {

using T = LayerTemplates;

// Makes a white label with empty text; callers set the words or leave them to the component that
// fills it.
Ref<Text> Label(const Ref<GameObject>& parent, const std::string& name, Vector2 at, Vector2 size = {240, 50},
                int fontSize = 28) {
  Ref<Text> t = T::AddText(parent, name, Str(""));
  T::Place(t->GetGameObject(), at, size);
  T::Style(t, fontSize, Color::White());
  return t;
}

// A text filling a button, the button's caption.
Ref<Text> Caption(const Ref<Button>& button) {
  Ref<Text> t = Label(button->GetGameObject(), "Caption", {0, 0});
  RectTransform::Of(t->GetTransform().Get())->Stretch();
  return t;
}

Ref<Button> Key(const Ref<GameObject>& parent, const std::string& name, const char* caption, Vector2 at) {
  Ref<Button> b = T::AddButton(parent, name, Str(caption));
  T::Place(b->GetGameObject(), at, {120, 60});
  return b;
}

Ref<BuyButton> PriceButton(const Ref<GameObject>& parent, const std::string& name, const char* currency, Vector2 at) {
  Ref<Button> b = Key(parent, name, "", at);
  // The price in the middle after its currency's icon, the price before a sale above it and the
  // level it needs below, after the lock, all inside the button; the sale's and the lock's parts
  // show only while they apply.
  T::Place(b->GetGameObject(), at, {160, 80});
  Ref<BuyButton> price = b->GetGameObject()->AddComponent<BuyButton>();
  price->myButton = b;
  price->newPriceTxt = T::AddFigure(b->GetGameObject(), "Price", currency, {0, 0}, {150, 30}, 28);
  price->saleObj = RectTransform::Create("Sale", b->GetGameObject()->GetTransform());
  // The button is 80 high, so it reaches 40 above its centre. The sale line spans 16 to 38 and the
  // price -15 to 15, so they do not touch; the lock line mirrors the sale below.
  T::Place(price->saleObj, {0, 27}, {150, 22});
  price->oldPriceTxt = Label(price->saleObj, "OldPrice", {0, 0}, {150, 22}, 18);
  price->saleObj->SetActive(false);
  price->lockObj = RectTransform::Create("Lock", b->GetGameObject()->GetTransform());
  T::Place(price->lockObj, {0, -27}, {150, 22});
  price->levelTxt = T::AddFigure(price->lockObj, "Level", "LockIcon", {0, 0}, {90, 22}, 18);
  price->lockObj->SetActive(false);
  return price;
}

// Builds one row and gives the component its parts; SetInfo fills them later. Rows are 200 high
// and 220 apart, so index 0, 1 and 2 sit at 260, 40 and -180 with a gap of 20 between them.
Ref<BuyAmmoInfo> Row(const Ref<GameObject>& root, int index) {
  Ref<GameObject> g = RectTransform::Create("Row" + std::to_string(index), root->GetTransform());
  T::Place(g, {0, 260.0f - 220.0f * static_cast<float>(index)}, {1600, 200});
  Ref<BuyAmmoInfo> row = g->AddComponent<BuyAmmoInfo>();
  // A kind's name may take two lines; the rounds owned sit below it, after the kind's icon.
  row->nameTxt = Label(g, "Name", {-620, 45}, {340, 90});
  row->iconImg = RectTransform::Create("Icon", g->GetTransform())->AddComponent<Image>();
  T::Place(row->iconImg->GetGameObject(), {-700, -40}, {50, 50});
  row->iconImg->raycastTarget = false;
  row->ammoTxt = Label(g, "Owned", {-590, -40}, {160, 50});
  // The big steps say the rounds they add or take, beside the rounds' icon.
  auto step = [](const Ref<Button>& button) {
    Ref<Image> icon = T::AddPanel(button->GetGameObject(), "RoundsIcon", Color::White());
    T::Place(icon->GetGameObject(), {42, 0}, {28, 28});
    return Caption(button);
  };
  row->subConfigButton = Key(g, "SubBig", "", {-360, 0});
  row->subValueText = step(row->subConfigButton);
  row->subButton = Key(g, "Sub", "-", {-220, 0});
  Ref<GameObject> field = RectTransform::Create("Amount", g->GetTransform());
  T::Place(field, {-60, 0}, {180, 60});
  // The field's own backdrop takes the presses that focus it.
  field->AddComponent<Image>();
  row->inputField = field->AddComponent<InputField>();
  row->inputField->textComponent = Label(field, "Text", {0, 0});
  RectTransform::Of(row->inputField->textComponent->GetTransform().Get())->Stretch();
  Label(g, "AmountCaption", {-60, 60}, {180, 30}, 22)->SetText(UITextContent::GetI2(Str("ui_amount")));
  row->addButton = Key(g, "Add", "+", {100, 0});
  row->addConfigButton = Key(g, "AddBig", "", {240, 0});
  row->addValueText = step(row->addConfigButton);
  row->ammoGoldButton = PriceButton(g, "Gold", "GoldIcon", {440, 0});
  row->ammoCashButton = PriceButton(g, "Cash", "CashIcon", {640, 0});
  // Each price says it buys, over its button, as the amount says what it counts.
  row->goldCaptionTxt = Label(g, "GoldCaption", {440, 60}, {140, 30}, 22);
  row->cashCaptionTxt = Label(g, "CashCaption", {640, 60}, {140, 30}, 22);
  for (const Ref<Text>& caption : {row->goldCaptionTxt, row->cashCaptionTxt})
    caption->SetText(UITextContent::GetI2(Str("ui_shop_buy")));
  // The step buttons' switch: a box ticked while they step the amount, under its caption.
  Ref<GameObject> toggle = RectTransform::Create("Steps", g->GetTransform());
  T::Place(toggle, {760, 0}, {60, 60});
  toggle->AddComponent<Image>();
  row->myToggle = toggle->AddComponent<Toggle>();
  Ref<Image> tick = T::AddPanel(toggle, "Tick", Color(1, 0.68f, 0, 1));
  T::Place(tick->GetGameObject(), {0, 0}, {36, 36});
  // The tick lies over the box and would otherwise take the press meant for the toggle.
  tick->raycastTarget = false;
  row->myToggle->graphic = tick;
  Label(g, "StepsCaption", {760, 60}, {90, 30}, 22)->SetText(UITextContent::GetI2(Str("ui_amount_steps")));
  // The steps start on. No notification is needed, because SetInfo reads this state and connects
  // the buttons itself.
  row->myToggle->SetIsOnWithoutNotify(true);
  return row;
}

// Rounds bought refresh the parts screen open below the popup.
void RefreshParts(RouteContext& c) { WeaponPartsScreens::LinkRefresh(c, "OnWeaponChange", "OnWeaponChange"); }

// Describes the popup to the router by operation names. They have to match the sockets' own:
// SetWeapon and AddAmmoToBuy are the two SocketLink handles, and ShowPopupOk, OnWeaponChange and
// BuyAmmoSuccess are what a finished purchase publishes.
RouteSpec BuyAmmo() {
  RouteSpec r{};
  r.name = "PopupBuyAmmo";
  r.layerName = "E_LPopupBuyAmmo";
  r.type = LayerType::Of<E_LPopupBuyAmmo>();
  r.host = HostOf<C_LPopupBuyAmmo>("C_LPopupBuyAmmo");
  r.showOperations = {"ShowPopupBuyAmmo"};
  r.hideOperation = "HidePopupBuyAmmo";
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowPopupOk"},
                {"ShowPopupConfirm"},
                {"OnWeaponChange", "OnWeaponChanged"},
                {"BuyAmmoSuccess"}};
  r.queries = {{"GetAccount"}, {"BuyAmmo"}, {"GetLayer"}};
  r.relays = {{"AddAmmoToBuy"}};
  r.passIn = {{"SetWeapon", {0}}};
  r.layerCreate = true;
  r.afterShow = &RefreshParts;
  return r;
}

}  // namespace

void BuyAmmoScreens::RegisterTemplate() {
  const std::string path = T::PathOf("E_LPopupBuyAmmo");
  // A template already registered under this path is kept, so calling this again adds no second
  // one.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = T::Root("E_LPopupBuyAmmo");
    RectTransform::Of(T::AddPanel(root, "Background", T::kScreenColour)->GetTransform().Get())->Stretch();
    Ref<C_LPopupBuyAmmo> c = root->AddComponent<C_LPopupBuyAmmo>();
    // Below the top bar's band: the bar stays shown on the screen under the popup, its purse
    // where the popup's corner is.
    Ref<Text> title = Label(root, "Title", {0, 400}, {600, 60}, 40);
    title->SetText(UITextContent::GetI2(Str("ui_ammo")));
    c->quanlityText = T::AddFigure(root, "Rockets", "RocketIcon", {-600, 400}, {200, 50}, 28);
    c->lightObj = RectTransform::Create("Light", root->GetTransform());
    // Three rows, the same limit UpdateInfo and UpdateAmmo loop to; a fourth built here would not
    // be filled unless those limits change as well.
    for (int i = 0; i < 3; ++i) c->BuyAmmoInfos.push_back(Row(root, i));
    c->closeButton.push_back(Key(root, "btn_Close", "X", {850, 400}));
    Ref<E_LPopupBuyAmmo> entity = root->AddComponent<E_LPopupBuyAmmo>();
    T::Finish(entity, {c}, false, 0, false);
    return root;
  });
}

void BuyAmmoScreens::Register() {
  // The route is static because its address is handed to the router's table, so it must outlive
  // this call.
  static const RouteSpec route = BuyAmmo();
  RegisterTemplate();
  MenuRoutes::Add(&route);
}
