#pragma once
// The chat line records the hub client keeps and the screens show.
#include <cstdint>
#include <string>

#include "base/DateTime.h"

// One chat line. Channels: 1 global, 2 region, 3 friend, 4 anonymous; lobby lines carry 0.
struct ChatReceiveInfo {
  bool isLeft = false;  // someone else's line
  std::string displayName;
  std::string message;
  std::string accountId;  // the account the line is filed under
  int32_t chatType = 0;
  DateTime getTime;
  int32_t AvatarId = 0;
  int32_t BorderId = 0;
  std::string Region;   // the sender's country name
  bool unsent = false;  // an own line the hub did not take
};

// The spam state of one channel.
struct SpamInfo {
  int32_t ChatCount = 0;
  DateTime ChatTime;
  std::string ReceiverId;
};
