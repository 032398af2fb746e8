// Constructors of the main mode's progress, claim, rank and defeat records.
#include "config/gen/server.h"

Korvane::API::SharedData::Models::ResponseData::GetShoreholdProcessResponseData::GetShoreholdProcessResponseData(
    Map<int32_t, int32_t> process, Map<int32_t, int32_t> star, Map<int32_t, Array<int32_t>> starPos,
    Map<int32_t, bool> claimStar, Map<int32_t, bool> claimBoss, Map<int32_t, int32_t> claimDownload,
    Map<int32_t, bool> claimShoreholdId)
    : GetShoreholdProcessResponseData() {
  this->Process = process;
  this->Star = star;
  this->StarPos = starPos;
  this->ClaimStar = claimStar;
  this->ClaimBoss = claimBoss;
  this->ClaimDownload = claimDownload;
  this->ClaimShoreholdId = claimShoreholdId;
}

Korvane::API::SharedData::Models::RequestData::UpdateZDProcessAccountRequestData::UpdateZDProcessAccountRequestData(
    Str user, Str pass, Str nickName, int32_t process, Map<int32_t, int32_t> processs)
    : UpdateZDProcessAccountRequestData() {
  this->User = user;
  this->Pass = pass;
  this->NickName = nickName;
  this->Process = process;
  this->Processs = processs;
}

Korvane::API::SharedData::Models::RequestData::ShoreholdClaimRequestData::ShoreholdClaimRequestData(int32_t mapId)
    : ShoreholdClaimRequestData() {
  this->MapId = mapId;
}

Korvane::API::SharedData::Models::RequestData::ShoreholdClaimRequestData::ShoreholdClaimRequestData(int32_t mapId,
                                                                                                    int32_t type)
    : ShoreholdClaimRequestData() {
  this->MapId = mapId;
  this->Type = type;
}

Korvane::API::SharedData::Models::RequestData::UpdateLeaderBoardShoreholdRequestData::
    UpdateLeaderBoardShoreholdRequestData(Str name, Str region, int32_t shoreHoldId, int32_t round, int32_t time,
                                          bool updateProcess)
    : UpdateLeaderBoardShoreholdRequestData() {
  this->Name = name;
  this->Region = region;
  this->ShoreHoldId = shoreHoldId;
  this->Round = round;
  this->Time = time;
  this->UpdateProcess = updateProcess;
}

Korvane::API::SharedData::Models::ResponseData::GetShoreholdRankInfoItem::GetShoreholdRankInfoItem(
    int32_t score, int32_t point, int32_t index, int32_t bestTimePlay, int32_t lastTimePlay)
    : GetShoreholdRankInfoItem() {
  this->Score = score;
  this->Point = point;
  this->Index = index;
  this->BestTimePlay = bestTimePlay;
  this->LastTimePlay = lastTimePlay;
}

Korvane::API::SharedData::Models::ResponseData::GetShoreholdRankInfoResponseData::GetShoreholdRankInfoResponseData(
    List<Ref<::Korvane::API::SharedData::Models::ResponseData::GetShoreholdRankInfoItem>> data)
    : GetShoreholdRankInfoResponseData() {
  this->Data = data;
}

Korvane::API::SharedData::Models::ResponseData::GetDefeatStatisticsResponseData::GetDefeatStatisticsResponseData(
    Map<int32_t, int32_t> data)
    : GetDefeatStatisticsResponseData() {
  this->Data = data;
}

Korvane::ConfigData::Models::DictionaryWrapper2::DictionaryWrapper2(Map<int32_t, List<float>> dictionary)
    : DictionaryWrapper2() {
  this->Dictionary = dictionary;
}

Korvane::API::SharedData::Models::RequestData::UpdateProcessAccountRequestData::UpdateProcessAccountRequestData(
    Str user, Str pass, Str nickName)
    : UpdateProcessAccountRequestData() {
  this->User = user;
  this->Pass = pass;
  this->NickName = nickName;
}
