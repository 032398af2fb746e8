#pragma once
// Pieces the code-built templates of the bosses and mechs share beside TemplateKit: a clip of a
// length, a box hit zone with its tag, and the registration of a builder whose template must come
// out built.
#include <string>

#include "engine/anim/Clip.h"
#include "engine/physics/Physics.h"

namespace TemplateParts {
AnimationClipRef Clip(const char* name, float length, bool loop = false);
// A child of `parent` at `at` carrying a box of `size`, its object tagged `tag`.
Ref<BoxCollider> Zone(const Ref<Transform>& parent, const std::string& name, const char* tag, Vector3 at, Vector3 size);
// Registers "Bot/" + model once per engine; a builder that gives nothing fails naming the model.
void Register(const char* model, Ref<GameObject> (*build)());
}  // namespace TemplateParts
