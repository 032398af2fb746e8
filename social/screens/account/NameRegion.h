#pragma once
// The first-time nickname and region screen of a new account, and the region list it owns.
//
// The screen proposes a random nickname, keeps the typed one to the nickname's characters and
// length every frame, checks it locally and then on the server, stores nickname, region and
// avatar on the cached account, and moves on: into the tutorial battle when the account has not
// played it, else to the main menu. The region list is a panel of the same layer: it asks its
// owner for the names, flags, count and current region, and reports a tapped region back.
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "engine/core/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/Delegate.h"
#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class ScrollRectEnsureVisible;
class LayoutElement;

// The account screens keep to a namespace of their own: the menus' tests name their fakes alike.
namespace account_screens {

class SocketI_CreateNameRegion : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_CreateNameRegion
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketI_CreateNameRegionRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_CreateNameRegion : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_CreateNameRegion
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketO_CreateNameRegionRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_RegionList : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_RegionList
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketI_RegionListRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_RegionList : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_RegionList
#define SHOREHOLD_UI_ROWS "social/screens/account/SocketO_RegionListRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

// What the first-time and the change screens share: the configured regions' names in order (none
// without a configuration) and their flags; the nickname input's caret laid flush with the field
// (true once it is); the typed text kept to the nickname's characters; and the hint under the
// input with the OK popup that repeat a refusal, cleared again by typing.
List<Str> ConfiguredRegionNames();
List<Ref<UiSprite>> RegionFlags(const List<Str>& names);
bool FixNicknameCaret(const Ref<InputField>& input, Ref<LayoutElement>& caret);
void FilterNickname(const Ref<InputField>& input);
void ShowNameHint(const Ref<Text>& hint, const SocketO_CreateNameRegion& out, const Str& text);
void ClearNameHint(const Ref<Text>& hint);

// Both screens answer the region list's queries and take its and the avatar list's choice.
template <class Screen>
void RegisterRegionQueries(SocketO_CreateNameRegion& o, Screen* screen) {
  using VelmorFW::EventDriven::Bind;
  o.CurrentName->Register(Bind<&Screen::GetCurrentName>(screen));
  o.ListName->Register(Bind<&Screen::GetRegionNames>(screen));
  o.ListSprite->Register(Bind<&Screen::GetRegionSprites>(screen));
  o.RegionAmount->Register(Bind<&Screen::GetRegionAmount>(screen));
  o.DisplayRegion->Register(Bind<&Screen::DisplayRegion>(screen));
  o.DisplayAvatar->Register(Bind<&Screen::DisplayAvatar>(screen));
}
// False when the set was already disposed and holds nothing to unregister.
bool UnregisterRegionQueries(SocketO_CreateNameRegion& o);

// Two region names the game knows by name.
struct Region {
  static constexpr const char* China = "China";
  static constexpr const char* Russia = "Russia";
};

class C_RegionList;

// One region of the list; its object is named after the region.
class C_RegionListItem : public Component {
 public:
  Ref<Text> RegionName;
  Ref<Image> RegionImage;
  Ref<Image> MyImage;
  Ref<GameObject> SelectObj;
  // What the item's button hands the list.
  Str region;
  Ref<UiSprite> flag;
  Ref<C_RegionList> list;

  void Pressed();
};

class C_RegionList : public VMF_UIComponent {
 public:
  Ref<SocketI_RegionList> SocketI = New<SocketI_RegionList>();
  Ref<SocketO_RegionList> SocketO = New<SocketO_RegionList>();
  Ref<::ScrollRectEnsureVisible> ScrollRectEnsureVisible;
  Ref<RectTransform> Target;
  Ref<GameObject> ItemPrefab;
  Ref<RectTransform> Container;
  std::vector<Ref<GameObject>> ItemPrefabs;
  Ref<Button> BackButton;
  Ref<GameObject> RegionListPanel;
  Str currentName;
  Ref<InputField> SearchInput;
  Ref<Button> SearchBtn;

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override;

  void InitPrefab();
  void SetSelectedRegion(const Str& region, const Ref<UiSprite>& sprite);
  void SyncColor();
  void Back();
  void HandleSearchBtnClicked();
  void HandleSearchInputEndEdit(const Str& text);
  Ref<GameObject> GetNewItem();
  // The items under the container, in order.
  std::vector<Ref<C_RegionListItem>> Items() const;

 private:
  Routine CenterOnItemAsync();
  void SetProperty(const Ref<C_RegionListItem>& item, const Str& name, const Ref<UiSprite>& sprite);
};

class C_CreateNameRegion : public VMF_UIComponent {
 public:
  Ref<SocketI_CreateNameRegion> SocketI = New<SocketI_CreateNameRegion>();
  Ref<SocketO_CreateNameRegion> SocketO = New<SocketO_CreateNameRegion>();
  Ref<Text> Version;
  Ref<InputField> Nickname;
  Ref<Text> Hint;
  Ref<Button> CreateButton;
  Ref<Button> OpenRegionListButton;
  Ref<Button> RandomNameButton;
  Ref<Image> SelectedRegionImage;
  Ref<GameObject> RegionListPanel;
  List<Str> nameList;
  List<Ref<UiSprite>> spriteList;
  int32_t itemAmount = 0;
  Ref<LayoutElement> carret;
  Str SelectedRegionName;
  int32_t SelectAvatarId = 0;

  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // The local nickname rule: at least 3 characters, a letter or digit first, no white space last.
  static bool CheckRules(const Str& nickname);

  void RandomName();
  void CreateNameRegion();
  void OpenRegionList();
  void ResetAlert(const Str& typed);
  void LoadTutorial();
  void ChangeLayer() { LoadTutorial(); }

  Str GetCurrentName() { return SelectedRegionName; }
  List<Str> GetRegionNames();
  List<Ref<UiSprite>> GetRegionSprites();
  int32_t GetRegionAmount() { return itemAmount; }
  void DisplayRegion(Str region, Ref<UiSprite> sprite);
  void DisplayAvatar(int32_t id, Ref<UiSprite> sprite);

 private:
  void UpdateNameRegion(const Str& nickname, const Str& region, int32_t avatarId);
  Ref<services_detail::RS::GetAccountResponseData> AccountAnswer();
  void ShowAlert();
  void ShowInvalidNickname();
  void ShowNicknameAlreadyExisted();
  bool caretFixed_ = false;
};

// The first-time screen's layer: the screen and its region list on the layer's own object, the
// list's queries answered by the screen and its choice shown by it.
class E_LCreateNameRegion : public E_VMF_UI_Layer {
 public:
  Ref<account_screens::C_CreateNameRegion> C_CreateNameRegion;
  Ref<account_screens::C_RegionList> RegionList;
  void SocketLink() override;
  void SocketUnlink() override;
};

}  // namespace account_screens
