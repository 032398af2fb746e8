// The registries of the fake account screens' sets.
#include "tests/ui/FakeScreens.h"

namespace ui_test {

// Each block sets the four macros and then includes the registry template, which has to undefine
// them again, since the next block defines the same names with other values. Class, rows file and
// base must match what the header gives MessageSetBody.inl for the same class.
#define SHOREHOLD_UI_SET SocketO_FakeLSelectAccount
#define SHOREHOLD_UI_ROWS "ui/shell/NoRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
// Passed by address, so this set refers to the one registry of its base class and holds no copy.
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketI_FakeLSelectAccount
#define SHOREHOLD_UI_ROWS "tests/ui/fakes/LSelectAccountI.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketO_FakeSelectServer
#define SHOREHOLD_UI_ROWS "tests/ui/fakes/SelectServerO.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketI_FakeSelectServer
#define SHOREHOLD_UI_ROWS "tests/ui/fakes/SelectServerI.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
// This pair serves both nickname screens, because C_FakeNameRegion hosts the first-time route and
// the change route. A row added here shows up in both.
#define SHOREHOLD_UI_SET SocketO_FakeCreateNameRegion
#define SHOREHOLD_UI_ROWS "tests/ui/fakes/CreateNameRegionO.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketI_FakeCreateNameRegion
#define SHOREHOLD_UI_ROWS "tests/ui/fakes/CreateNameRegionI.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketO_FakeAvatarList
// With no outgoing rows of its own, the list has to get ShowLoading and HideLoading, which
// WireLists looks up on this set, from the SocketO_Layer base.
#define SHOREHOLD_UI_ROWS "ui/shell/NoRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketI_FakeAvatarList
// The avatar list and the border list are both built on this set, so WireLists finds BuyAvatar
// under one name for both.
#define SHOREHOLD_UI_ROWS "tests/ui/fakes/AvatarListI.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketO_FakeLBackpack
#define SHOREHOLD_UI_ROWS "tests/ui/fakes/LBackpackO.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketI_FakeLBackpack
#define SHOREHOLD_UI_ROWS "tests/ui/fakes/LBackpackI.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketO_FakeLPopupBuyWeapon
#define SHOREHOLD_UI_ROWS "tests/ui/fakes/LPopupBuyWeaponO.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketI_FakeLPopupBuyWeapon
// The popup's route names SetWeapon, SetTextButton and SetOKAction in its passIn, so the row names
// here have to agree with BuyWeapon().
#define SHOREHOLD_UI_ROWS "tests/ui/fakes/LPopupBuyWeaponI.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

}  // namespace ui_test
