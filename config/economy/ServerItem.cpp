/*
 * Builds one server entry from its parts, moving the by-value strings into the fields without
 * checking them.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

ServerItem::ServerItem(Str name, Str url, Str photon, int32_t port, Str sharedUrl)
    : Name(std::move(name)),
      Url(std::move(url)),
      Photon(std::move(photon)),
      Port(port),
      SharedUrl(std::move(sharedUrl)) {}

}  // namespace Korvane::ConfigData::Models
