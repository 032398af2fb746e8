/*
 * Shows and sells one item at a time in a popup: a booster, a ticket or a material. The route
 * hands the item to a setter, which reads the owned stack, picks the buy entry for the player's
 * level and redraws amount and prices. Steps and typed text change only the amount and then
 * redraw. A purchase tests currency and purse, then starts a server call with a copy of the
 * amount; its success, like a change notice, runs the setter again, which puts the amount back to
 * one pack. When more than one item is set, booster goes before ticket and ticket before material.
 */
#include "meta/shop/BuyPopups.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "config/gen/api.h"
#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/TimeManager.h"
#include "meta/arsenal/BuyButton.h"
#include "services/download/AssetsManager.h"
#include "ui/router/MenuRoutes.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/Pictures.h"
#include "ui/shell/ScreenSets.h"
#include "ui/shell/ServerCall.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

// The include below reads these four macros to build the registry, chained to the base layer's
// registry. The next block defines the same names again with no #undef between, so the included
// file has to clear them.
#define SHOREHOLD_UI_SET SocketI_PopupBuyBooster
#define SHOREHOLD_UI_ROWS "meta/shop/SocketI_PopupBuyBoosterRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_PopupBuyBooster
#define SHOREHOLD_UI_ROWS "meta/shop/SocketO_PopupBuyBoosterRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
namespace RS = buy_popups::RS;
namespace CM = buy_popups::CM;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;

// ---- amounts -------------------------------------------------------------------------------------

int32_t buy_popups::PackOf(const Ref<CM::BuyInfo>& buyInfo) {
  // A missing entry, or one with an amount of zero or less, counts as a pack of one, so callers
  // can divide by the result.
  return buyInfo && buyInfo->Amount >= 1 ? buyInfo->Amount : 1;
}

// Moves an amount by delta and holds it between one pack and kMaxAmount. With a pack of 10,
// stepping 10 by -10 gives 0, which is lifted back to 10. A delta of 0 only applies the limits.
int32_t buy_popups::SteppedAmount(int32_t amount, int64_t delta, int32_t pack) {
  const int64_t low = std::max(pack, 1);
  // The sum is made in 64 bits so that a large amount plus a large delta cannot wrap before it is
  // clamped. The lower bound is itself capped because std::clamp needs low <= high, which a pack
  // larger than kMaxAmount would break.
  return static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{amount} + delta, std::min<int64_t>(low, kMaxAmount), kMaxAmount));
}

// Reads typed text as an amount, rounded up to whole packs and then limited as a step is. With a
// pack of 10, "23" becomes 30, while "0", "-3" and "12abc" all become 10.
int32_t buy_popups::TypedAmount(const Str& text, int32_t pack) {
  pack = std::max(pack, 1);
  std::string s = text.ValueOr("");
  // For text of blanks alone both searches return npos: the first erase then empties the string,
  // and the second starts at npos + 1, which is 0, and is harmless on an empty string.
  s.erase(0, s.find_first_not_of(" \t"));
  s.erase(s.find_last_not_of(" \t") + 1);
  int64_t value = 0;
  // from_chars reports where it stopped, so trailing letters show up as an end before the end of
  // the text. It also moves past all the digits of a number too large for 64 bits, which is why
  // the range error is tested separately, after the text test.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Text that is not a number, or one too long for any amount, is read as one pack or the most.
  if (s.empty() || end != s.data() + s.size()) return SteppedAmount(pack, 0, pack);
  // The value is left unset on a range error, so the sign is taken from the first character: a
  // huge negative number becomes one pack, a huge positive one the maximum.
  if (ec == std::errc::result_out_of_range) return s[0] == '-' ? SteppedAmount(pack, 0, pack) : kMaxAmount;
  // Adds what is missing to the next whole pack: 23 % 10 is 3, so 7 is added. For a negative value
  // the remainder is negative too, -3 % 10 being -3, so 13 is added and the result is 10.
  if (value % pack != 0) value += pack - value % pack;
  return SteppedAmount(0, value, pack);
}

