/*
 * Builds each layer's title from a fixed catalogue key: the key goes through GetI2, and for all
 * but two layers the result then goes through the title-casing in VelmorExtensions. The methods
 * share no state, so they can be called in any order.
 */
#include "ui/texts/LayerName.h"

#include "framework/VelmorExtensions.h"
#include "ui/texts/UITextContent.h"

namespace {

// GetI2 answers a failed lookup with the key, but an error from ToTitle is not caught here and
// reaches the caller.
Str Title(const char* key) { return VelmorExtensions::ToTitle(LayerName::GetI2(Str(key))); }

}  // namespace

Str LayerName::GetI2(const Str& content) {
  try {
    return UITextContent::GetI2(content);
  } catch (...) {
    return content;
  }
}

Str LayerName::Arsenal() { return Title("Arsenal"); }
Str LayerName::Shield() { return Title("Shield"); }
Str LayerName::Turret() { return Title("Turret"); }
Str LayerName::Supporter() { return Title("ui_supporter"); }
Str LayerName::ArsenalAccessory() { return Title("Accessories"); }
Str LayerName::MachineGun() { return Title("ui_machine_gun"); }
Str LayerName::BzkGun() { return Title("BAZOOKA"); }
Str LayerName::Vip() { return Title("ui_special_weapon"); }
Str LayerName::MainMenu() { return Title("main_menu"); }
Str LayerName::Ranking() { return Title("Leaderboard"); }
Str LayerName::Mail() { return Title("mail_box"); }
Str LayerName::Profile() { return Title("Profile"); }
Str LayerName::Quest() { return Title("Quest"); }
// Both shop layers read the key "Shop", so a change to that term changes both titles.
Str LayerName::ShopCash() { return Title("Shop"); }
Str LayerName::ShopCashNew() { return Title("Shop"); }
Str LayerName::ShopSpecialPack() { return Title("ui_special_pack"); }
Str LayerName::ShopStarterPack() { return Title("ui_starter_pack"); }
Str LayerName::Setting() { return Title("Setting"); }
Str LayerName::Battle() { return Title("BATTLES"); }
Str LayerName::Friend() { return Title("ui_friend"); }
Str LayerName::Chat() { return Title("ui_chat"); }
Str LayerName::SlotMachine() { return Title("ui_slot"); }
Str LayerName::Lobby() { return Title("ui_lobby"); }
Str LayerName::SelectMap() { return Title("ui_selectmap_title"); }
Str LayerName::PVE() { return Title("ui_pve"); }
Str LayerName::Campaign() { return Title("ui_world_map"); }
Str LayerName::CampaignRank() { return Title("ui_world_map_rank"); }
// This title and the next bypass Title, so they keep the capitals of the catalogue term; a missing
// term shows the raw key, "inventory" here.
Str LayerName::Backpack() { return GetI2(Str("inventory")); }
Str LayerName::DownloadManager() { return GetI2(Str("ui_download_resource_download_manager")); }
