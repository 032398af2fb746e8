// The copying rank constructor.
#include "config/gen/server.h"

// temp is dereferenced at once, so it must refer to a Rank; only these four members are copied.
Korvane::ConfigData::Models::Rank::Rank(const Ref<::Korvane::ConfigData::Models::Rank>& temp) : Rank() {
  this->RankWorld = temp->RankWorld;
  this->RankCountry = temp->RankCountry;
  this->RankFriend = temp->RankFriend;
  this->RankPoint = temp->RankPoint;
}
