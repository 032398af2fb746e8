#pragma once
// Conversions between the configuration's point records and engine vectors, and the profile
// setter of an online bot. They join the framework's VelmorExtensions under the same name.
#include <cstdint>

#include "base/Collections.h"
#include "config/gen/Records.h"
#include "engine/math/Math.h"
#include "framework/VelmorExtensions.h"

namespace VelmorExtensions {

Ref<::Korvane::ConfigData::Models::Vector3D> ToVector3D(Vector3 v);
Vector3 ToVector3(const Ref<::Korvane::ConfigData::Models::Vector3D>& v);
Vector2 ToVector2(const Ref<::Korvane::ConfigData::Models::Vector2D>& v);
// One point of the list chosen at random; the zero vector when the list is null or empty or the
// chosen point is missing.
Vector3 ToVector3(const List<Ref<::Korvane::ConfigData::Models::Vector3D>>& list);
void SetData(const Ref<::Korvane::ConfigData::Models::BotNetProfile>& prof, int32_t score, int32_t kill, int32_t weapon,
             const Str& name);

}  // namespace VelmorExtensions
