#include "config/gen/Records.h"

Korvane::ConfigData::Models::SubscriptionStatus::SubscriptionStatus(int64_t time, bool get) : SubscriptionStatus() {
  this->Time = time;
  this->Get = get;
}

Korvane::ConfigData::Models::SubscriptionStatus::SubscriptionStatus(int64_t time, bool get, Str transactionID) : SubscriptionStatus() {
  this->Time = time;
  this->Get = get;
  this->TransactionID = transactionID;
}
