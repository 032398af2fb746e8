#pragma once
// The profile screen "E_LProfile": one player's account panel (avatar, border, name, level and
// experience, rank points, region flag), the statistics panel, the main-mode stars, and the rows of
// supporters, equipped weapons and turret, the machine gun's accessory slots and the main-mode
// tickets.
//
// The same screen shows the player's own profile (with the edit group; its cells lead to the
// arsenal) and another player's, read with one server call (no edit group; default supporters and
// no accessories). The account, statistics and ticket records it holds are a cache: a draw queries
// only a record it does not hold, and the last arsenal hub closed over the screen drops them.
//
// Behind the panels the menu's character camera draws the shown player's turret and guns into the
// asset manager's shared picture. An account linked to the social network shows its picture there,
// fetched through the platform's social network.
//
// Names come from other players, so the name label draws plain text. Main loop only; the server
// reads run on workers and come back on the main loop while the screen exists.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/Controls.h"
#include "framework/VMF_Component.h"
#include "meta/preview/Render3D.h"
#include "social/screens/SocialLists.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class SocketI_LProfile : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LProfile
#define SHOREHOLD_UI_ROWS "social/screens/profile/SocketI_LProfileRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_LProfile : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LProfile
#define SHOREHOLD_UI_ROWS "social/screens/profile/SocketO_LProfileRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

// The cell of every profile row; a view the cell's template does not have is skipped.
class ProfileCell : public Component {
 public:
  Ref<GameObject> StarsPanel;
  std::vector<Ref<Image>> Image_Stars;
  Ref<Image> Image_Icon, Image_Rate, Image_AddMore;
  Ref<Text> Text_WeaponName, Text_NumberTicket;
  Ref<GameObject> TicketParent;
  Ref<Button> CellButton;
  // What the cell's button calls (the button holds it weakly).
  std::vector<std::shared_ptr<void>> taps;

  void SetCellButton(UiCall<> action);
  void SetIconSize(float Size_x, float Size_y);
  void SetIcon(const Ref<UiSprite>& iconSprite);
  void SetRate(const Ref<UiSprite>& rateSprite);
  void SetStat(int32_t numberStar);
  // An empty slot shows only its add-more image.
  void SetAddImage(bool isOn);
  void SetNumberTicket(const Str& number);
  void SetWeaponName(const Str& name);
  Ref<GameObject> GetTicketParent() const { return TicketParent; }
  // The stars shown now.
  int32_t Stars() const;
};

class C_LProfile : public VMF_UIComponent {
 public:
  // The supporter each position of the supporter row stands for.
  static constexpr int32_t kDefaultSupporters[5] = {1, 5, 3, 2, 4};
  static constexpr int32_t kSlots = 5;

  Ref<SocketI_LProfile> SocketI = New<SocketI_LProfile>();
  Ref<SocketO_LProfile> SocketO = New<SocketO_LProfile>();
  Ref<Image> AvatarImg, BorderImg, ExpImg, RegionImg;
  Ref<Text> ExpTxt, DisplayNameTxt, LevelTxt, RankPointTxt;
  Ref<Button> EditProfileButton;
  Ref<GameObject> EditProfileGO;
  Ref<Text> BattleTxt, MostKillTxt, KillHeadShotTxt, ShotOnTargetTxt, HighestBountyTxt, TimePlayedTxt;
  Ref<RawImage> CharacterImage;
  Ref<GameObject> ContentObj;
  // The download progress of another player's weapon package: its fill and its object.
  Ref<Image> AssetBundleLoading;
  Ref<Button> arsenalBtn, arsenalBtn2, arsenalBtn3;
  Ref<GameObject> SupporterParent, WeaponParent, AccessoryParent, TicketParent;
  Ref<GameObject> Cell_SupporterSource, Cell_WeaponSource, Cell_AccessorySource, Cell_TicketSource;
  // By accessory quality.
  std::vector<Ref<UiSprite>> rateSprite;
  Vector2 MachineGunCellSize{120, 60}, BazokaCellSize{120, 60}, TurretCellSize{80, 80};
  Ref<social_screens::RS::GetAccountResponseData> AccountInfo;
  Ref<social_screens::RS::GetProfileResponseData> ProfileInfo;
  Ref<social_screens::RS::GetTicketResponseData> TicketInfo;
  List<Ref<social_screens::CM::TicketInfo>> ShoreholdTicketInfos = NewList<Ref<social_screens::CM::TicketInfo>>();
  Ref<social_screens::CM::WeaponInfo> machinegunInfo;
  uint8_t layerStack = 0;
  uint8_t checkfirstLayer = 0;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void ShowOtherProfile(Str accountId);
  void ShowProfile();
  void ShowAccountHUD();
  void ShowProfileHUD();
  void ShowStar(const Map<int32_t, int32_t>& Star);
  void ShowSupporter();
  void ShowWeapon();
  void ShowAccessory();
  void InitTicket();
  void ShowTicket(const List<Ref<social_screens::CM::TicketInfo>>& ticketInfos);
  Ref<ProfileCell> InitWeaponCell(const Ref<social_screens::CM::WeaponInfo>& weaponInfo);
  void SetAccessoryCell(const std::vector<Ref<ProfileCell>>& accessoryCells, int32_t index, const Ref<UiSprite>& icon,
                        int32_t star, const Ref<UiSprite>& rate);
  void HandleGetOtherProfile(Str accountId);
  void ArsenalClicked();
  void Arsenal2Clicked();
  void Arsenal3Clicked();
  void HandleEditButtonClick();
  void DonwloadProgress(float value);
  bool GetIsMe() const;
  void OnAccountDataChange(social_screens::Answer<social_screens::RS::GetAccountResponseData> obj);
  void OnWeaponChange(List<Ref<social_screens::CM::WeaponInfo>> obj);
  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void OnLayerDestroy(Ref<E_VMF_UI_Layer> layer);
  void OnLayerReCreate(Ref<E_VMF_UI_Layer> layer);
  void OnViewArsenalAccessoryWithWeaponInfo(Ref<social_screens::CM::Weapon> weapon,
                                            Ref<social_screens::CM::WeaponInfo> info);
  void OnViewArsenalShieldWithArmorInfo(Ref<social_screens::CM::Armor> armor, Ref<social_screens::CM::ArmorInfo> info);
  void OnViewArsenaldWithTurretInfo(Ref<social_screens::CM::Turret> turret, Ref<social_screens::CM::TurretInfo> info);
  // Put the shown account's equipped weapon (whose id is in `temp`), armour (likewise) or first
  // equipped turret on a 3D item view, and send the view's item press to the matching item-view
  // command; the view stays off without such an item.
  void UpdateWeaponRender3D(const List<int32_t>& temp, const Ref<Render3D>& render3D);
  void UpdateArmorRender3D(const List<int32_t>& temp, const Ref<Render3D>& render3D);
  void UpdateTurretRender3D(const Ref<Render3D>& render3D);

