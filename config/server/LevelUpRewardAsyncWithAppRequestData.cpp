/*
 * Delegates to the default constructor, then stores the given app name.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::LevelUpRewardAsyncWithAppRequestData::LevelUpRewardAsyncWithAppRequestData(Str appName) : LevelUpRewardAsyncWithAppRequestData() {
  this->AppName = appName;
}
