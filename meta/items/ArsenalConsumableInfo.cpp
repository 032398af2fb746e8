/*
 * Fills the buy panels of boosters, tickets and materials and builds the ticket cell's version of
 * them. A view's Show stores its item and calls ShowFor, which finds the prices for the level and
 * runs the common layout; that layout calls back into the view for its texts, third button and
 * extra groups. The item must therefore be stored before ShowFor, and the prices before the
 * layout. A press travels back through OnPurchase with the item's id and whether cash was chosen.
 */
#include "meta/items/ArsenalConsumableInfo.h"

#include <string>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/ui/UiEvent.h"
#include "meta/items/ArsenalTurretInfo.h"
#include "services/GeneralNumber.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/UITextContent.h"

namespace CM = meta_detail::CM;

namespace {

Str Catalogue(const Str& key) { return UITextContent::GetI2(key); }

std::string General(float value) { return GeneralNumber(static_cast<double>(value)); }

}  // namespace

// ---- the common layout -------------------------------------------------------------------------

int32_t ArsenalConsumableInfo::Level() const { return Config::PlayerData ? Config::PlayerData->AccountLevel : 0; }

// The record is stored even when there is no item or no price, so handing in the same record again
// is ignored by the views' Show. The item test must stay ahead of Level and BuyInfoFor, whose
// overrides read the item without checking it.
void ArsenalConsumableInfo::ShowFor(const Ref<BoosterCellDto>& itemData, bool haveItem) {
  currentItemData = itemData;
  if (!haveItem) return;
  Ref<CM::BuyInfo> prices = BuyInfoFor(Level());
  if (!prices) return;
  // Assigned only once prices are found, so the layout and the views' texts can read buyInfo
  // without a null check.
  buyInfo = prices;
  ShowItemNotPurchase();
}

// Starts from hidden groups, then writes texts and prices and binds the buttons, and shows the
// groups that apply last. A panel reused for another item thus keeps no group of the earlier one.
void ArsenalConsumableInfo::ShowItemNotPurchase() {
  for (const Ref<GameObject>& g : buttonGroup)
    if (g) g->SetActive(false);
  ShowTexts();
  // A currency the item is not sold for keeps its old caption and listener; its group is hidden
  // further down, so neither can be reached through it.
  if (ConfigDataHelper::IsSoldFor(buyInfo->CashPrice)) {
    ArsenalTurretInfo::ShowPrice(
        ArsenalTurretInfo::GetButton(buttonText, kCashText), ArsenalTurretInfo::GetButton(buttonText, kOldCashText),
        ArsenalTurretInfo::GetButton(buttonText, kCashDiscountText), buyInfo->CashPrice, buyInfo->OldCashPrice);
    SetButton<&ArsenalConsumableInfo::OnPurchaseCash>(kCash);
  }
  if (ConfigDataHelper::IsSoldFor(buyInfo->GoldPrice)) {
    ArsenalTurretInfo::ShowPrice(
        ArsenalTurretInfo::GetButton(buttonText, kGoldText), ArsenalTurretInfo::GetButton(buttonText, kOldGoldText),
        ArsenalTurretInfo::GetButton(buttonText, kGoldDiscountText), buyInfo->GoldPrice, buyInfo->OldGoldPrice);
    SetButton<&ArsenalConsumableInfo::OnPurchaseGold>(kGold);
  }
  BindThird();
  ShowGroup(kCash, ConfigDataHelper::IsSoldFor(buyInfo->CashPrice));
  ShowGroup(kGold, ConfigDataHelper::IsSoldFor(buyInfo->GoldPrice));
  // An old price of 0 means there is none to strike out.
  ShowGroup(kOldCash, buyInfo->OldCashPrice != 0);
  ShowGroup(kOldGold, buyInfo->OldGoldPrice != 0);
  ShowExtraGroups();
}

// Remembers the id before looking the icon up, so a lookup that finds nothing is not repeated
// until another id has been asked for. Asking for 7, 7, 3, 7 looks up the first, third and fourth
// time and gives null the second. Callers must take null as "keep the present icon" as well as "no
// icon".
ArsenalConsumableInfo::SpriteRef ArsenalConsumableInfo::GetIcon(int32_t itemId) {
  if (itemId == currentItemId) return nullptr;
  currentItemId = itemId;
  return Icon(itemId);
}

