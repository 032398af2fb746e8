/*
 * Converts single points member by member, picks a random one from a list and fills a bot profile.
 */
#include "config/helper/VelmorExtensionsRecords.h"

#include "base/Random.h"
#include "framework/RandomStream.h"

namespace M = ::Korvane::ConfigData::Models;

namespace VelmorExtensions {

Ref<M::Vector3D> ToVector3D(Vector3 v) { return New<M::Vector3D>(v.x, v.y, v.z); }

Vector3 ToVector3(const Ref<M::Vector3D>& v) { return {v->x, v->y, v->z}; }

Vector2 ToVector2(const Ref<M::Vector2D>& v) { return {v->x, v->y}; }

Vector3 ToVector3(const List<Ref<M::Vector3D>>& list) {
  if (list.IsNull() || list->empty()) return Vector3::Zero();
  const Ref<M::Vector3D>& chosen = (*list)[RandomStream::Shared().Range(0, static_cast<int>(list->size()))];
  // The conversion reads the point's members without a test, so a null entry must be caught here;
  // no other point is tried in its place.
  return chosen.IsNull() ? Vector3::Zero() : ToVector3(chosen);
}

void SetData(const Ref<M::BotNetProfile>& prof, int32_t score, int32_t kill, int32_t weapon, const Str& name) {
  prof->Weapon = weapon;
  prof->Score = score;
  prof->Kill = kill;
  prof->Name = name;
}

}  // namespace VelmorExtensions
