/*
 * Fills one row of the account list from an account summary; SocialNetworks builds the
 * linked-network text, and whether that text is empty also picks the linked or unlinked label.
 */
#include "ui/screens/settings/AccNumberItem.h"

#include <string>

#include "services/download/AssetsManager.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/UITextContent.h"

void AccNumberItem::Active(bool isActive) { GetGameObject()->SetActive(isActive); }

std::string AccNumberItem::SocialNetworks(const Korvane::ConfigData::Models::UserInfo& info) {
  std::string social;
  if (!info.FacebookID.IsNullOrEmpty()) social += "Facebook, ";
  if (!info.GoogleID.IsNullOrEmpty()) social += "Google";
  if (!info.GameCenterID.IsNullOrEmpty()) social += "GameCenter";
  return social;
}

void AccNumberItem::ShowUserInfo(const Ref<Korvane::ConfigData::Models::UserInfo>& info) {
  if (!info) return;
  if (nameTxt) nameTxt->SetText(info->Name);
  if (levelTxt) levelTxt->SetText(Str(std::to_string(info->Level)));
  const std::string social = SocialNetworks(*info);
  if (socialTxt) socialTxt->SetText(Str(social));
  if (socialLabelTxt)
    socialLabelTxt->SetText(social.empty() ? UITextContent::ui_social_unlinked()
                                           : UITextContent::ui_social_conntected());
  // The texts are set before this point, so without an assets manager the row still shows them and
  // keeps the pictures it had.
  Ref<AssetsManager> assets = AssetsManager::Instance();
  if (!assets) return;
  if (avatarImg) avatarImg->sprite = PictureOf(assets->GetSpriteAvatarById(info->AvatarId, true));
  if (borderImg) {
    // Border 0 turns the image off and looks up no sprite, so the image keeps its last one while
    // hidden.
    borderImg->SetEnabled(info->BorderId != 0);
    if (info->BorderId != 0) borderImg->sprite = PictureOf(assets->GetSpriteAvatarById(info->BorderId, false));
  }
  if (regionImg) regionImg->sprite = PictureOf(assets->GetSpriteFlagByName(info->Region.ValueOr("")));
}
