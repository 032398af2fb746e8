#pragma once
// Pieces the code-built templates of the bosses and mechs share beside TemplateKit: a clip of a
// length and the registration of a builder whose template must come
// out built.
#include <string>

#include "engine/anim/Clip.h"
#include "engine/physics/Physics.h"

namespace TemplateParts {
AnimationClipRef Clip(const char* name, float length, bool loop = false);
// Registers "Bot/" + model once per engine; a builder that gives nothing fails naming the model.
void Register(const char* model, Ref<GameObject> (*build)());
}  // namespace TemplateParts
