/*
 * Builds the popup's layer template, a root with one framed panel, and links the entity to the
 * popup component on the same root.
 */
#include "ui/screens/PopupSupporter.h"

#include <string>

#include "ui/screens/LayerTemplates.h"

void E_LPopupSupporter::SocketLink() { C_LPopupSupporter = GetComponent<::C_LPopupSupporter>(); }

void E_LPopupSupporter::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupSupporter");
  // A second call keeps the template already registered under this path.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LPopupSupporter");
    Ref<::C_LPopupSupporter> popup = root->AddComponent<::C_LPopupSupporter>();
    LayerTemplates::Place(LayerTemplates::AddPanel(root, "Frame", Color(0.12f, 0.16f, 0.24f, 1))->GetGameObject(),
                          {0, 0}, {1000, 600});
    Ref<E_LPopupSupporter> entity = root->AddComponent<E_LPopupSupporter>();
    LayerTemplates::Finish(entity, {popup}, false, 0, false);
    return root;
  });
}