namespace {

// A rate as a percentage: 0.5 reads "50%".
std::string Percent(float rate) {
  std::ostringstream out;
  // The stream's default of six significant digits hides the float's rounding error: 0.1f times
  // 100 prints as "10" and not as a long fraction.
  out << static_cast<double>(rate) * 100.0;
  return out.str() + "%";
}

// A change notice queued to the main loop: the popup reads its item again while it is open.
struct RefreshJob {
  // Held weakly so that a queued notice does not keep a closed popup alive.
  std::weak_ptr<VMF_UIComponent> popup;
  void Run() {
    auto p = std::static_pointer_cast<C_LPopupBuyBooster>(popup.lock());
    // The lock alone is not enough: another reference can keep the object in memory after the
    // component has been destroyed.
    if (p && !p->IsDestroyed()) p->Refresh();
  }
};

// One purchase, packed to run apart from the popup: it has its own reference to the query set and
// its own request, so running it reads none of the popup's fields. R is the answer type and Q the
// request type.
template <class R, class Q>
struct BuyCall {
  Ref<SocketI_PopupBuyBooster> in;
  Q request;
  std::function<R(SocketI_PopupBuyBooster&, const Q&)> send;
  // A null answer stands for a call that could not be made, either for want of the query set here
  // or of the query itself inside send.
  R Run() { return in ? send(*in, request) : nullptr; }
};

}  // namespace

// ---- life cycle ----------------------------------------------------------------------------------

void C_LPopupBuyBooster::SocketLink() {
  // The three setters are how an item enters the popup; the three change notices below only cause
  // the current item to be read again. Each registration here has its counterpart in SocketUnlink,
  // so a new one must be added in both.
  SocketO->SetBooster->Register(nullptr, Bind<&C_LPopupBuyBooster::SetBooster>(this));
  SocketO->SetTicket->Register(nullptr, Bind<&C_LPopupBuyBooster::SetTicket>(this));
  SocketO->SetMaterial->Register(nullptr, Bind<&C_LPopupBuyBooster::SetMaterial>(this));
  SocketO->OnBoosterChange->Register(Bind<&C_LPopupBuyBooster::OnBoosterChange>(this));
  SocketO->OnTicketChange->Register(Bind<&C_LPopupBuyBooster::OnTicketChange>(this));
  SocketO->OnMaterialChanged->Register(Bind<&C_LPopupBuyBooster::OnMaterialChanged>(this));
}

void C_LPopupBuyBooster::SocketUnlink() {
  SocketO->SetBooster->UnRegister();
  SocketO->SetTicket->UnRegister();
  SocketO->SetMaterial->UnRegister();
  SocketO->OnBoosterChange->UnRegister();
  SocketO->OnTicketChange->UnRegister();
  SocketO->OnMaterialChanged->UnRegister();
}

void C_LPopupBuyBooster::OnComponentCreate() {
  // The listeners are bound through a reference to the popup, not the plain pointer that
  // SocketLink uses.
  Ref<C_LPopupBuyBooster> self = SelfRef(this);
  for (const Ref<Button>& b : closeBtn)
    if (b) b->onClick.AddListener(UiCall<>::Bind<&C_LPopupBuyBooster::CloseClicked>(self));
  if (subBtn) subBtn->onClick.AddListener(UiCall<>::Bind<&C_LPopupBuyBooster::SubClicked>(self));
  if (addBtn) addBtn->onClick.AddListener(UiCall<>::Bind<&C_LPopupBuyBooster::AddClicked>(self));
  if (inputField) {
    // Cleared first so that one finished edit is handled once, by this popup's handler.
    inputField->onEndEdit.RemoveAllListeners();
    inputField->onEndEdit.AddListener(UiCall<const Str&>::Bind<&C_LPopupBuyBooster::OnAmountTyped>(self));
  }
}

void C_LPopupBuyBooster::OnComponentDestroy() {
  for (const Ref<Button>& b : closeBtn)
    if (b) b->onClick.RemoveAllListeners();
  for (const Ref<Button>& b : {subBtn, addBtn})
    if (b) b->onClick.RemoveAllListeners();
  if (inputField) inputField->onEndEdit.RemoveAllListeners();
  // The sets are disposed of last, after the controls whose handlers publish through them have
  // been disconnected.
  SocketO->Dispose();
  SocketI->Dispose();
}

// ---- the item ------------------------------------------------------------------------------------

void C_LPopupBuyBooster::ReadAccount() {
  // Without the query, or when the answer has no data, the account read earlier stays in place, so
  // callers must still test it for null.
  if (!SocketI->GetAccount) return;
  if (auto a = SocketI->GetAccount->Call(); a && a->Data) AccountResponseData = a->Data;
}

// Chooses the level that selects the buy entry. A ticket tied to a supporter uses that supporter's
// level; a booster, a material or a ticket with supporter id 0 uses the account level. Without
// player data the level is 0.
int32_t C_LPopupBuyBooster::PriceLevel() const {
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  if (!player) return 0;
  if (!boosterInSD && ticketInSD)
    if (int32_t supporter = ticketInSD->GetSupporterIdByTicket(); supporter != 0)
      return player->GetLevelSupporterById(supporter);
  return player->AccountLevel;
}

