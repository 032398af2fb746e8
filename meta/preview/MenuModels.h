#pragma once
// Where the item previews get their model templates: the templates packaged with the app, and the
// asset packages, which may first have to be downloaded while listeners hear the progress 0..1.
// The asset manager serves them in the app; a host can install another source (the seam).
//
// MenuModelTemplates builds the menu models in code: a named node tree (the centre "TT" and the
// part nodes, each with its camera stop), the poses of ObjectPool_Item, an optional silencer part
// and, on turrets, the mounts named after the weapons they hold; weapons carry their part holders
// (a node per part level). The soldier of the main menu ("Char1") stands on its animator with the
// weapon root in its hands.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Seam.h"
#include "engine/core/Object.h"
#include "framework/Delegate.h"

// Scope: the scope package a weapon's menu model needs (by weapon id). Character: the soldiers'
// package (id unused). Supporter: the supporters' package.
enum class MenuModelKind : uint8_t { Weapon, Armor, Turret, Ammo, Scope, Character, Supporter };

class MenuModelSource : public Seam<MenuModelSource> {
 public:
  using Listener = VelmorFW::EventDriven::Delegate<void(float)>;
  using Delivery = std::function<void(Ref<GameObject>)>;
  virtual ~MenuModelSource() = default;

  // The item's template is on the device (packaged, or its package downloaded).
  virtual bool HavePackage(MenuModelKind kind, int32_t id) = 0;
  // A download of the item's package is queued.
  virtual bool HaveDownload(MenuModelKind kind, int32_t id) = 0;
  // Starts the download of the item's package; false when it could not start.
  virtual bool Download(MenuModelKind kind, int32_t id) = 0;
  virtual void AddListener(MenuModelKind kind, int32_t id, Listener listener) = 0;
  virtual void RemoveListener(MenuModelKind kind, int32_t id, const Listener& listener) = 0;
  // A template packaged with the app (weapons 26 and 38, turret 1, the ammunition set), or none.
  virtual Ref<GameObject> Packaged(MenuModelKind kind, int32_t id, int32_t ammoType) = 0;
  // The item's template from its package, handed to `delivery` now or in a later frame (none
  // when the package lacks it).
  virtual void FromPackage(MenuModelKind kind, int32_t id, Delivery delivery) = 0;
  // The main menu's background scene model of that id (the first packaged, the others from their
  // packages), or none.
  virtual Ref<GameObject> Background(int32_t id);
  // A soldier template of the character package by name ("Char1"), or none.
  virtual Ref<GameObject> Character(const std::string& name);

  // The installed source, else the asset manager's.
  static std::shared_ptr<MenuModelSource> Active();
};

// Which items come packaged with the app rather than in a package.
bool IsPackagedMenuModel(MenuModelKind kind, int32_t id);

struct MenuModelTemplates {
  // "Weapon12", "Turret3", "Armor2", "Ammo12_9", "Char1".
  static std::string Name(MenuModelKind kind, int32_t id, int32_t ammoType = 0);
  // A menu model; weapons with `silencer` carry a silencer part, switched on.
  static Ref<GameObject> Build(MenuModelKind kind, int32_t id, bool silencer = false);
  // Registers the template under Name() (once); returns its prototype.
  static Ref<GameObject> Register(MenuModelKind kind, int32_t id, bool silencer = false, int32_t ammoType = 0);

  // A downloaded model package holds no code: each of its templates names the code that builds it,
  // "MenuModels." + Name() ("MenuModels.Weapon12"). Only the weapons, armour, turrets and
  // supporters the configuration lists have such code, so a package naming anything else shows
  // nothing of it.
  static std::string FactoryName(MenuModelKind kind, int32_t id);
  // Registers that code for every configured model not yet registered; again after the
  // configuration is replaced, for the models it adds. Main loop only.
  static void RegisterPackageFactories();
};
