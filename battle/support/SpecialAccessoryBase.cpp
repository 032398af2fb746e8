/*
 * Start waits briefly, resolves the attribute record and then calls Init on the derived kind; the
 * panel class keeps one shared instance for those that need it.
 */
#include "battle/support/SpecialAccessoryBase.h"

#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"

namespace M = Korvane::ConfigData::Models;

// The early returns leave accessoryAttributes as it was.
Ref<M::SpecialAccessoryAttributes> SpecialAccessoryBase::GetSpecialAccessory() {
  if (!accessoryInfo) return nullptr;
  Ref<M::AccessoryItem> item = ConfigDataHelper::GetAccessoryItemById(accessoryInfo->ItemID);
  if (!item || !item->specialAttributesByQuality || item->specialAttributesByQuality->Empty()) return nullptr;
  const Ref<M::SpecialAccessoryAttributes>* own = item->specialAttributesByQuality->Find(accessoryInfo->Quality);
  accessoryAttributes = own ? *own : (*item->specialAttributesByQuality->begin()).Value;
  return accessoryAttributes;
}

void SpecialAccessoryBase::Start() { StartCoroutine(StartInit()); }

Routine SpecialAccessoryBase::StartInit() {
  co_await WaitForSeconds(0.1f);
  GetSpecialAccessory();
  // Runs even when no record was found, so an Init must check accessoryAttributes before using it.
  Init();
}

int32_t SpecialAccessoryBase::Quality() const { return accessoryInfo ? accessoryInfo->Quality : 0; }

// While no panel is found, each call searches the scenes again.
Ref<UI_SpecialEquipment> UI_SpecialEquipment::Instance() {
  if (!_Instance) _Instance = FindObjectOfType<UI_SpecialEquipment>();
  return _Instance;
}

void UI_SpecialEquipment::OnEnable() { _Instance = GetComponent<UI_SpecialEquipment>(); }