// A null booster clears the stored one but leaves the popup's view as it was. Otherwise the owned
// stack is looked up first, since SetInfo draws it.
void C_LPopupBuyBooster::SetBooster(Booster booster) {
  boosterInSD = std::move(booster);
  if (!boosterInSD) return;
  ReadAccount();
  // The last known stack stays when the account cannot be read.
  if (AccountResponseData && AccountResponseData->BoosterInfos) {
    // Cleared before the search so that a booster absent from a list that was read shows 0 owned.
    // Stacks are matched by BoosterType, not by Id as tickets and materials are, and the last
    // match wins.
    boosterInfo = nullptr;
    for (const Ref<CM::BoosterInfo>& b : *AccountResponseData->BoosterInfos)
      if (b && b->BoosterType == boosterInSD->BoosterType) boosterInfo = b;
  }
  SetInfo(boosterInSD, boosterInfo);
}

void C_LPopupBuyBooster::SetTicket(Ticket ticket) {
  ticketInSD = std::move(ticket);
  if (!ticketInSD) return;
  if (SocketI->GetTicket)
    if (auto a = SocketI->GetTicket->Call(); a && a->Data) {
      TicketResponseData = a->Data;
      // An answer that came replaces the old stack even when it has no ticket list, so the count
      // shown is then 0. Only a failed read keeps the previous stack.
      ticketInfo = nullptr;
      if (TicketResponseData->TicketInfos)
        for (const Ref<CM::TicketInfo>& t : *TicketResponseData->TicketInfos)
          if (t && t->Id == ticketInSD->Id) ticketInfo = t;
    }
  SetInfo(ticketInSD, ticketInfo);
}

void C_LPopupBuyBooster::SetMaterial(Material material) {
  // Stored before the lookup because PriceLevel, PricedUnits and Refresh all work from these
  // stored items and not from arguments.
  materialInSD = std::move(material);
  if (!materialInSD) return;
  // The last known stack stays when the backpack cannot be read.
  if (SocketI->GetBackpackItems)
    if (auto a = SocketI->GetBackpackItems->Call(); a && a->Data) {
      materialInfo = nullptr;
      if (a->Data->MaterialInfos)
        for (const Ref<CM::MaterialInfo>& m : *a->Data->MaterialInfos)
          if (m && m->Id == materialInSD->Id) materialInfo = m;
    }
  SetInfo(materialInSD, materialInfo);
}

// Returns how many times the entry's price is charged. A material is priced by the pack, so 30 of
// them in packs of 10 are 3 units; boosters and tickets are priced by the piece, so an amount of
// 30 is 30 units.
int64_t C_LPopupBuyBooster::PricedUnits() const {
  if (!boosterInSD && !ticketInSD && materialInSD) return amount / std::max(minAmount, 1);
  return amount;
}

// Adopts the buy entry for the current level. With no entry it hides the whole popup and returns
// false, and the caller stops before drawing; a later entry shows the popup again.
bool C_LPopupBuyBooster::TakeBuyInfo(Ref<CM::BuyInfo> info) {
  buyInfo = std::move(info);
  GetGameObject()->SetActive(static_cast<bool>(buyInfo));
  if (!buyInfo) return false;
  minAmount = buy_popups::PackOf(buyInfo);
  // Every adopted entry starts at one pack, so a refresh also drops an amount the player had
  // stepped or typed.
  amount = std::min(minAmount, buy_popups::kMaxAmount);
  return true;
}

// Draws what the three kinds share. It finishes with ShowUp, so TakeBuyInfo must have set the
// entry and the amount before.
void C_LPopupBuyBooster::ShowItem(const Str& name, int64_t owned, bool withIcon) {
  if (nameTxt) nameTxt->SetText(name);
  if (quanlityTxt) quanlityTxt->SetText(Str(std::to_string(owned)));
  if (iconImg) iconImg->SetEnabled(withIcon);
  // An item drawn by icon takes the place of a ticket shown earlier, so that ticket's model has to
  // go. A ticket following a ticket is handled in ShowTicketModel.
  if (withIcon && ticketModel_) {
    EngineObject::Destroy(ticketModel_);
    ticketModel_ = nullptr;
  }
  ShowUp();
}

void C_LPopupBuyBooster::ShowTicketModel(const Ticket& ticket) {
  // The old model is destroyed before anything can fail below, so a ticket without a model leaves
  // the place empty and not showing the previous ticket.
  if (ticketModel_) EngineObject::Destroy(ticketModel_);
  ticketModel_ = nullptr;
  Ref<AssetsManager> assets = AssetsManager::Instance();
  Ref<Transform> parent = ticketParent;
  // Falls back to the icon's transform when the layout has no parent of its own for the model.
  if (!parent && iconImg) parent = iconImg->GetTransform();
  if (assets && parent) ticketModel_ = assets->GetGameObjectTicketBy(ticket, parent);
}