void ArsenalConsumableInfo::Write(int32_t slot, const Str& text) const {
  if (Ref<Text> t = ArsenalTurretInfo::GetButton(buttonText, slot)) t->SetText(text);
}

void ArsenalConsumableInfo::ShowGroup(int32_t slot, bool shown) const {
  if (Ref<GameObject> g = ArsenalTurretInfo::GetButton(buttonGroup, slot)) g->SetActive(shown);
}

// The old listeners go first because the layout runs again for each new record; otherwise one
// press would report several purchases. shared_from_this needs the view to be owned by a
// shared_ptr, so a view on the stack or held by value would throw here. The body stands in this
// source file, which confines its use to the code below and above.
template <auto M>
void ArsenalConsumableInfo::SetButton(int32_t slot) {
  Ref<Button> b = ArsenalTurretInfo::GetButton(buttons, slot);
  if (!b) return;
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(UiCall<>::Bind<M>(Ref<ArsenalConsumableInfo>(shared_from_this())));
}

void ArsenalConsumableInfo::OnPurchaseCash() {
  // A negative id means the view holds no item; nothing is reported then.
  if (OnPurchase && Id() >= 0) OnPurchase(Id(), true);
}
void ArsenalConsumableInfo::OnPurchaseGold() {
  if (OnPurchase && Id() >= 0) OnPurchase(Id(), false);
}

// ---- booster -----------------------------------------------------------------------------------

void ArsenalBoosterInfo::Show(const Ref<BoosterCellDto>& itemData, const Ref<CM::Booster>& item) {
  // Compares the record's identity, not its contents: a record changed in place is not redrawn. A
  // null record does not match, so it goes through to the layout.
  if (currentItemData && itemData == currentItemData) return;
  myItem = item;
  ShowFor(itemData, item != nullptr);
}

// The -1 is what the purchase handlers test for.
int32_t ArsenalBoosterInfo::Id() const { return myItem ? myItem->Id : -1; }

Ref<CM::BuyInfo> ArsenalBoosterInfo::BuyInfoFor(int32_t level) const { return myItem->GetBuyInfoByLevel(level); }

void ArsenalBoosterInfo::ShowTexts() {
  if (nameTxt) nameTxt->SetText(Catalogue(myItem->Name));
  Write(kThirdText, Str(std::to_string(buyInfo->Amount)));
  Write(kHeldText, Str(std::to_string(currentItemData ? currentItemData->Amount : 0)));
  Write(kDescriptionText, Catalogue(myItem->Description));
  // A booster without attributes leaves these three labels unwritten; ShowExtraGroups hides their
  // groups instead.
  if (const Ref<CM::BoosterAttribute>& a = myItem->BoosterAttribute) {
    Write(kCooldownText, Str(std::to_string(a->Cooldown) + "s"));
    Write(kCastTimeText, Str(std::to_string(a->CastTime) + "s"));
    std::string regeneration = General(a->HealthRegen);
    // The duration is added only when there is one: 50 over 5 seconds reads "50/5s", and 50 with
    // no duration reads "50".
    if (a->Time != 0) regeneration += "/" + General(a->Time) + "s";
    Write(kRegenerationText, Str(regeneration));
  }
}

// The booster's third button buys for gold.
void ArsenalBoosterInfo::BindThird() { SetButton<&ArsenalConsumableInfo::OnPurchaseGold>(kThird); }

// Runs after the common layout has hidden the groups. An attribute of 0 counts as absent, and a
// booster without attributes shows none of the three. The third group follows the regeneration
// value, not a price.
void ArsenalBoosterInfo::ShowExtraGroups() {
  const Ref<CM::BoosterAttribute>& a = myItem->BoosterAttribute;
  ShowGroup(kThird, a && a->HealthRegen != 0);
  ShowGroup(kBoosterCooldown, a && a->Cooldown != 0);
  ShowGroup(kBoosterCastTime, a && a->CastTime != 0);
}

ArsenalConsumableInfo::SpriteRef ArsenalBoosterInfo::Icon(int32_t itemId) const {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  return assets ? assets->GetSpriteBoosterById(itemId) : nullptr;
}

// ---- ticket ------------------------------------------------------------------------------------

void ArsenalTicketInfo::Show(const Ref<BoosterCellDto>& itemData, const Ref<CM::Ticket>& item) {
  if (currentItemData && itemData == currentItemData) return;
  myItem = item;
  ShowFor(itemData, item != nullptr);
}

