/*
 * Builds one version-data record; its Version member is text and hides the namespace's Version
 * type inside this class.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

VersionData::VersionData(Str android, Str iOS, int32_t androidCode, int32_t iOSCode, Str version)
    : Android(std::move(android)),
      IOS(std::move(iOS)),
      AndroidCode(androidCode),
      IOSCode(iOSCode),
      Version(std::move(version)) {}

}  // namespace Korvane::ConfigData::Models
