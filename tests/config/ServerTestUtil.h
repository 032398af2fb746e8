#pragma once
// Shorthands of the byte-level tests of the server records (the hex helpers are RecordHex.h's).
#include <string>

#include "config/ConfigDataProtobufSerializer.h"
#include "tests/config/RecordHex.h"

namespace config_test {

namespace M = ::Korvane::ConfigData::Models;
namespace Req = ::Korvane::API::SharedData::Models::RequestData;
namespace Res = ::Korvane::API::SharedData::Models::ResponseData;
namespace E = ::Korvane::ConfigData::Enums;

// The always-written minimum date as the sub-record of field `tagByte`.
inline std::string MinDate(const std::string& tagBytes) { return tagBytes + " 04 08 01 10 0F"; }

}  // namespace config_test
