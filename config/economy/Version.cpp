/*
 * Builds one version record from ten positional values. In entries such as
 * isUsingTracking(isUsingTracking), the outer name is the field and the inner one the parameter,
 * so the equal names are no self-assignment.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

Version::Version(Str androidVersion, Str iOSVersion, Str meta, int32_t data, bool isUsingTracking, bool isTrackRealtime,
                 float logInterval, int32_t huntingVersion, bool isUsingSentry, int32_t battle)
    : AndroidVersion(std::move(androidVersion)),
      IOSVersion(std::move(iOSVersion)),
      Meta(std::move(meta)),
      Data(data),
      isUsingTracking(isUsingTracking),
      isTrackRealtime(isTrackRealtime),
      logInterval(logInterval),
      HuntingVersion(huntingVersion),
      isUsingSentry(isUsingSentry),
      Battle(battle) {}

}  // namespace Korvane::ConfigData::Models
