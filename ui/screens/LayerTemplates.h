#pragma once
// Building layer templates in code: a root with its canvas, the layer's entity with its template
// values, its components, and the base layer component.
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/shell/Layer.h"

struct LayerTemplates {
  // The template path of a layer ("Layers/E_LPopupOk").
  static std::string PathOf(const std::string& layerName) { return "Layers/" + layerName; }

  // A layer root: a rect object named after the layer, with its canvas and ray caster.
  static Ref<GameObject> Root(const std::string& layerName) {
    Ref<GameObject> root = RectTransform::Create(layerName);
    root->AddComponent<::Canvas>();
    root->AddComponent<GraphicRaycaster>();
    return root;
  }

  // A text child of `parent` named `name`.
  static Ref<Text> AddText(const Ref<GameObject>& parent, const std::string& name, const Str& text) {
    Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
    Ref<Text> t = g->AddComponent<Text>();
    t->SetText(text);
    return t;
  }

  // A button child of `parent` named `name`, with its image and, for a non-empty caption, a text
  // child "Text".
  static Ref<Button> AddButton(const Ref<GameObject>& parent, const std::string& name, const Str& caption) {
    Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
    g->AddComponent<Image>();
    Ref<Button> button = g->AddComponent<Button>();
    if (!caption.IsNullOrEmpty()) AddText(g, "Text", caption);
    return button;
  }

  // Gives the entity its canvas and template values and drives `components` (and the base layer
  // component, added here).
  static void Finish(const Ref<E_VMF_UI_Layer>& entity, std::initializer_list<Ref<VMF_UIComponent>> components,
                     bool showTopBar, int32_t indexTopBar, bool isBackground) {
    Ref<GameObject> root = entity->GetGameObject();
    entity->Canvas = root->GetComponent<::Canvas>();
    entity->ShowTopBar = showTopBar;
    entity->IndexTopBar = indexTopBar;
    entity->IsBackground = isBackground;
    Array<Ref<VMF_UIComponent>> list = NewArray<Ref<VMF_UIComponent>>();
    for (const Ref<VMF_UIComponent>& c : components) list->push_back(c);
    list->push_back(root->AddComponent<C_VMF_UI_Layer>());
    entity->Components = list;
  }

  // Registers a layer of entity E and main component C, with a title text, once per engine.
  template <class E, class C>
  static void Register(const char* layerName, bool showTopBar, int32_t indexTopBar, bool isBackground) {
    std::string path = PathOf(layerName);
    if (Templates::Contains(path)) return;
    std::string name = layerName;
    Templates::Register(path, [name, showTopBar, indexTopBar, isBackground] {
      Ref<GameObject> root = Root(name);
      AddText(root, "Title", Str(name));
      Ref<C> component = root->AddComponent<C>();
      Ref<E> entity = root->AddComponent<E>();
      Finish(entity, {component}, showTopBar, indexTopBar, isBackground);
      return root;
    });
  }
};