void C_LPopupBuyBooster::SetInfo(const Booster& itemInSD, const Ref<CM::BoosterInfo>& itemInDB) {
  // The level comes from the stored items, so the setter must have stored this item before calling
  // here.
  if (!itemInSD || !TakeBuyInfo(itemInSD->GetBuyInfoByLevel(PriceLevel()))) return;
  if (Ref<AssetsManager> assets = AssetsManager::Instance(); assets && iconImg)
    iconImg->sprite = PictureOf(assets->GetSpriteBoosterById(itemInSD->Id));
  ShowItem(UITextContent::GetI2(itemInSD->Name), itemInDB ? itemInDB->Amount : 0, true);
}

void C_LPopupBuyBooster::SetInfo(const Ticket& itemInSD, const Ref<CM::TicketInfo>& itemInDB) {
  if (!itemInSD || !TakeBuyInfo(itemInSD->GetBuyInfoByLevel(PriceLevel()))) return;
  // A rate other than zero is put into the ticket's name as a percentage, 0.2 as "20%"; at zero,
  // or without attributes, the name is used as it stands.
  const float rate = itemInSD->TicketAttribute ? itemInSD->TicketAttribute->MissileSpawnRate : 0.0f;
  const Str name = rate != 0.0f ? UITextContent::StringFormat(UITextContent::GetI2(itemInSD->Name), {Percent(rate)})
                                : UITextContent::GetI2(itemInSD->Name);
  // A ticket is shown by its model, not the booster icon.
  ShowItem(name, itemInDB ? itemInDB->Amount : 0, false);
  ShowTicketModel(itemInSD);
}

void C_LPopupBuyBooster::SetInfo(const Material& itemInSD, const Ref<CM::MaterialInfo>& itemInDB) {
  if (!itemInSD || !TakeBuyInfo(itemInSD->GetBuyInfoByLevel(PriceLevel()))) return;
  if (Ref<AssetsManager> assets = AssetsManager::Instance(); assets && iconImg)
    iconImg->sprite = PictureOf(assets->GetSpriteMaterialById(itemInSD->Id));
  ShowItem(UITextContent::GetI2(itemInSD->Name), itemInDB ? itemInDB->Amount : 0, true);
}

// Redraws the amount and both price buttons from buyInfo and amount. Every change of the amount
// has to end here, or the prices would no longer match it.
void C_LPopupBuyBooster::ShowUp() {
  if (!buyInfo) return;
  // Written without notifying, so that showing the amount is not taken for typing it.
  if (inputField) inputField->SetTextWithoutNotify(Str(std::to_string(amount)));
  // Kept in 64 bits for the products below: 3 units at 250 give 750, but a large amount times a
  // large price can pass the 32-bit range before it is clamped.
  const int64_t n = PricedUnits();
  // A price beyond what a button shows is held at the largest it can show.
  const auto price = [n](int32_t each) {
    return static_cast<int32_t>(std::clamp<int64_t>(n * each, INT32_MIN, INT32_MAX));
  };
  Ref<C_LPopupBuyBooster> self = SelfRef(this);
  // The gold button is given level 0, while the cash button carries the entry's unlock level.
  if (goldBtn)
    goldBtn->SetButton(UiCall<>::Bind<&C_LPopupBuyBooster::GoldClicked>(self), price(buyInfo->GoldPrice),
                       price(buyInfo->OldGoldPrice), 0);
  if (cashBtn)
    cashBtn->SetButton(UiCall<>::Bind<&C_LPopupBuyBooster::CashClicked>(self), price(buyInfo->CashPrice),
                       price(buyInfo->OldCashPrice), buyInfo->LevelUnlock);
  // Only the currencies the item is sold in are offered.
  if (goldBtn) goldBtn->SetButton(ConfigDataHelper::IsSoldIn(buyInfo, false));
  if (cashBtn) cashBtn->SetButton(ConfigDataHelper::IsSoldIn(buyInfo, true));
}

void C_LPopupBuyBooster::CloseClicked() { SocketO->HideThis->Publish(); }

void C_LPopupBuyBooster::AddClicked() {
  if (Ef_Lighting) Ef_Lighting->Rebind();
  if (!buyInfo) return;
  // Adds one pack, so 10 becomes 20 with packs of 10, and stays at the maximum once there.
  amount = buy_popups::SteppedAmount(amount, minAmount, minAmount);
  ShowUp();
}

