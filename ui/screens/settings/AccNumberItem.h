#pragma once
// One row of a list of the device's game accounts: the account's name, level, linked networks,
// avatar, border and region flag, and the button that selects it. The screen that lists the
// accounts gives the button its handler.
#include <string>

#include "config/gen/Records.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

class AccNumberItem : public UiBehaviour {
 public:
  Ref<GameObject> users;  // unused by the row itself
  Ref<Text> nameTxt, levelTxt, socialLabelTxt, socialTxt;
  Ref<Image> avatarImg, regionImg, borderImg;
  Ref<Button> selectBtn;

  void Active(bool isActive);
  // Fills the row from an account summary; the border shows only for a border other than 0.
  void ShowUserInfo(const Ref<Korvane::ConfigData::Models::UserInfo>& info);
  // "Facebook, ", "Google" and "GameCenter" for the networks the account is linked to, in that
  // order and with nothing else between them.
  static std::string SocialNetworks(const Korvane::ConfigData::Models::UserInfo& info);
};
