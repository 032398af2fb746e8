// Constructors of one queued offline call.
#include "config/gen/server.h"

// The parameters hide the members of the same name, so this-> is required; bytes keeps its
// default.
Korvane::ConfigData::Models::LocalAPIData::LocalAPIData(AnyObject reqData, Str apiName) : LocalAPIData() {
  this->reqData = reqData;
  this->apiName = apiName;
}

// Here reqData keeps its default.
Korvane::ConfigData::Models::LocalAPIData::LocalAPIData(Str apiName, Bytes bytes) : LocalAPIData() {
  this->apiName = apiName;
  this->bytes = bytes;
}