int32_t ArsenalTicketInfo::Id() const { return myItem ? myItem->Id : -1; }

// Reads the item unchecked, so it may run only after ShowFor has found one. A supporter id of 0
// marks a ticket tied to no supporter, which falls back to the account's level; missing player
// data gives level 0.
int32_t ArsenalTicketInfo::Level() const {
  if (const int32_t supporter = myItem->GetSupporterIdByTicket(); supporter != 0)
    return Config::PlayerData ? Config::PlayerData->GetLevelSupporterById(supporter) : 0;
  return ArsenalConsumableInfo::Level();
}

Ref<CM::BuyInfo> ArsenalTicketInfo::BuyInfoFor(int32_t level) const { return myItem->GetBuyInfoByLevel(level); }

void ArsenalTicketInfo::ShowTexts() {
  // The rate is a fraction: 0.25 is put into the texts as "25%". A ticket without attributes
  // counts as rate 0.
  const float rate = myItem->TicketAttribute ? myItem->TicketAttribute->MissileSpawnRate : 0.0f;
  // The catalogue's texts of a missile ticket are formats of its rate.
  auto text = [rate](const Str& key) {
    const Str t = Catalogue(key);
    // With no rate there is nothing to insert, so the text is returned without being read as a
    // format, and any braces in it remain.
    if (rate == 0 || t.IsNull()) return t;
    try {
      return CompositeFormat::Format(t, {General(rate * 100.0f) + "%"});
    } catch (const std::exception&) {
      return t;  // a text that is no format is shown as it stands
    }
  };
  if (nameTxt) nameTxt->SetText(text(myItem->Name));
  Write(kThirdText, Str("x" + std::to_string(buyInfo->Amount)));
  Write(kHeldText, Str(std::to_string(currentItemData ? currentItemData->Amount : 0)));
  Write(kDescriptionText, text(myItem->Description));
}

// The ticket's third button buys for cash, where the panel has its caption.
void ArsenalTicketInfo::BindThird() {
  // The panel made by TicketBuyPanel::Build has no such caption and just two button slots, so this
  // test also keeps the third slot from being asked for there.
  if (ArsenalTurretInfo::GetButton(buttonText, kThirdText)) SetButton<&ArsenalConsumableInfo::OnPurchaseCash>(kThird);
}

ArsenalConsumableInfo::SpriteRef ArsenalTicketInfo::Icon(int32_t itemId) const {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  return assets ? assets->GetSpriteTicketById(itemId) : nullptr;
}

// ---- material ----------------------------------------------------------------------------------

void ArsenalMaterialInfo::Show(const Ref<BoosterCellDto>& itemData, const Ref<CM::Material>& item) {
  // As in the other views, the very same record is skipped, and the item is stored before ShowFor
  // because the hooks read it.
  if (currentItemData && itemData == currentItemData) return;
  myItem = item;
  ShowFor(itemData, item != nullptr);
}

int32_t ArsenalMaterialInfo::Id() const { return myItem ? myItem->Id : -1; }

Ref<CM::BuyInfo> ArsenalMaterialInfo::BuyInfoFor(int32_t level) const { return myItem->GetBuyInfoByLevel(level); }

void ArsenalMaterialInfo::ShowTexts() {
  if (nameTxt) nameTxt->SetText(Catalogue(myItem->Name));
  // A text missing from the catalogue becomes an empty string, so that the captions can still be
  // joined.
  const std::string rarity = Catalogue(Str("ui_Rarity")).ValueOr("");
  // The tags colour the description white within the one label, while the rarity caption before it
  // keeps the label's own colour.
  Write(kThirdText, Str(rarity + " : <color=white>" + Catalogue(myItem->Description).ValueOr("") + "</color>"));
  Write(kHeldText, Str(std::to_string(currentItemData ? currentItemData->Amount : 0)));
  Write(kDescriptionText, Str(rarity + " :"));
}

// The material's third button buys for cash.
void ArsenalMaterialInfo::BindThird() { SetButton<&ArsenalConsumableInfo::OnPurchaseCash>(kThird); }

ArsenalConsumableInfo::SpriteRef ArsenalMaterialInfo::Icon(int32_t itemId) const {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  return assets ? assets->GetSpriteMaterialById(itemId) : nullptr;
}

