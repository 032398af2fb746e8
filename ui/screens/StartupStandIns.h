#pragma once
// The start-up's account screens that later parts build (the account and server pickers and the
// nickname and region screen), as stand-ins generated from the message sets the
// router wires: each records what the router hands it (C_StandIn). The auto-login screen, whose
// component is built, is a real layer.
#include "services/startup/C_AutoLogin.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/StandIn.h"

#ifndef SHOREHOLD_SI_CAT
#define SHOREHOLD_SI_CAT(a, b) SHOREHOLD_SI_CAT2(a, b)
#define SHOREHOLD_SI_CAT2(a, b) a##b
#endif

#define SHOREHOLD_STANDIN_NAME LSelectAccount
#define SHOREHOLD_STANDIN_ENTITY E_LSelectAccount
#define SHOREHOLD_STANDIN_FIELD C_LSelectAccount
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/None.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/LSelectAccountI.inl"
#include "ui/screens/StartupStandInScreen.inl"

#define SHOREHOLD_STANDIN_NAME SelectServer
#define SHOREHOLD_STANDIN_ENTITY E_LSelectServer
#define SHOREHOLD_STANDIN_FIELD SelectServer
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/SelectServerO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/SelectServerI.inl"
#include "ui/screens/StartupStandInScreen.inl"

#define SHOREHOLD_STANDIN_NAME CreateNameRegion
#define SHOREHOLD_STANDIN_ENTITY E_LCreateNameRegion
#define SHOREHOLD_STANDIN_FIELD C_CreateNameRegion
#define SHOREHOLD_STANDIN_OUT "ui/screens/standins/CreateNameRegionO.inl"
#define SHOREHOLD_STANDIN_IN "ui/screens/standins/CreateNameRegionI.inl"
#define SHOREHOLD_STANDIN_NO_ENTITY
#include "ui/screens/StartupStandInScreen.inl"

// The region list panel of the two nickname screens. Its queries and choice are linked by the
// screen's own entity, never by the router, so the stand-in has no messages yet.
class C_RegionList : public C_StandIn {
 public:
  SetHandle Outgoing() override { return {}; }
  SetHandle Incoming() override { return {}; }
};

// An avatar list of the change screen (its avatars, or a second one for its borders): the
// router wires its purchase and its loading overlay.
class SocketO_AvatarList : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_AvatarList
#define SHOREHOLD_UI_ROWS "ui/screens/standins/None.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_AvatarList : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_AvatarList
#define SHOREHOLD_UI_ROWS "ui/screens/standins/AvatarListI.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_AvatarList : public C_StandIn {
 public:
  Ref<SocketO_AvatarList> SocketO = New<SocketO_AvatarList>();
  Ref<SocketI_AvatarList> SocketI = New<SocketI_AvatarList>();
  SetHandle Outgoing() override { return SetOf(SocketO); }
  SetHandle Incoming() override { return SetOf(SocketI); }
  void OnComponentDestroy() override {
    SocketO->Dispose();
    SocketI->Dispose();
  }
};

// The change screen of an existing account's nickname, region, avatar and border: the creation
// screen's message sets.
class C_UpdateNameRegion : public C_StandIn {
 public:
  Ref<SocketO_CreateNameRegion> SocketO = New<SocketO_CreateNameRegion>();
  Ref<SocketI_CreateNameRegion> SocketI = New<SocketI_CreateNameRegion>();
  SetHandle Outgoing() override { return SetOf(SocketO); }
  SetHandle Incoming() override { return SetOf(SocketI); }
  void OnComponentDestroy() override {
    SocketO->Dispose();
    SocketI->Dispose();
  }
};

// The first-time nickname screen: the screen and its region list, both on the layer's object.
class E_LCreateNameRegion : public E_VMF_UI_Layer {
 public:
  Ref<::C_CreateNameRegion> C_CreateNameRegion;
  Ref<::C_RegionList> RegionList;
  void SocketLink() override {
    C_CreateNameRegion = GetComponent<::C_CreateNameRegion>();
    RegionList = GetComponent<::C_RegionList>();
  }
};

// The change screen: the screen and its region list on the layer's object, the avatar and the
// border lists on panels of their own; the fields are set by the layer's template.
class E_LUpdateNameRegion : public E_VMF_UI_Layer {
 public:
  Ref<C_UpdateNameRegion> C_LUpdateNameRegion;
  Ref<::C_RegionList> C_RegionList;
  Ref<::C_AvatarList> C_AvatarList;
  Ref<::C_AvatarList> C_BorderList;
};

// The auto-login screen: the step from a chosen server to the first playable screen.
class E_LAutoLogin : public E_VMF_UI_Layer {
 public:
  Ref<C_AutoLogin> AutoLogin;
  void SocketLink() override { AutoLogin = GetComponent<C_AutoLogin>(); }
};

struct StartupScreens {
  // Registers the layer templates of these screens under "Layers/<name>" (once per engine).
  static void RegisterTemplates();
};
