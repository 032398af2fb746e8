#pragma once
// What the ammunition popup and the parts screen's ammunition panel share: the owned record read
// from the account their GetAccount answers, a row's purchase action, and the purchase itself.
#include <cstdint>
#include <memory>
#include <utility>

#include "config/gen/api.h"
#include "config/gen/arsenal.h"
#include "framework/VMF_Component.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ServerCall.h"

namespace buy_ammo {
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
namespace CM = ::Korvane::ConfigData::Models;
template <class R>
using Answer = shell_detail::RowNames::RecordAnswer<R>;
// The most rounds one purchase asks for.
constexpr int32_t kMaxAmount = 999999;

// The record of the weapon in the account `in` answers; none without an account or a record.
template <class In>
Ref<CM::WeaponInfo> OwnedRecord(const Ref<In>& in, int32_t weaponId) {
  if (!in || !in->GetAccount) return nullptr;
  auto a = in->GetAccount->Call();
  if (!a || !a->Data || !a->Data->WeaponInfos) return nullptr;
  for (const Ref<CM::WeaponInfo>& w : *a->Data->WeaponInfos)
    if (w && w->WeaponID == weaponId) return w;
  return nullptr;
}

// A row's gold or cash button: the owner keeps the action, the button binds it, and a press
// after the owner is gone does nothing.
template <class Owner>
struct PurchaseAction {
  std::weak_ptr<Owner> owner;
  int32_t weaponId = 0, kind = 0;
  bool cash = false;
  void Run() {
    if (auto p = owner.lock(); p && !p->IsDestroyed()) p->HandlePurchaseAmmo(weaponId, kind, cash);
  }
};

template <class In>
struct AmmoCall {
  Ref<In> in;
  Ref<::Korvane::API::SharedData::Models::RequestData::BuyAmmoRequestData> request;
  Answer<RS::BuyAmmoResponseData> Run() { return in && in->BuyAmmo ? in->BuyAmmo->Call(request) : nullptr; }
};

// Buys `scale` rounds of the kind through `in`'s BuyAmmo in the shared call shape (overlay,
// worker, answer on the main loop while `screen` exists, one call in flight, the refusal
// dialogs); `onAnswer` runs for an OK answer.
template <class Out, class In>
bool StartPurchase(const Ref<VMF_UIComponent>& screen, const Ref<Out>& out, const Ref<In>& in, int32_t weaponID,
                   int32_t kind, bool cashBy, int32_t scale,
                   VelmorFW::EventDriven::Delegate<void(Answer<RS::BuyAmmoResponseData>)> onAnswer) {
  auto call = std::make_shared<AmmoCall<In>>();
  call->in = in;
  call->request = New<::Korvane::API::SharedData::Models::RequestData::BuyAmmoRequestData>();
  call->request->WeaponID = weaponID;
  call->request->AccessoryType = kind;
  call->request->CashBy = cashBy;
  call->request->Scale = scale;
  return ServerCall::Start<Out, Answer<RS::BuyAmmoResponseData>>(
      screen, "BuyAmmo", out,
      VelmorFW::EventDriven::Delegate<Answer<RS::BuyAmmoResponseData>()>(
          VelmorFW::EventDriven::Bind<&AmmoCall<In>::Run>(call)),
      std::move(onAnswer));
}
}  // namespace buy_ammo
