#pragma once
// The face the lobby maps see of their recommended-gear popup. The popup and its item list belong
// to the menus, a layer above these screens; the menus install the builder that puts one on a map
// layer's object, and the layer links its right panel's gear queries and refresh to it. Without an
// installed builder a map layer carries no popup and its panel's gear queries answer false.
#include <cstdint>

#include "config/gen/Forward.h"
#include "engine/core/Object.h"
#include "framework/VMF_Component.h"

class C_RecommendedGear : public VMF_UIComponent {
 public:
  using Stage = Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig>;
  // True while a required kind of gear is missing: the stage may not be played yet.
  virtual bool GetRecommendedEnable() = 0;
  // The missing kinds, upper case, joined by ", " ("" when nothing is missing).
  virtual Str GetRecommendedString() = 0;
  // The main menu's refresh (every missing item is listed) and the map layers' (what stands in for
  // each requirement is listed).
  virtual void OnUpdateShoreHoldInfo(Stage stage, int32_t index, bool forcePlay) = 0;
  virtual void OnUpdateShoreHoldInfo2(Stage stage, int32_t index, bool forcePlay) = 0;

  using Builder = Ref<C_RecommendedGear> (*)(const Ref<GameObject>& layerRoot);
  // Main loop only; called by the menus' registration.
  static void Install(Builder build) { builder() = build; }
  // The map layer templates' call: the popup on `layerRoot`, or none when nothing is installed.
  static Ref<C_RecommendedGear> AddTo(const Ref<GameObject>& layerRoot) {
    return builder() ? builder()(layerRoot) : Ref<C_RecommendedGear>();
  }

 private:
  static Builder& builder() {
    static Builder b = nullptr;
    return b;
  }
};
