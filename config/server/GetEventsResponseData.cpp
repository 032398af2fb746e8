/*
 * Fills the events answer from six lists of EventDetail and one PiggyBankEventDetail, after the
 * default constructor has run. The six lists share one type, so two swapped arguments still
 * compile; specialEvent2 comes last, after the piggy bank, and not beside specialEvent.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::GetEventsResponseData::GetEventsResponseData(List<Ref<::Korvane::API::SharedData::Models::ResponseData::EventDetail>> dailyEvent, List<Ref<::Korvane::API::SharedData::Models::ResponseData::EventDetail>> goldEvent, List<Ref<::Korvane::API::SharedData::Models::ResponseData::EventDetail>> weaponEvent, List<Ref<::Korvane::API::SharedData::Models::ResponseData::EventDetail>> specialEvent, List<Ref<::Korvane::API::SharedData::Models::ResponseData::EventDetail>> tryWeaponEvent, Ref<::Korvane::API::SharedData::Models::ResponseData::PiggyBankEventDetail> piggyBankEvent, List<Ref<::Korvane::API::SharedData::Models::ResponseData::EventDetail>> specialEvent2) : GetEventsResponseData() {
  this->DailyEvent = dailyEvent;
  this->GoldEvent = goldEvent;
  this->WeaponEvent = weaponEvent;
  this->SpecialEvent = specialEvent;
  this->TryWeaponEvent = tryWeaponEvent;
  this->PiggyBankEvent = piggyBankEvent;
  this->SpecialEvent2 = specialEvent2;
}
