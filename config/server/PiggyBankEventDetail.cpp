#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::PiggyBankEventDetail::PiggyBankEventDetail(int32_t iD, int32_t amount, DateTime timeStart, bool lastShow) : PiggyBankEventDetail() {
  this->ID = iD;
  this->Amount = amount;
  this->TimeStart = timeStart;
  this->LastShow = lastShow;
}
