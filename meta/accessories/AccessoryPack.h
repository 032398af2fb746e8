#pragma once
// The accessory pack preview "E_LAccessoryPack": 30 accessories rolled on the device for the
// legendary chest, in tabs by type (the lists build their cells once, on their first showing), and
// the detail panel of the one tapped: type, quality and lines. Nothing is bought here; the sample
// is rolled afresh each time the layer is created.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Base.h"
#include "base/Random.h"
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"
#include "framework/VMF_Component.h"
#include "meta/preview/ArsenalHelpper.h"
#include "services/data/DataCells.h"
#include "ui/shell/Layer.h"

namespace accessories {

class AccessoryScrollView;
class C_LAccessoryPack;

// The text and number forms the accessory panels share.
namespace accessory_text {
// ASCII upper case, as the panels show names and qualities.
std::string Upper(std::string s);
// Rounded to `decimals`, a half to the even neighbour.
double RoundEven(double value, int decimals);
// The shortest form that reads back as the same number, no trailing zeros.
std::string Shortest(double value);
std::string Shortest(float value);
}  // namespace accessory_text

// Names the screens show for types, qualities and lines.
struct AccessoryNames {
  static std::string Type(AccessoryTabType type);
  static std::string Quality(AccessoryQuality quality);
  static std::string Attribute(AccessoryAttributeType type);
};

// The small cell of the pack preview's lists.
class AccessoryCellInformation : public Component {
 public:
  Ref<AccessoryScrollView> scrollView;
  Ref<Button> myButton;
  // The quality badge shown (index into the template's quality sprites), -1 before any.
  int32_t qualityIcon = -1;
  std::string type;
  int32_t myIndex = -1;
  Ref<AccessoryCellDto> accessory;

  virtual void UpdateContent(const Ref<AccessoryCellDto>& itemData);
  virtual void SetCellUI(const Ref<AccessoryCellDto>& itemData);
  void SetScrollViewScript(const Ref<AccessoryScrollView>& script);
  void OnClick();
};

// The pack preview's list of all the rolled records; the per-type lists hold the records of one
// type.
class AccessoryScrollView : public Component {
 public:
  using Cells = ArsenalHelpper::Cells;
  Ref<accessories::C_LAccessoryPack> C_LAccessoryPack;
  Ref<GameObject> cellContainerRect;
  Cells allAccessory;
  std::vector<Ref<AccessoryCellInformation>> cells;
  bool firstUpdate = true;

  // Shown: takes the preview's records and builds once.
  void OnEnable() override;
  virtual void InitData();
  virtual void UpdateContent(const Cells& data);
  Ref<AccessoryCellInformation> CreateCell();
  void ShowAccessoryInformation(const Ref<AccessoryCellDto>& data);
};

// A per-type list: the records of `listType` (none for a kind no record has).
class AccessoryTypeScrollView : public AccessoryScrollView {
 public:
  Cells listItem;
  // The type listed; none lists nothing (the skin list).
  bool listsType = true;
  AccessoryTabType listType = AccessoryTabType::Suppessor;
  void OnEnable() override;
  void InitData() override;
};

class C_LAccessoryPack : public VMF_UIComponent {
 public:
  static constexpr int kTabs = 7;
  static constexpr int kRows = 4;

  // Nothing of the preview is wired beyond the loading pair every layer has.
  Ref<SocketO_Layer> SocketO = New<SocketO_Layer>();

  // One toggle per tab index: All, FlashLight, Suppessor, Magazine, Charm, Skin, Special.
  std::array<Ref<Toggle>, kTabs> tabToggles{};
  std::array<Ref<GameObject>, kTabs> ListAccessoryElement{};
  std::array<Color, kTabs> iconsTab{};
  std::array<bool, kTabs> listSelectedBG{};
  AccessoryTabType currentTab = AccessoryTabType::All;
  std::string itemNameTxt, QualityTxt, Type;
  std::array<std::string, kRows> AttributeValueTxt{};
  std::array<bool, kRows> options{};
  ArsenalHelpper::Cells allAccessory;
  // The generator of the sample (the shared one unless a test seeds its own).
  Random* random = nullptr;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override {}

  void ShowAccessoryInformation(const Ref<AccessoryCellDto>& data);
  void ShowAttribute(const Ref<AccessoryCellDto>& data);
  void UpdateSelectedTab(int32_t tabIndex, bool active);
  void OnValueChange(int32_t tabIndex, bool isOn, AccessoryTabType tabType);
  const ArsenalHelpper::Cells& GetAllItem() const { return allAccessory; }
  // A new roll of the sample, not kept.
  ArsenalHelpper::Cells GetAllAccessory();

  void OnAllToggle(bool on) { OnValueChange(0, on, AccessoryTabType::All); }
  void OnFlashLightToggle(bool on) { OnValueChange(1, on, AccessoryTabType::FlashLight); }
  void OnSuppessorToggle(bool on) { OnValueChange(2, on, AccessoryTabType::Suppessor); }
  void OnMagazineToggle(bool on) { OnValueChange(3, on, AccessoryTabType::Magazine); }
  void OnCharmToggle(bool on) { OnValueChange(4, on, AccessoryTabType::Charm); }
  void OnSkinToggle(bool) {}
  void OnSpecialToggle(bool on) { OnValueChange(6, on, AccessoryTabType::SpecialAccessories); }
};

class E_LAccessoryPack : public E_VMF_UI_Layer {
 public:
  Ref<accessories::C_LAccessoryPack> C_LAccessoryPack;
  void SocketLink() override { C_LAccessoryPack = GetComponent<accessories::C_LAccessoryPack>(); }
  void SocketUnlink() override {}
  static void RegisterTemplate();
};

}  // namespace accessories
