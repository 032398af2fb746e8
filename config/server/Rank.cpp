#include "config/gen/Records.h"

Korvane::ConfigData::Models::Rank::Rank(int32_t rankWorld, int32_t rankCountry, int32_t rankFriend, int32_t rankPoint) : Rank() {
  this->RankWorld = rankWorld;
  this->RankCountry = rankCountry;
  this->RankFriend = rankFriend;
  this->RankPoint = rankPoint;
}

Korvane::ConfigData::Models::Rank::Rank(const Ref<::Korvane::ConfigData::Models::Rank>& temp) : Rank() {
  this->RankWorld = temp->RankWorld;
  this->RankCountry = temp->RankCountry;
  this->RankFriend = temp->RankFriend;
  this->RankPoint = temp->RankPoint;
}
