/*
 * Drives both bar pictures from one value, and leaves a destroyed component alone.
 */
#include "services/download/AssetBundleLoading.h"

void AssetBundleLoading::SetValue(float value) {
  if (IsDestroyed()) return;
  GetGameObject()->SetActive(true);
  if (downloadBarImg) downloadBarImg->SetValue(value);
  if (downloadBarImg2) downloadBarImg2->SetFillAmount(value);
  // The margin lets a value just under 1 count as whole.
  if (value >= 0.999f && imageMagical) imageMagical->SetActive(false);
}

void AssetBundleLoading::HideThis() {
  if (!IsDestroyed()) GetGameObject()->SetActive(false);
}
