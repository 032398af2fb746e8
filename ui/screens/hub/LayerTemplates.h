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
  // The backdrop of a screen built from its name alone.
  static constexpr Color kScreenColour{0.22f, 0.25f, 0.3f, 1};

  // The template path of a layer ("Layers/E_LPopupOk").
  static std::string PathOf(const std::string& layerName) { return "Layers/" + layerName; }

  // A copy of a layer's template at the origin (with the template's rotation) under `parent`,
  // stretched over it, shown, and with its texts shaped for a right-to-left language; none
  // without a template. The layers of scenes without a layer stack are made so.
  static Ref<GameObject> Spawn(const Ref<GameObject>& prefab, const Ref<Transform>& parent);

  // A layer root: a rect object named after the layer that fills the screen it is shown on, with
  // its canvas and ray caster.
  static Ref<GameObject> Root(const std::string& layerName) {
    Ref<GameObject> root = RectTransform::Create(layerName);
    RectTransform::Of(root->GetTransform().Get())->Stretch();
    root->AddComponent<::Canvas>();
    root->AddComponent<GraphicRaycaster>();
    return root;
  }

  // Places `g` with its centre `position` away from its parent's centre, `size` large.
  static void Place(const Ref<GameObject>& g, Vector2 position, Vector2 size) {
    RectTransform* rt = RectTransform::Of(g->GetTransform().Get());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
  }

  // Sets a text's look: size, colour and alignment in its rect.
  static void Style(const Ref<Text>& text, int fontSize, Color colour,
                    TextAnchor alignment = TextAnchor::MiddleCenter) {
    text->fontSize = fontSize;
    text->color = colour;
    text->alignment = alignment;
  }

  // A plain coloured image child of `parent` (a backdrop or frame) that takes no presses.
  static Ref<Image> AddPanel(const Ref<GameObject>& parent, const std::string& name, Color colour) {
    Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
    Ref<Image> image = g->AddComponent<Image>();
    image->color = colour;
    image->raycastTarget = false;
    return image;
  }

  // The backdrop of a dialog, clear, over the whole screen it stands on: drawn first, it takes
  // every touch beside the dialog's box, so that nothing behind a dialog can be pressed while the
  // screen stays in sight around it.
  static Ref<Image> AddTouchGuard(const Ref<GameObject>& root) {
    Ref<Image> guard = AddPanel(root, "TouchGuard", Color(0, 0, 0, 0));
    RectTransform::Of(guard->GetTransform().Get())->Stretch();
    guard->raycastTarget = true;
    return guard;
  }

  // A text child of `parent` named `name`.
  static Ref<Text> AddText(const Ref<GameObject>& parent, const std::string& name, const Str& text) {
    Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
    Ref<Text> t = g->AddComponent<Text>();
    t->SetText(text);
    return t;
  }

  // A button child of `parent` named `name`, with its image and, for a non-empty caption, a text
  // child "Text" over the whole button, centred.
  static Ref<Button> AddButton(const Ref<GameObject>& parent, const std::string& name, const Str& caption) {
    Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
    g->AddComponent<Image>();
    Ref<Button> button = g->AddComponent<Button>();
    if (!caption.IsNullOrEmpty()) {
      Ref<Text> text = AddText(g, "Text", caption);
      RectTransform::Of(text->GetTransform().Get())->Stretch();
      text->alignment = TextAnchor::MiddleCenter;
    }
    return button;
  }

  // A figure with the icon of what it counts (a currency, energy, a level's lock): a line `size`
  // large centred at `at` in `parent`, the icon `iconName` (art, a square as high as the line) at
  // its left and the figure's text `name` right after it. Returns the text, which the screen fills.
  static Ref<Text> AddFigure(const Ref<GameObject>& parent, const std::string& name, const std::string& iconName,
                             Vector2 at, Vector2 size, int fontSize) {
    Ref<Image> icon = AddPanel(parent, iconName, Color::White());
    Place(icon->GetGameObject(), {at.x - size.x / 2 + size.y / 2, at.y}, {size.y, size.y});
    Ref<Text> figure = AddText(parent, name, Str(""));
    Place(figure->GetGameObject(), {at.x + size.y / 2 + 4, at.y}, {size.x - size.y - 8, size.y});
    Style(figure, fontSize, Color::White(), TextAnchor::MiddleLeft);
    figure->raycastTarget = false;
    return figure;
  }

  // The mark of a chosen tab or option: a bar along the bottom of the toggle's object, drawn while
  // the toggle is on.
  static Ref<Image> MarkChosen(const Ref<Toggle>& toggle) {
    Ref<Image> bar = AddPanel(toggle->GetGameObject(), "Chosen", Color(0.93f, 0.67f, 0.13f, 1));
    RectTransform* rt = RectTransform::Of(bar->GetTransform().Get());
    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({0, 8});
    rt->SetAnchoredPosition({0, 0});
    toggle->graphic = bar;
    bar->SetEnabled(toggle->IsOn());
    return bar;
  }

  // A tab of a toggle strip: a labelled box `name` at `x` in `strip`, `width` wide, in `group`, with
  // a hidden child `badgeName` for the screen's notice dot (handed back in `badge`), marked while
  // chosen.
  static Ref<Toggle> AddTab(const Ref<GameObject>& strip, const Ref<ToggleGroup>& group, const std::string& name,
                            const Str& label, float x, float width, const std::string& badgeName,
                            Ref<GameObject>& badge) {
    Ref<GameObject> g = RectTransform::Create(name, strip->GetTransform());
    Place(g, {x, 0}, {width, 80});
    g->AddComponent<Image>()->color = Color(0.2f, 0.24f, 0.32f, 1);
    Ref<Toggle> toggle = g->AddComponent<Toggle>();
    toggle->SetGroup(group.Get());
    Ref<Text> caption = AddText(g, "Text", label);
    RectTransform::Of(caption->GetTransform().Get())->Stretch();
    Style(caption, 26, Color::White());
    badge = RectTransform::Create(badgeName, g->GetTransform());
    badge->SetActive(false);
    MarkChosen(toggle);
    return toggle;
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
      RectTransform::Of(AddPanel(root, "Background", kScreenColour)->GetTransform().Get())->Stretch();
      Ref<Text> title = AddText(root, "Title", Str(name));
      Place(title->GetGameObject(), {0, 470}, {1600, 80});
      Style(title, 48, Color::White());
      Ref<C> component = root->AddComponent<C>();
      Ref<E> entity = root->AddComponent<E>();
      Finish(entity, {component}, showTopBar, indexTopBar, isBackground);
      return root;
    });
  }
};
