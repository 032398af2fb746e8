#include "enemies/common/TemplateParts.h"

#include "enemies/common/TemplateKit.h"

AnimationClipRef TemplateParts::Clip(const char* name, float length, bool loop) {
  return std::make_shared<AnimationClip>(name, length, loop ? WrapMode::Loop : WrapMode::Once);
}

Ref<BoxCollider> TemplateParts::Zone(const Ref<Transform>& parent, const std::string& name, const char* tag, Vector3 at,
                                     Vector3 size) {
  Ref<GameObject> o = TemplateKit::Child(parent, name, at);
  o->SetTag(tag);
  auto box = o->AddComponent<BoxCollider>();
  box->SetSize(size);
  return box;
}

void TemplateParts::Register(const char* model, Ref<GameObject> (*build)()) {
  const std::string name = std::string("Bot/") + model;
  if (Templates::Contains(name)) return;
  Templates::Register(name, build);
  if (!Templates::Get(name)) TemplateKit::Fail(model, "the template was not built");
}
