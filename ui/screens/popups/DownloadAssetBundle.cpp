/*
 * Registers the template of the package download popup: a framed box with text lines, a fill bar
 * and a downloader component, all wired to the popup component on one root.
 */
#include "ui/screens/popups/DownloadAssetBundle.h"

#include "engine/assets/Assets.h"
#include "ui/screens/hub/LayerTemplates.h"

namespace {
using T = LayerTemplates;
constexpr Color kFrameColour{0.12f, 0.16f, 0.24f, 1}, kBarBackColour{0.2f, 0.2f, 0.2f, 1},
    kBarColour{0.2f, 0.7f, 0.3f, 1};
}  // namespace

void E_DownloadAssetBundle::RegisterTemplate() {
  // The template's name has an L that the class name lacks, so a lookup must use
  // "E_LDownloadAssetBundle".
  const std::string path = T::PathOf("E_LDownloadAssetBundle");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = T::Root("E_LDownloadAssetBundle");
    // A box in the middle of the screen: the title line, the status line, the bar and the size
    // line under it.
    T::Place(T::AddPanel(root, "Frame", kFrameColour)->GetGameObject(), {0, 0}, {900, 420});
    Ref<C_DownloadAssetBundle> popup = root->AddComponent<C_DownloadAssetBundle>();
    popup->nameTxt = T::AddText(root, "NameTxt", Str(""));
    T::Place(popup->nameTxt->GetGameObject(), {0, 140}, {820, 60});
    T::Style(popup->nameTxt, 40, Color::White());
    popup->statusTxt = T::AddText(root, "StatusTxt", Str(""));
    T::Place(popup->statusTxt->GetGameObject(), {0, 60}, {820, 50});
    T::Style(popup->statusTxt, 30, Color(0.95f, 0.85f, 0.4f, 1));
    T::Place(T::AddPanel(root, "BarBack", kBarBackColour)->GetGameObject(), {0, -30}, {760, 40});
    // The bar has the same place and size as its back panel and is filled horizontally from 0. A
    // fill of 0.5 covers 380 of the 760 units and leaves the back visible in the rest.
    popup->downloadBarImg = T::AddPanel(root, "DownloadBar", kBarColour);
    popup->downloadBarImg->type = ImageType::Filled;
    popup->downloadBarImg->fillMethod = FillMethod::Horizontal;
    popup->downloadBarImg->SetFillAmount(0);
    T::Place(popup->downloadBarImg->GetGameObject(), {0, -30}, {760, 40});
    popup->sizeTxt = T::AddText(root, "SizeTxt", Str(""));
    T::Place(popup->sizeTxt->GetGameObject(), {0, -110}, {820, 50});
    T::Style(popup->sizeTxt, 28, Color(0.9f, 0.9f, 0.9f, 1));
    // The downloader sits on the popup's own root, so it is destroyed along with the popup.
    popup->AssetBundlesDownloader = root->AddComponent<VMF_AssetBundlesDownloader>();
    Ref<E_DownloadAssetBundle> entity = root->AddComponent<E_DownloadAssetBundle>();
    T::Finish(entity, {popup}, false, 0, false);
    return root;
  });
}