void C_LPopupBuyBooster::SubClicked() {
  if (Ef_Lighting) Ef_Lighting->Rebind();
  if (!buyInfo) return;
  // Widened before the sign is changed, to match the 64-bit delta. At one pack the step changes
  // nothing.
  amount = buy_popups::SteppedAmount(amount, -int64_t{minAmount}, minAmount);
  ShowUp();
}

void C_LPopupBuyBooster::OnAmountTyped(const Str& text) {
  if (!buyInfo) return;
  // ShowUp then writes the corrected amount back into the field, so a player who typed 23 with
  // packs of 10 sees 30.
  amount = buy_popups::TypedAmount(text, minAmount);
  ShowUp();
}

// ---- purchases -----------------------------------------------------------------------------------

bool C_LPopupBuyBooster::CheckPurchase(const Ref<CM::BuyInfo>& info, bool byWithCash) {
  // The purse is read again for every check: a purchase a moment ago has changed it.
  ReadAccount();
  const Ref<CM::AccountInfo> a = AccountResponseData ? AccountResponseData->AccountInfo : nullptr;
  if (!info || !a) return false;
  // The same unit count as ShowUp uses, so the sum tested is the one shown, except that this one
  // is not cut to the button's range.
  const int64_t n = PricedUnits();
  return byWithCash ? a->Cash >= n * info->CashPrice : a->Gold >= n * info->GoldPrice;
}

// Follows the same order of kinds as PriceLevel and Refresh; the three must agree, or the item
// shown and the item bought could differ.
void C_LPopupBuyBooster::Purchase(bool byCash) {
  if (boosterInSD)
    HandlePurchaseBooster(boosterInSD->Id, byCash);
  else if (ticketInSD)
    HandlePurchaseTicket(ticketInSD->Id, byCash);
  else if (materialInSD)
    HandlePurchaseMaterial(materialInSD->Id, byCash);
}

void C_LPopupBuyBooster::HandlePurchaseBooster(int32_t itemID, bool byCash) {
  // The item and its entry are looked up again by id, not taken from what is drawn. An id the
  // configuration does not know skips both tests below and goes on to the server call.
  const Booster booster = ConfigDataHelper::GetBoosterById(itemID);
  const Ref<CM::BuyInfo> entry = booster ? booster->GetBuyInfoByLevel(PriceLevel()) : nullptr;
  if (entry && !ConfigDataHelper::IsSoldIn(entry, byCash)) return;  // not sold in that currency
  if (booster && !CheckPurchase(entry, byCash)) {
    SocketO->ShowPopupConfirm->Publish(byCash ? PopupConfirmEnum::MoreCash : PopupConfirmEnum::MoreGold);
    return;
  }
  using Call = BuyCall<BoosterAnswer, Ref<RQ::BuyBoosterRequestData>>;
  // Shared ownership keeps the call alive after this function returns. The amount is copied into
  // the request, so stepping it during the call does not change what is bought.
  auto call = std::make_shared<Call>();
  call->in = SocketI;
  call->request = New<RQ::BuyBoosterRequestData>(itemID, byCash, amount);
  call->send = [](SocketI_PopupBuyBooster& in, const Ref<RQ::BuyBoosterRequestData>& r) -> BoosterAnswer {
    return in.BuyBooster ? in.BuyBooster->Call(r) : nullptr;
  };
  ServerCall::Start<SocketO_PopupBuyBooster, BoosterAnswer>(SelfRef(this), "BuyBooster", SocketO,
                                                            Delegate<BoosterAnswer()>(Bind<&Call::Run>(call)),
                                                            Bind<&C_LPopupBuyBooster::OnPurchaseBoosterSuccess>(this));
}

void C_LPopupBuyBooster::HandlePurchaseTicket(int32_t itemID, bool byCash) {
  const Ticket ticket = ConfigDataHelper::GetTicketById(itemID);
  const Ref<CM::BuyInfo> entry = ticket ? ticket->GetBuyInfoByLevel(PriceLevel()) : nullptr;
  if (entry && !ConfigDataHelper::IsSoldIn(entry, byCash)) return;  // not sold in that currency
  if (ticket && !CheckPurchase(entry, byCash)) {
    SocketO->ShowPopupConfirm->Publish(byCash ? PopupConfirmEnum::MoreCash : PopupConfirmEnum::MoreGold);
    return;
  }
  // Sent as 0 when the ticket belongs to no supporter, unlike PriceLevel, which falls back to the
  // account level in that case.
  int32_t supporterLevel = 0;
  if (ticket && Config::PlayerData)
    if (int32_t supporter = ticket->GetSupporterIdByTicket(); supporter != 0)
      supporterLevel = Config::PlayerData->GetLevelSupporterById(supporter);
  using Call = BuyCall<TicketAnswer, Ref<RQ::BuyTicketRequestData>>;
  auto call = std::make_shared<Call>();
  call->in = SocketI;
  // Filled field by field; the ticket amount is sent in pieces, as it is priced.
  call->request = New<RQ::BuyTicketRequestData>();
  call->request->TicketID = itemID;
  call->request->CashBy = byCash;
  call->request->Amount = amount;
  call->request->SupporterLevel = supporterLevel;
  call->send = [](SocketI_PopupBuyBooster& in, const Ref<RQ::BuyTicketRequestData>& r) -> TicketAnswer {
    return in.BuyTicket ? in.BuyTicket->Call(r) : nullptr;
  };
  ServerCall::Start<SocketO_PopupBuyBooster, TicketAnswer>(SelfRef(this), "BuyTicket", SocketO,
                                                           Delegate<TicketAnswer()>(Bind<&Call::Run>(call)),
                                                           Bind<&C_LPopupBuyBooster::OnPurchaseTicketSuccess>(this));
}