// ---- the ticket cell's panel -------------------------------------------------------------------

namespace {

// Hands panel building to TicketBuyPanel. It holds no state, so a single instance can serve any
// number of cells.
class TicketBuyPanels final : public TicketCellPanels {
 public:
  Ref<TicketCellPanel> Build(const Ref<GameObject>& cell) override { return TicketBuyPanel::Build(cell); }
};

}  // namespace

// Creates the controls in code and files them under the slots ArsenalTicketInfo reads. It fills in
// no ticket; that waits for Show.
Ref<TicketCellPanel> TicketBuyPanel::Build(const Ref<GameObject>& cell) {
  using T = LayerTemplates;
  using S = ArsenalConsumableInfo;
  Ref<TicketBuyPanel> panel = cell->AddComponent<TicketBuyPanel>();
  panel->nameTxt = T::AddText(cell, "Name", Str(""));
  T::Place(panel->nameTxt->GetGameObject(), {-40, 32}, {200, 28});
  // The lists reach up to the highest slot a ticket uses here. Slots given no control, such as the
  // third group, the description and the discounts, stay null and are passed over when the panel
  // is filled.
  panel->buttonGroup.resize(S::kOldGold + 1);
  panel->buttonText.resize(S::kGoldDiscountText + 1);
  panel->buttons.resize(S::kGold + 1);
  Ref<Text> held = T::AddText(cell, "Held", Str("0"));
  T::Place(held->GetGameObject(), {110, 32}, {70, 28});
  held->alignment = TextAnchor::MiddleRight;
  panel->buttonText[S::kHeldText] = held;
  // The buy buttons side by side under the name, each with its struck old price above it.
  struct Price {
    const char* name;
    float x;
    int32_t group, text, oldGroup, oldText;
  };
  // The group slot also indexes the button list, which works because kCash and kGold have the same
  // meaning in both.
  for (const Price& p : {Price{"Cash", -75, S::kCash, S::kCashText, S::kOldCash, S::kOldCashText},
                         Price{"Gold", 75, S::kGold, S::kGoldText, S::kOldGold, S::kOldGoldText}}) {
    Ref<GameObject> group = RectTransform::Create(std::string(p.name) + "Price", cell->GetTransform());
    T::Place(group, {p.x, -30}, {140, 40});
    Ref<Button> buy = T::AddButton(group, "Buy", Str());
    RectTransform::Of(buy->GetTransform().Get())->Stretch();
    Ref<Text> price = T::AddText(buy->GetGameObject(), "Text", Str(""));
    RectTransform::Of(price->GetTransform().Get())->Stretch();
    price->alignment = TextAnchor::MiddleCenter;
    panel->buttonGroup[p.group] = group;
    panel->buttons[p.group] = buy;
    panel->buttonText[p.text] = price;
    // The old price hangs from the cell rather than from the buy group, so it can be shown and
    // hidden by its own slot.
    Ref<GameObject> old = RectTransform::Create(std::string("Old") + p.name + "Price", cell->GetTransform());
    T::Place(old, {p.x, 0}, {140, 16});
    Ref<Text> oldText = T::AddText(old, "Text", Str(""));
    RectTransform::Of(oldText->GetTransform().Get())->Stretch();
    oldText->alignment = TextAnchor::MiddleCenter;
    panel->buttonGroup[p.oldGroup] = old;
    panel->buttonText[p.oldText] = oldText;
  }
  return panel;
}

void TicketBuyPanel::Show(const Ref<BoosterCellDto>& record, const Ref<meta_detail::CM::Ticket>& ticket,
                          meta_detail::Callback<void(int32_t, bool)> onPurchase) {
  if (!info_) {
    // Must come from make_shared, since binding the buttons calls shared_from_this. The view
    // receives copies of the lists, so controls added to this panel later would not reach it.
    info_ = std::make_shared<ArsenalTicketInfo>();
    info_->nameTxt = nameTxt;
    info_->buttonGroup = buttonGroup;
    info_->buttonText = buttonText;
    info_->buttons = buttons;
  }
  // Set before the view's Show, which returns early for a repeated record; the new callback takes
  // effect even then.
  info_->OnPurchase = std::move(onPurchase);
  info_->Show(record, ticket);
}

void ServeTicketCellPanels() { TicketCellPanels::Install(std::make_shared<TicketBuyPanels>()); }
