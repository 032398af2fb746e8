#pragma once
// What the accessory screens share: the one shape of their server calls and the two equip rules
// that refuse an accessory before anything is sent.
//
// A call runs on a worker with the screen's incoming set; its answer (or failure) reaches the
// screen on the main loop only while the screen exists, first ending the call's guard (`key`) and
// taking the loading overlay down through the screen's own CallEnded.
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/io/Workers.h"
#include "framework/Delegate.h"
#include "meta/CellRecords.h"
#include "services/data/DataCells.h"
#include "ui/shell/RouterSets.h"

namespace accessories {

template <class Owner, class R>
struct AccessoryCall {
  using A = SocketI_UIManager::RecordAnswer<R>;
  std::weak_ptr<Owner> owner;
  std::string key;
  std::function<A()> work;
  std::function<void(Owner&, const A&)> answered;

  static std::shared_ptr<Owner> Alive(const std::weak_ptr<Owner>& o) {
    std::shared_ptr<Owner> c = o.lock();
    return c && !c->IsDestroyed() ? c : nullptr;
  }
  A Run() { return work ? work() : A(); }
  void Answered(const A& a) {
    if (auto c = Alive(owner)) {
      c->CallEnded(key);
      if (answered) answered(*c, a);
    }
  }
  void Failed(std::exception_ptr) {
    if (auto c = Alive(owner)) c->CallEnded(key);
  }
};

template <class Owner, class R>
void StartCall(const std::shared_ptr<AccessoryCall<Owner, R>>& call) {
  using C = AccessoryCall<Owner, R>;
  using A = typename C::A;
  using VelmorFW::EventDriven::Bind;
  using VelmorFW::EventDriven::Delegate;
  Workers::Run(Delegate<A()>(Bind<&C::Run>(call)))
      .Then(Delegate<void(const A&)>(Bind<&C::Answered>(call)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&C::Failed>(call)));
}

// The OK-popup text that refuses fitting `accessory` to the weapon `weaponId` (whose cell is
// `weapon`): it does not fit that weapon, or the weapon's level has not opened its slot. Empty
// when neither holds.
std::string EquipRefusal(const AccessoryCellDto& accessory, const WeaponCellDto& weapon, int32_t weaponId);

// A weapon's name as the dialogs colour it.
std::string NamedWeapon(int32_t weaponId);

}  // namespace accessories
