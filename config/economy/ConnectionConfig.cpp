/*
 * Collects server addresses, server and region lists, player limits and avatar items in one
 * record, moved in from the arguments.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

// The three addresses are plain strings of one type, with sharedAPIAddress far from the other two.
// Port and limits are stored without range checks.
ConnectionConfig::ConnectionConfig(Str aPIAddress, Str photonAddress, int32_t photonPort,
                                   List<Ref<::Korvane::ConfigData::Models::ServerItem>> listServer,
                                   List<Ref<::Korvane::ConfigData::Models::RegionItem>> listRegion, int32_t maxPlayers,
                                   int32_t maxBots, Str sharedAPIAddress,
                                   List<Ref<::Korvane::ConfigData::Models::AvatarItem>> avatarItems)
    : APIAddress(std::move(aPIAddress)),
      PhotonAddress(std::move(photonAddress)),
      PhotonPort(photonPort),
      ListServer(std::move(listServer)),
      ListRegion(std::move(listRegion)),
      MaxPlayers(maxPlayers),
      MaxBots(maxBots),
      SharedAPIAddress(std::move(sharedAPIAddress)),
      AvatarItems(std::move(avatarItems)) {}

}  // namespace Korvane::ConfigData::Models
