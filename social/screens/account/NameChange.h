#pragma once
// The change screen of an existing account: its nickname, region, avatar and border. Each kind of
// change costs the configured gold unless the account still holds a free change of that kind;
// every change is one request to the data manager, and an accepted one reloads the account and
// redraws the screen from it. The region list and the avatar and border lists are panels of the
// same layer.
#include <cstdint>

#include "base/Base.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/VMF_Component.h"
#include "social/screens/account/AvatarList.h"
#include "social/screens/account/NameRegion.h"
#include "ui/shell/Layer.h"
#include "ui/shell/MessageSet.h"
#include "ui/shell/RouterSets.h"

namespace account_screens {

class C_UpdateNameRegion : public VMF_UIComponent {
 public:
  Ref<SocketI_CreateNameRegion> SocketI = New<SocketI_CreateNameRegion>();
  Ref<SocketO_CreateNameRegion> SocketO = New<SocketO_CreateNameRegion>();
  Ref<Button> CloseButton;
  Ref<InputField> Nickname;
  Ref<Text> Hint;
  Ref<Button> ChangeNameButton;
  Ref<Button> ChangeRegionButton;
  Ref<Button> ChangeAvatarButton;
  Ref<Button> OpenRegionListButton;
  Ref<Button> OpenAvatarListButton;
  Ref<Button> BackButton;
  Ref<Image> MyRegion;
  Ref<Image> SelectedRegionImage;
  Ref<Text> SelectedRegionText;
  Ref<Image> AvatarImg;
  Ref<Image> BorderImg;
  Ref<Text> goldChnageName;
  Ref<Text> goldChangeRegion;
  Ref<Text> goldChangeAvatar;
  Ref<GameObject> RegionListPanel;
  Ref<GameObject> AvatarListPanel;
  List<Str> nameList;
  List<Ref<UiSprite>> spriteList;
  int32_t itemAmount = 0;
  Ref<LayoutElement> carret;
  Str SelectedRegionName;
  int32_t SelectAvatarId = 0;
  int32_t SelectBorderId = 0;
  Ref<services_detail::CM::AccountInfo> newAccount;
  // The name change waiting for its confirm dialog.
  Str nickname;
  Str region;
  int32_t avatarId = 0;
  int32_t boderId = 0;

  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void ChangeLayer();
  void OpenRegionList();
  void OpenAvatarList();
  void ResetAlert(const Str& typed);
  void ShowPopupConfirmContentActionName();
  void ShowPopupConfirmContentActionRegion();
  void ShowPopupConfirmContentActionAvatar();
  void UpdateNameOnServer();
  void UpdateRegion();
  void UpdateAvatar();

  Str GetCurrentName() { return SelectedRegionName; }
  List<Str> GetRegionNames();
  List<Ref<UiSprite>> GetRegionSprites();
  int32_t GetRegionAmount() { return itemAmount; }
  void DisplayRegion(Str region, Ref<UiSprite> sprite);
  void DisplayAvatar(int32_t id, Ref<UiSprite> sprite);
  void DisplayBorder(int32_t id, Ref<UiSprite> sprite);

  // The server calls, each on a worker; their answers come back on the main loop.
  using CheckAnswer = SocketI_UIManager::CodeAnswer;
  using AccountAnswer = SocketI_UIManager::RecordAnswer<services_detail::RS::GetAccountResponseData>;
  struct NameCheck {
    Ref<SocketI_CreateNameRegion> in;
    Str nickname, region;
    int32_t avatarId = 0, borderId = 0;
    CheckAnswer Run() const;
  };
  struct Change {
    Ref<SocketI_CreateNameRegion> in;
    Ref<services_detail::RQ::UpdateNicknameAndRegionRequestData> request;
    bool updateRegion = false, updateAvatar = false, updateBorder = false;
    CheckAnswer Run() const;
  };
  struct AccountRead {
    Ref<SocketI_CreateNameRegion> in;
    AccountAnswer Run() const;
  };
  void OnCheckNicknameSuccess(const NameCheck& check, const CheckAnswer& answer);
  void OnCheckNicknameFailed(const NameCheck& check);
  void OnUpdateNameRegionSuccess(const Change& change, const CheckAnswer& answer);
  void OnUpdateNameRegionFailed(const Change& change);
  void OnAccountAnswer(const AccountRead& read, const AccountAnswer& answer);
  void OnAccountFailed(const AccountRead&) {}

 private:
  void GetNameRegion();
  void DisplayMyRegion(const Str& name, const Ref<UiSprite>& flag);
  void GetAvatar();
  void GetGold();
  void GetAccountInfo();
  void UpdateName();
  // The confirm text of the typed name's change, or empty when the name is the current one.
  Str NameConfirmText() const;
  void HandleCheckNicknameAsync(const Str& nickname, const Str& region, int32_t avatarId, int32_t borderId);
  void HandleUpdateNameRegionAsync(const Str& nickname, const Str& region, int32_t avatarId, int32_t borderId,
                                   bool updateRegion, bool updateAvatar, bool updateBorder);
  // Whether the account still holds a free change of the kind at `entry`.
  bool FreeChange(size_t entry) const;
  void ShowAlert();
  void ShowInvalidNickname();
  void ShowNicknameAlreadyExisted();
  // Shows why the server refused the nickname; false when the answer is no such refusal.
  bool ShowNameRefusal(const CheckAnswer& answer);
  bool caretFixed_ = false;
};

// The change screen's layer: the screen and its region list on the layer's object, the avatar
// and border lists on panels of their own. Its links join the lists to the screen and to each
// other; the router's links serve the screen and, through it, both lists' account reads.
class E_LUpdateNameRegion : public E_VMF_UI_Layer {
 public:
  Ref<account_screens::C_UpdateNameRegion> C_LUpdateNameRegion;
  Ref<account_screens::C_RegionList> C_RegionList;
  Ref<account_screens::C_AvatarList> C_AvatarList;
  Ref<account_screens::C_AvatarList> C_BorderList;
  void SocketLink() override;
  void SocketUnlink() override;

 private:
  std::vector<LinkToken> links_;
};

}  // namespace account_screens
