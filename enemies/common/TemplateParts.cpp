/*
 * Makes animation clips and registers enemy template builders by model name.
 */
#include "enemies/common/TemplateParts.h"

#include "enemies/common/TemplateKit.h"

AnimationClipRef TemplateParts::Clip(const char* name, float length, bool loop) {
  return std::make_shared<AnimationClip>(name, length, loop ? WrapMode::Loop : WrapMode::Once);
}

void TemplateParts::Register(const char* model, Ref<GameObject> (*build)()) {
  const std::string name = std::string("Bot/") + model;
  if (Templates::Contains(name)) return;
  Templates::Register(name, build);
  // Fetching the template at once makes an empty result fail here, not at a later spawn.
  if (!Templates::Get(name)) TemplateKit::Fail(model, "the template was not built");
}
