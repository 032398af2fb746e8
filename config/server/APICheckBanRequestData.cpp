/*
 * Fills a ban-check request from five strings, after delegating to the default constructor; all
 * five share one type, so argument order matters.
 */
#include "config/gen/Records.h"

Korvane::ConfigData::Models::APICheckBanRequestData::APICheckBanRequestData(Str deviceID, Str iP, Str googleID, Str gameCenterID, Str facebookID) : APICheckBanRequestData() {
  this->DeviceID = deviceID;
  this->IP = iP;
  this->GoogleID = googleID;
  this->GameCenterID = gameCenterID;
  this->FacebookID = facebookID;
}
