#pragma once
// Recording fakes of the screens that the layers above the menus build (the arsenal's older hub
// and item screens, the account screens): the router's tests open them through the router's own
// route records, and each fake records every command and value the router hands it.
// FakeScreens::Register() adds their templates and routes to the menus; call it before the menu
// boots.
#include <mutex>
#include <string>
#include <vector>

#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"
#include "ui/shell/MessageSet.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenSets.h"

namespace ui_test {

class C_FakeScreen : public VMF_UIComponent {
 public:
  struct Call {
    std::string message;
    std::vector<std::string> args;
  };
  // The commands and values handed to the screen, in order (data events may hand them on any
  // thread).
  std::vector<Call> Calls() const;
  bool Called(const std::string& message) const;
  bool Called(const std::string& message, const std::vector<std::string>& args) const;

  virtual SetHandle Outgoing() = 0;
  virtual SetHandle Incoming() = 0;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override {}

 private:
  struct Recorder;
  void Record(Call call);

  mutable std::mutex callsLock_;
  std::vector<Call> calls_;
  std::vector<LinkToken> recorders_;
};

// The backpack's and the weapon buy popup's sets, and the account screens', as the router's
// routes wire them.
class SocketO_FakeLBackpack : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_FakeLBackpack
#define SHOREHOLD_UI_ROWS "tests/ui/fakes/LBackpackO.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_FakeLBackpack : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_FakeLBackpack
#define SHOREHOLD_UI_ROWS "tests/ui/fakes/LBackpackI.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_FakeLPopupBuyWeapon : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_FakeLPopupBuyWeapon
#define SHOREHOLD_UI_ROWS "tests/ui/fakes/LPopupBuyWeaponO.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_FakeLPopupBuyWeapon : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_FakeLPopupBuyWeapon
#define SHOREHOLD_UI_ROWS "tests/ui/fakes/LPopupBuyWeaponI.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_FakeLSelectAccount : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_FakeLSelectAccount
#define SHOREHOLD_UI_ROWS "ui/shell/NoRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_FakeLSelectAccount : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_FakeLSelectAccount
#define SHOREHOLD_UI_ROWS "tests/ui/fakes/LSelectAccountI.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_FakeSelectServer : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_FakeSelectServer
#define SHOREHOLD_UI_ROWS "tests/ui/fakes/SelectServerO.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_FakeSelectServer : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_FakeSelectServer
#define SHOREHOLD_UI_ROWS "tests/ui/fakes/SelectServerI.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_FakeCreateNameRegion : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_FakeCreateNameRegion
#define SHOREHOLD_UI_ROWS "tests/ui/fakes/CreateNameRegionO.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_FakeCreateNameRegion : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_FakeCreateNameRegion
#define SHOREHOLD_UI_ROWS "tests/ui/fakes/CreateNameRegionI.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_FakeAvatarList : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_FakeAvatarList
#define SHOREHOLD_UI_ROWS "ui/shell/NoRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_FakeAvatarList : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_FakeAvatarList
#define SHOREHOLD_UI_ROWS "tests/ui/fakes/AvatarListI.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

// A fake component C_<Name> on the sets Socket{O,I}_<Sets>.
#define SHOREHOLD_FAKE_COMPONENT(Name, Sets)                 \
  class C_##Name : public C_FakeScreen {                     \
   public:                                                   \
    Ref<SocketO_##Sets> SocketO = New<SocketO_##Sets>();     \
    Ref<SocketI_##Sets> SocketI = New<SocketI_##Sets>();     \
    SetHandle Outgoing() override { return SetOf(SocketO); } \
    SetHandle Incoming() override { return SetOf(SocketI); } \
    void OnComponentDestroy() override {                     \
      SocketO->Dispose();                                    \
      SocketI->Dispose();                                    \
    }                                                        \
  };

// A fake screen C_<Name> and its layer E_<Name> with the field `screen`.
#define SHOREHOLD_FAKE_SCREEN(Name, Sets)                             \
  SHOREHOLD_FAKE_COMPONENT(Name, Sets)                                \
  class E_##Name : public E_VMF_UI_Layer {                            \
   public:                                                            \
    Ref<C_##Name> screen;                                             \
    void SocketLink() override { screen = GetComponent<C_##Name>(); } \
  };

SHOREHOLD_FAKE_SCREEN(FakeArsenal, LArsenal)
SHOREHOLD_FAKE_SCREEN(FakeWeapon, LArsenalAccessory)
SHOREHOLD_FAKE_SCREEN(FakeWeaponParts, LArsenalAccessory)
SHOREHOLD_FAKE_SCREEN(FakeWeaponClass, LArsenalAccessoryHelper)
SHOREHOLD_FAKE_SCREEN(FakeShield, LArsenalShield)
SHOREHOLD_FAKE_SCREEN(FakeTurret, LArsenalTurret)
SHOREHOLD_FAKE_SCREEN(FakeTurretUpgrade, LArsenalTurret)
SHOREHOLD_FAKE_SCREEN(FakeSupporter, LArsenalSupporter)
SHOREHOLD_FAKE_SCREEN(FakeSupporterUpgrade, LArsenalSupporter)
SHOREHOLD_FAKE_SCREEN(FakeWeaponNew, ArsenalWeaponN)
SHOREHOLD_FAKE_SCREEN(FakeTurretNew, ArsenalWeaponN)
SHOREHOLD_FAKE_SCREEN(FakeSupporterNew, ArsenalWeaponN)
SHOREHOLD_FAKE_SCREEN(FakeSelectAccount, FakeLSelectAccount)
SHOREHOLD_FAKE_SCREEN(FakeSelectServer, FakeSelectServer)
SHOREHOLD_FAKE_SCREEN(FakeBackpack, FakeLBackpack)
SHOREHOLD_FAKE_SCREEN(FakeBuyWeapon, FakeLPopupBuyWeapon)

#undef SHOREHOLD_FAKE_SCREEN

// The region list of the two nickname screens: linked by the screen itself, never by the router.
class C_FakeRegionList : public C_FakeScreen {
 public:
  SetHandle Outgoing() override { return {}; }
  SetHandle Incoming() override { return {}; }
};

SHOREHOLD_FAKE_COMPONENT(FakeAvatarList, FakeAvatarList)
// The nickname screens: the first-time one and the change screen share their sets.
SHOREHOLD_FAKE_COMPONENT(FakeNameRegion, FakeCreateNameRegion)
#undef SHOREHOLD_FAKE_COMPONENT

class E_FakeCreateNameRegion : public E_VMF_UI_Layer {
 public:
  Ref<C_FakeNameRegion> screen;
  Ref<C_FakeRegionList> regions;
  void SocketLink() override {
    screen = GetComponent<C_FakeNameRegion>();
    regions = GetComponent<C_FakeRegionList>();
  }
};

// The change screen: the screen and its region list on the layer's object, the avatar and the
// border lists on panels of their own (the template sets the fields).
class E_FakeUpdateNameRegion : public E_VMF_UI_Layer {
 public:
  Ref<C_FakeNameRegion> screen;
  Ref<C_FakeRegionList> regions;
  Ref<C_FakeAvatarList> avatars;
  Ref<C_FakeAvatarList> borders;
};

struct FakeScreens {
  // The fakes' templates and routes, once per process; before the menu boots.
  static void Register();
};

}  // namespace ui_test
