// The copying rank constructor and the subscription period that carries its transaction.
#include "config/gen/server.h"

Korvane::ConfigData::Models::Rank::Rank(const Ref<::Korvane::ConfigData::Models::Rank>& temp) : Rank() {
  this->RankWorld = temp->RankWorld;
  this->RankCountry = temp->RankCountry;
  this->RankFriend = temp->RankFriend;
  this->RankPoint = temp->RankPoint;
}

Korvane::ConfigData::Models::SubscriptionStatus::SubscriptionStatus(int64_t time, bool get, Str transactionID)
    : SubscriptionStatus(time, get) {
  this->TransactionID = transactionID;
}