  // The statistics panel's texts.
  static Str BestTime(const Map<int32_t, float>& bestTimeEnd);
  static Str Bounty(int32_t highestBounty);
  static Str Played(int32_t timePlayed);
  // The stars won on the campaign's stages against the stars its configured stages hold.
  static Str Stars(const Map<int32_t, int32_t>& star, int32_t total);
  static Str Stars(const Map<int32_t, int32_t>& star) { return Stars(star, CampaignStars()); }
  // Three stars for each stage of every configured campaign episode.
  static int32_t CampaignStars();
  // The accessory slot an accessory's item id fills.
  static int32_t SlotOf(int32_t itemId);

  // The cells each row holds now.
  const std::vector<Ref<ProfileCell>>& Supporters() const { return supporters_; }
  const std::vector<Ref<ProfileCell>>& Weapons() const { return weapons_; }
  const std::vector<Ref<ProfileCell>>& Accessories() const { return accessories_; }
  const std::vector<Ref<ProfileCell>>& Tickets() const { return tickets_; }

  // The answers, on the main loop.
  void OnAccount(social_screens::Answer<social_screens::RS::GetAccountResponseData> answer);
  void OnProfile(social_screens::Answer<social_screens::RS::GetProfileResponseData> answer);
  void OnTicket(social_screens::Answer<social_screens::RS::GetTicketResponseData> answer);
  void OnProcess(social_screens::Answer<social_screens::RS::GetShoreholdProcessResponseData> answer);
  void OnOtherProfile(social_screens::Answer<social_screens::RS::GetOtherProfileResponseData> answer);
  void OnOtherProfileFailed();
  // The queued notices.
  void ApplyAccount(Ref<social_screens::RS::GetAccountResponseData> data);
  void ApplyWeapons(List<Ref<social_screens::CM::WeaponInfo>> weapons);

 private:
  void Fill(const Ref<GameObject>& source, const Ref<GameObject>& parent, std::vector<Ref<ProfileCell>>& row,
            size_t count);
  static void Clear(std::vector<Ref<ProfileCell>>& row);
  void Refresh();
  template <class Call>
  void Start(std::shared_ptr<Call> call);

  std::vector<Ref<ProfileCell>> supporters_, weapons_, accessories_, tickets_;
  bool started_ = false;
  bool editWired_ = false;
  int32_t progressWeapon_ = 0;
  // The account shown last ("" the own); another account's records are never drawn as its.
  Str shownAccount_ = Str("");
};

class E_LProfile : public E_VMF_UI_Layer {
 public:
  Ref<::C_LProfile> C_LProfile;
  void SocketLink() override;
  void SocketUnlink() override {}
  // Also tells the menu's turret rig how to ask an opened profile whether it shows another player.
  static void RegisterTemplate();
};
