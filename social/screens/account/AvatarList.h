#pragma once
// The avatar list of the name change screen, and in a second instance its border list: every
// configured item of the list's kind in a four-column grid, the item in use marked, a locked
// item's reason and a buyable one's price shown, the selected item previewed large with the
// account's current item of the other kind. Equipping or buying an item hands it to the change
// screen, which shows it and saves it on the account.
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

// The account screens keep to a namespace of their own: the menus' tests name their fakes alike.
namespace account_screens {

class SocketI_AvatarList : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_AvatarList
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketI_AvatarListRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_AvatarList : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_AvatarList
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketO_AvatarListRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_AvatarList;

// One item of the grid, and the large preview.
class C_AvatarListItem : public Component {
 public:
  Ref<GameObject> ItemForNone;
  Ref<Image> AvatarImage;
  Ref<Image> OtherAvatarImage;
  Ref<Image> LockImage;
  Ref<Text> InUseTxt;
  Ref<Text> LockTxt;
  Ref<Text> PriceTxt;
  Ref<GameObject> LockLabelTxt;
  Ref<GameObject> SelectObject;
  Ref<Image> UnselectImage;
  int32_t AvatarId = 0;
  Ref<Text> nameTxt;
  Ref<Text> descriptionTxt;
  int32_t avatarId = 0;
  Ref<Button> myButton;
  // What the item's button hands the list: the record, the lock reason it was drawn with, and
  // whether the press works the holiday item's lock out again.
  Ref<services_detail::CM::AvatarItem> data;
  Str reason;
  bool recheckHoliday = false;
  Ref<C_AvatarList> list;

  void Show(const Ref<services_detail::CM::AvatarItem>& item, int32_t currentItemId, const Str& lockContent);
  void ShowOtherImg(int32_t itemId, bool isAvatar);
  void ActiveInUse(int32_t equippedAvatarId);
  void Pressed();
};

class C_AvatarList : public VMF_UIComponent {
 public:
  // The holiday item, whose lock follows the account's weapons; the border list's no-border item.
  static constexpr int32_t kHolidayItem = 66;
  static constexpr int32_t kNoBorderItem = 32;

  Ref<SocketI_AvatarList> SocketI = New<SocketI_AvatarList>();
  Ref<SocketO_AvatarList> SocketO = New<SocketO_AvatarList>();
  Ref<GameObject> ItemPrefab;
  std::vector<Ref<GameObject>> ItemPrefabs;
  Ref<RectTransform> Container;
  Ref<Button> BackButton;
  Ref<GameObject> RegionListPanel;
  Ref<GameObject> E_LLoading;
  Ref<C_AvatarListItem> SelectAvatar;
  Ref<Button> EquipButton;
  Ref<Button> EquippedButton;
  Ref<Button> BuyButton;
  bool isAvatar = true;
  int32_t currentAvatarId = 0;
  int32_t equippedAvatarId = 0;
  Ref<services_detail::RS::GetAccountResponseData> AccountInfo;
  Ref<services_detail::RS::GetTopZDLeaderboardResponseData> TopZDLeaderboard;
  bool getDone = false;
  std::vector<Ref<C_AvatarListItem>> c_AvatarListItems;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void InitPrefab();
  void Reshow();
  Str GetLockContent(const Ref<services_detail::CM::AvatarItem>& avatarItem) const;
  void SetSelectedAvatar(const Ref<services_detail::CM::AvatarItem>& avatar, bool isLocked);
  void HandleEquipButtonClicked();
  void HandleBuyButtonClicked();
  void OnReceiveAvatar(int32_t avatarId, Ref<UiSprite> sprite);
  void OnReceiveBorder(int32_t borderId, Ref<UiSprite> sprite);
  static bool CheckLockAvatarBorderNoel(const Ref<services_detail::RS::GetAccountResponseData>& accountInfo,
                                        const Ref<services_detail::CM::AvatarItem>& border);
  void SyncColor();
  Ref<GameObject> GetNewItem(int32_t index);
  void ActiveLoading(bool active);
  void Back();
  void ItemClicked(const Ref<C_AvatarListItem>& item);
  // The configured items of this list's kind, in configuration order.
  std::vector<Ref<services_detail::CM::AvatarItem>> Items() const;

  // The answers, on the main loop.
  using AccountAnswer = SocketI_UIManager::RecordAnswer<services_detail::RS::GetAccountResponseData>;
  using BuyAnswer = SocketI_UIManager::RecordAnswer<services_detail::RS::BuyAvatarResponseData>;
  struct AccountRead {
    Ref<SocketI_AvatarList> in;
    AccountAnswer Run() const;
  };
  struct Purchase {
    Ref<SocketI_AvatarList> in;
    int32_t id = 0;
    BuyAnswer Run() const;
  };
  void OnAccountAnswer(const AccountRead& read, const AccountAnswer& answer);
  void OnAccountFailed(const AccountRead& read);
  void OnBuyAnswer(const Purchase& purchase, const BuyAnswer& answer);
  void OnBuyFailed(const Purchase& purchase);

 private:
  void GetAccountInfo();
  // The account's current id of this list's kind, and of the other kind.
  int32_t CurrentId(bool ofAvatars) const;
  bool Owns(int32_t id) const;
  // One item drawn, checked against the id in use and given its press (InitPrefab and Reshow).
  void Place(const Ref<C_AvatarListItem>& view, const Ref<services_detail::CM::AvatarItem>& item,
             const std::vector<Ref<services_detail::CM::AvatarItem>>& items, bool recheckHoliday);
  void Publish(int32_t id);
  bool buying_ = false;
};

}  // namespace account_screens
