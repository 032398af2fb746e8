#pragma once
// Conversions between the configuration's point records and engine vectors, and the profile
// setter of an online bot. They join the framework's VelmorExtensions under the same name.
#include <cstdint>

#include "base/Collections.h"
#include "config/gen/Records.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "framework/VelmorExtensions.h"

namespace VelmorExtensions {

Ref<::Korvane::ConfigData::Models::Vector3D> ToVector3D(Vector3 v);
Vector3 ToVector3(const Ref<::Korvane::ConfigData::Models::Vector3D>& v);
Vector2 ToVector2(const Ref<::Korvane::ConfigData::Models::Vector2D>& v);
// One point of the list chosen at random; the zero vector when the list is null or empty or the
// chosen point is missing.
Vector3 ToVector3(const List<Ref<::Korvane::ConfigData::Models::Vector3D>>& list);
// A house marker placed in a map scene, turned into its configuration record: spawn points (world
// positions) with their local Euler angles as look positions, bot destinations, hide points each
// with the world positions of its direct children, the attack point and the marker's flags. The
// marker is any component with the fields of the battle's house marker (lists of scene nodes
// SpawnPoints, BotDestinations and HidePoints, the node AttackPoint, the flags BotHouse,
// BazokaHouse and PlayerHouse and the int MoveType), so the battle layer's marker uses it as is.
template <class Marker>
Ref<::Korvane::ConfigData::Models::MapHouse> ToMapHouse(const Ref<Marker>& t, int32_t houseIndex) {
  namespace M = ::Korvane::ConfigData::Models;
  auto house = New<M::MapHouse>();
  if (!t->SpawnPoints.IsNull()) {
    house->SpawnPoints = NewList<Ref<M::Vector3D>>();
    house->LookPositions = NewList<Ref<M::Vector3D>>();
    for (const Ref<Transform>& p : *t->SpawnPoints) {
      house->SpawnPoints->push_back(ToVector3D(p->Position()));
      house->LookPositions->push_back(ToVector3D(p->LocalEulerAngles()));
    }
  }
  if (!t->BotDestinations.IsNull() && !t->BotDestinations->empty()) {
    house->BotDestinations = NewList<Ref<M::Vector3D>>();
    for (const Ref<Transform>& p : *t->BotDestinations) house->BotDestinations->push_back(ToVector3D(p->Position()));
  }
  if (!t->HidePoints.IsNull() && !t->HidePoints->empty()) {
    house->HouseHidePositions = NewList<Ref<M::HouseHidePosition>>();
    for (const Ref<Transform>& hide : *t->HidePoints) {
      auto looks = NewList<Ref<M::Vector3D>>();
      for (const Ref<Transform>& child : hide->Children()) looks->push_back(ToVector3D(child->Position()));
      house->HouseHidePositions->push_back(New<M::HouseHidePosition>(ToVector3D(hide->Position()), looks));
    }
  }
  if (t->AttackPoint) house->AttackPoint = ToVector3D(t->AttackPoint->Position());
  house->BotHouse = t->BotHouse;
  house->BazokaHouse = t->BazokaHouse;
  house->MoveType = t->MoveType;
  house->PlayerHouse = t->PlayerHouse;
  house->HouseIndex = houseIndex;
  return house;
}

void SetData(const Ref<::Korvane::ConfigData::Models::BotNetProfile>& prof, int32_t score, int32_t kill, int32_t weapon,
             const Str& name);

}  // namespace VelmorExtensions