void C_LPopupBuyBooster::HandlePurchaseMaterial(int32_t itemID, bool byCash) {
  const Material material = ConfigDataHelper::GetMaterialById(itemID);
  const Ref<CM::BuyInfo> entry = material ? material->GetBuyInfoByLevel(PriceLevel()) : nullptr;
  if (entry && !ConfigDataHelper::IsSoldIn(entry, byCash)) return;  // not sold in that currency
  // Tested before the request is built, so a purse that is too small opens the matching prompt and
  // no call is started.
  if (material && !CheckPurchase(entry, byCash)) {
    SocketO->ShowPopupConfirm->Publish(byCash ? PopupConfirmEnum::MoreCash : PopupConfirmEnum::MoreGold);
    return;
  }
  using Call = BuyCall<MaterialAnswer, Ref<RQ::BuyMaterialRequestData>>;
  auto call = std::make_shared<Call>();
  call->in = SocketI;
  call->request = New<RQ::BuyMaterialRequestData>();
  call->request->MaterialID = itemID;
  // The amount set next differs from what the field shows: 30 pieces in packs of 10 are sent as 3.
  call->request->CashBy = byCash;
  // The server sells a material by the pack.
  call->request->Amount = static_cast<int32_t>(PricedUnits());
  call->send = [](SocketI_PopupBuyBooster& in, const Ref<RQ::BuyMaterialRequestData>& r) -> MaterialAnswer {
    return in.BuyMaterial ? in.BuyMaterial->Call(r) : nullptr;
  };
  ServerCall::Start<SocketO_PopupBuyBooster, MaterialAnswer>(
      SelfRef(this), "BuyMaterial", SocketO, Delegate<MaterialAnswer()>(Bind<&Call::Run>(call)),
      Bind<&C_LPopupBuyBooster::OnPurchaseMaterialSuccess>(this));
}

void C_LPopupBuyBooster::OnPurchaseBoosterSuccess(BoosterAnswer) {
  // The answer itself is not read; the new owned count comes from the Refresh that follows.
  SocketO->ShowPopupOk->Publish(PopupContent::PurchaseItemSuccess());
  Refresh();
}

void C_LPopupBuyBooster::OnPurchaseTicketSuccess(TicketAnswer) {
  SocketO->ShowPopupOk->Publish(PopupContent::PurchaseItemSuccess());
  Refresh();
}

void C_LPopupBuyBooster::OnPurchaseMaterialSuccess(MaterialAnswer) {
  SocketO->ShowPopupOk->Publish(PopupContent::PurchaseItemSuccess());
  Refresh();
}

// Passes the stored item through its own setter, which reads the owned stack again and resets the
// amount. With no item set it does nothing.
void C_LPopupBuyBooster::Refresh() {
  if (boosterInSD)
    SetBooster(boosterInSD);
  else if (ticketInSD)
    SetTicket(ticketInSD);
  else if (materialInSD)
    SetMaterial(materialInSD);
}

// The list in the notice is ignored, since the setter reads the stack itself. The work is queued
// because it touches controls, which belong to the main loop.
void C_LPopupBuyBooster::OnBoosterChange(List<Ref<CM::BoosterInfo>>) {
  auto job = std::make_shared<RefreshJob>();
  job->popup = SelfRef(this).Shared();
  TimeManager::ExecuteOnMainThread(Bind<&RefreshJob::Run>(job));
}

// Redraws whichever item is shown, not only a ticket.
void C_LPopupBuyBooster::OnTicketChange(List<Ref<CM::TicketInfo>>) {
  auto job = std::make_shared<RefreshJob>();
  job->popup = SelfRef(this).Shared();
  TimeManager::ExecuteOnMainThread(Bind<&RefreshJob::Run>(job));
}

