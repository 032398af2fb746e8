#pragma once
// The phone's social network, scripted: a sign-in answers at once with the player's id, e-mail and
// friends there; a picture request is kept and answered at once with a picture named after its
// address, or with none while the script refuses pictures.
#include <memory>
#include <string>
#include <vector>

#include "services/SocialSignIn.h"

namespace services_test {

struct ScriptedSocialNetwork : SocialNetwork {
  int asked = 0;
  std::vector<std::string> pictures;
  bool refusePictures = false;

  void SignIn(Answer answer) override {
    ++asked;
    SocialNetwork::Identity who;
    who.id = Str("fb-me");
    who.email = Str("me@example.org");
    who.friendIds = NewList<Str>({Str("fb-1"), Str("fb-2")});
    answer(who);
  }
  void RequestPicture(const std::string& url, PictureAnswer answer) override {
    pictures.push_back(url);
    answer(refusePictures ? nullptr : std::make_shared<Texture2D>("picture " + url, 100, 100));
  }
};

}  // namespace services_test
