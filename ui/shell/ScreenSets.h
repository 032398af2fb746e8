#pragma once
// The message sets the router wires to screens of the meta-game and to the menu tutorial: the
// arsenal's hubs, item screens and panels, declared here so that the router can link them by name
// and the screens above it can carry them. The layer types of the shop's buy popups are here too:
// the router and the menus match those layers by type.
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

// The sets of the older arsenal hub (and the newer hub's accessory inventory).
class SocketO_LArsenal : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LArsenal
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_LArsenalRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LArsenal : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LArsenal
#define SHOREHOLD_UI_ROWS "ui/shell/SocketI_LArsenalRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

// The sets of the weapon screen and the weapon parts screen.
class SocketO_LArsenalAccessory : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LArsenalAccessory
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_LArsenalAccessoryRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LArsenalAccessory : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LArsenalAccessory
#define SHOREHOLD_UI_ROWS "ui/shell/SocketI_LArsenalAccessoryRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

// The sets of the parts screen's weapon-class texts.
class SocketO_LArsenalAccessoryHelper : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LArsenalAccessoryHelper
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_LArsenalAccessoryHelperRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LArsenalAccessoryHelper : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LArsenalAccessoryHelper
#define SHOREHOLD_UI_ROWS "ui/shell/NoRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

// The sets of the armour screen.
class SocketO_LArsenalShield : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LArsenalShield
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_LArsenalShieldRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LArsenalShield : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LArsenalShield
#define SHOREHOLD_UI_ROWS "ui/shell/SocketI_LArsenalShieldRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

// The sets of the turret screen and its upgrade screen.
class SocketO_LArsenalTurret : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LArsenalTurret
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_LArsenalTurretRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LArsenalTurret : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LArsenalTurret
#define SHOREHOLD_UI_ROWS "ui/shell/SocketI_LArsenalTurretRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

// The sets of the supporter screen and its upgrade screen.
class SocketO_LArsenalSupporter : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LArsenalSupporter
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_LArsenalSupporterRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LArsenalSupporter : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LArsenalSupporter
#define SHOREHOLD_UI_ROWS "ui/shell/SocketI_LArsenalSupporterRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

// The sets of the newer hub's item panels and the accessory screens.
class SocketO_ArsenalWeaponN : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_ArsenalWeaponN
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_ArsenalWeaponNRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_ArsenalWeaponN : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_ArsenalWeaponN
#define SHOREHOLD_UI_ROWS "ui/shell/SocketI_ArsenalWeaponNRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

// The sets of the menu tutorial.
class SocketO_LTutorial : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LTutorial
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_LTutorialRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LTutorial : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LTutorial
#define SHOREHOLD_UI_ROWS "ui/shell/NoRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

// The buy popups of a weapon or turret, of a booster and of ammunition.
class E_LPopupBuyWeapon : public E_VMF_UI_Layer {};
class E_LPopupBuyBooster : public E_VMF_UI_Layer {};
class E_LPopupBuyAmmo : public E_VMF_UI_Layer {};
