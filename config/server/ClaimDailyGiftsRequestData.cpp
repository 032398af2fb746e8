#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::ClaimDailyGiftsRequestData::ClaimDailyGiftsRequestData(int32_t day, DateTime date) : ClaimDailyGiftsRequestData() {
  this->Day = day;
  this->Date = date;
}

// The calendar day whose rewards the claim takes: after four weeks the third week repeats.
int32_t Korvane::API::SharedData::Models::RequestData::ClaimDailyGiftsRequestData::GetCurrent() const {
  return Day < 28 ? Day : Day % 7 + 14;
}