void C_LPopupBuyBooster::OnMaterialChanged(List<Ref<CM::MaterialInfo>>) {
  auto job = std::make_shared<RefreshJob>();
  job->popup = SelfRef(this).Shared();
  TimeManager::ExecuteOnMainThread(Bind<&RefreshJob::Run>(job));
}

// ---- template and route --------------------------------------------------------------------------

namespace {

// Makes an empty text of 300 by 50; callers needing another size place it again afterwards.
Ref<Text> Label(const Ref<GameObject>& parent, const std::string& name, Vector2 at) {
  Ref<Text> t = LayerTemplates::AddText(parent, name, Str(""));
  LayerTemplates::Place(t->GetGameObject(), at, {300, 50});
  return t;
}

Ref<Button> Key(const Ref<GameObject>& parent, const std::string& name, const char* caption, Vector2 at) {
  Ref<Button> b = LayerTemplates::AddButton(parent, name, Str(caption));
  LayerTemplates::Place(b->GetGameObject(), at, {200, 70});
  return b;
}

// A price button: the price after its currency's icon in the middle, the price before a sale above
// it, the level it needs below it after the lock.
Ref<BuyButton> PriceKey(const Ref<GameObject>& parent, const std::string& name, const char* currency, Vector2 at) {
  using T = LayerTemplates;
  Ref<Button> b = Key(parent, name, "", at);
  // Replaces the 70 height that Key gives with 80, making room for three lines: the price in the
  // middle, the old price at 27 and the level at -27.
  T::Place(b->GetGameObject(), at, {200, 80});
  Ref<BuyButton> price = b->GetGameObject()->AddComponent<BuyButton>();
  price->myButton = b;
  price->newPriceTxt = T::AddFigure(b->GetGameObject(), "Price", currency, {0, 0}, {190, 30}, 26);
  price->saleObj = RectTransform::Create("Sale", b->GetGameObject()->GetTransform());
  T::Place(price->saleObj, {0, 27}, {190, 22});
  price->oldPriceTxt = T::AddText(price->saleObj, "OldPrice", Str(""));
  T::Place(price->oldPriceTxt->GetGameObject(), {0, 0}, {190, 22});
  T::Style(price->oldPriceTxt, 18, Color::White());
  // Starts hidden, as does the lock below, so a button that has not been given its prices shows
  // neither part.
  price->saleObj->SetActive(false);
  price->lockObj = RectTransform::Create("Lock", b->GetGameObject()->GetTransform());
  T::Place(price->lockObj, {0, -27}, {190, 22});
  price->levelTxt = T::AddFigure(price->lockObj, "Level", "LockIcon", {0, 0}, {90, 22}, 18);
  price->lockObj->SetActive(false);
  return price;
}

// Fetches one argument of the route's command as a T. A missing argument list, an index past its
// end or another type gives an empty T, which the caller takes as not given.
template <class T>
T ArgumentOf(const RouteContext& c, int at) {
  if (!c.ops || !c.argv || at >= c.ops->argCount || c.ops->argTypes[at] != TypeListOf<T>()) return T();
  // The stored pointer is untyped, so this cast holds only because the type was compared just
  // above.
  return *static_cast<const T*>(c.argv[at]);
}

// Exactly one item reaches the popup: the booster, else the ticket, else the material.
void HandOverFirstItem(RouteContext& c) {
  // Runs after the layer is shown; any other command leaves the popup's item alone.
  if (!c.command || std::strcmp(c.command, "ShowPopupBuyBoosterAndTicket") != 0) return;
  Ref<C_LPopupBuyBooster> popup = c.layer ? c.layer->GetComponent<C_LPopupBuyBooster>() : nullptr;
  if (!popup) return;
  // The chain stops at the first item present: with an empty booster, a ticket and a material,
  // only the ticket is set.
  if (C_LPopupBuyBooster::Booster b = ArgumentOf<C_LPopupBuyBooster::Booster>(c, 0))
    popup->SocketO->SetBooster->Set(b);
  else if (C_LPopupBuyBooster::Ticket t = ArgumentOf<C_LPopupBuyBooster::Ticket>(c, 1))
    popup->SocketO->SetTicket->Set(t);
  else if (C_LPopupBuyBooster::Material m = ArgumentOf<C_LPopupBuyBooster::Material>(c, 2))
    popup->SocketO->SetMaterial->Set(m);
}

RouteSpec BuyBooster() {
  RouteSpec r{};
  r.name = "PopupBuyBooster";
  r.layerName = "E_LPopupBuyBooster";
  r.type = LayerType::Of<E_LPopupBuyBooster>();
  r.host = HostOf<C_LPopupBuyBooster>("C_LPopupBuyBooster");
  r.showOperations = {"ShowPopupBuyBoosterAndTicket"};
  r.hideOperation = "HidePopupBuyBooster";
  // Members are named by strings here, so renaming one in the popup's message sets means changing
  // it in these lists too. In the pairs of the relays, the first name is the popup's own member.
  r.forwards = {{"ShowLoading", "ShowLoadingListener"},
                {"HideLoading", "HideLoadingListener"},
                {"ShowPopupOk"},
                {"ShowPopupConfirm"}};
  r.queries = {{"GetAccount"}, {"GetBackpackItems"}, {"GetTicket"}, {"BuyBooster"}, {"BuyTicket"}, {"BuyMaterial"}};
  r.relays = {{"OnMaterialChanged"}, {"OnTicketChange", "OnTicketChanged"}, {"OnBoosterChange", "OnBoosterChanged"}};
  r.afterShow = &HandOverFirstItem;
  return r;
}

}  // namespace

