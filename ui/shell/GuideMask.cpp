#include "ui/shell/GuideMask.h"

void GuideMask::Init(const Ref<RectTransform>& arena) { arena_ = arena; }

void GuideMask::Play(const Ref<RectTransform>& target) {
  hole_ = target;
  GetGameObject()->SetActive(true);
}

void GuideMask::Close() {
  hole_ = nullptr;
  GetGameObject()->SetActive(false);
}