void BuyScreens::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupBuyBooster");
  // Makes a second registration harmless, as Register also calls this function.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LPopupBuyBooster");
    RectTransform::Of(LayerTemplates::AddPanel(root, "Background", LayerTemplates::kScreenColour)->GetTransform().Get())
        ->Stretch();
    Ref<C_LPopupBuyBooster> c = root->AddComponent<C_LPopupBuyBooster>();
    c->nameTxt = Label(root, "Name", {0, 300});
    // The name gets a wider box than Label's 300, since item names can be long.
    LayerTemplates::Place(c->nameTxt->GetGameObject(), {0, 300}, {900, 60});
    LayerTemplates::Style(c->nameTxt, 36, Color::White());
    // What the player owns of the item, after the item's icon.
    c->iconImg = RectTransform::Create("Icon", root->GetTransform())->AddComponent<Image>();
    LayerTemplates::Place(c->iconImg->GetGameObject(), {-110, 220}, {56, 56});
    c->iconImg->raycastTarget = false;
    c->ticketParent = RectTransform::Create("TicketParent", root->GetTransform())->GetTransform();
    // The same place and size as the icon, because an item is shown by one or the other.
    LayerTemplates::Place(c->ticketParent->GetGameObject(), {-110, 220}, {56, 56});
    c->quanlityTxt = Label(root, "Owned", {0, 220});
    LayerTemplates::Place(c->quanlityTxt->GetGameObject(), {30, 220}, {200, 50});
    LayerTemplates::Style(c->quanlityTxt, 28, Color::White());
    c->subBtn = Key(root, "Sub", "-", {-260, 60});
    c->addBtn = Key(root, "Add", "+", {260, 60});
    Ref<GameObject> field = RectTransform::Create("Amount", root->GetTransform());
    LayerTemplates::Place(field, {0, 60}, {260, 70});
    // The amount typed or stepped, shown in a box that takes the press to type.
    field->AddComponent<Image>()->color = Color(0.1f, 0.12f, 0.16f, 1);
    c->inputField = field->AddComponent<InputField>();
    c->inputField->textComponent = LayerTemplates::AddText(field, "Text", Str(""));
    // Stretched so that the text fills the field's box.
    RectTransform::Of(c->inputField->textComponent->GetTransform().Get())->Stretch();
    LayerTemplates::Style(c->inputField->textComponent, 30, Color::White());
    Ref<Text> amount = Label(root, "AmountCaption", {0, 118});
    LayerTemplates::Place(amount->GetGameObject(), {0, 118}, {260, 34});
    LayerTemplates::Style(amount, 24, Color::White());
    amount->SetText(UITextContent::GetI2(Str("ui_amount")));
    // Each price in its own button after its currency's icon, the price before a sale above it
    // and the cash price's unlock level in the button's corner after the lock; the sale's and the
    // lock's parts show only while they apply.
    c->goldBtn = PriceKey(root, "Gold", "GoldIcon", {-200, -120});
    c->cashBtn = PriceKey(root, "Cash", "CashIcon", {200, -120});
    // Below the top bar's band: the bar stays shown on the screen under the popup.
    c->closeBtn.push_back(Key(root, "btn_Close", "X", {850, 390}));
    Ref<E_LPopupBuyBooster> entity = root->AddComponent<E_LPopupBuyBooster>();
    LayerTemplates::Finish(entity, {c}, false, 0, false);
    return root;
  });
}

void BuyScreens::Register() {
  // Static because the route table is given its address, so the spec has to outlive this call.
  static const RouteSpec booster = BuyBooster();
  // The template is registered before the route, so that the layer the route names can already be
  // built when the route is added.
  RegisterTemplate();
  MenuRoutes::Add(&booster);
}
