#pragma once
// The phone's social network, scripted: a sign-in answers at once with the player's id, e-mail and
// friends there; a picture request is kept and answered at once with a picture named after its
// address, or with none while the script refuses pictures; while it holds pictures, the answers
// wait until the script answers them, in the order it chooses.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/SocialSignIn.h"

namespace services_test {

struct ScriptedSocialNetwork : SocialNetwork {
  int asked = 0;
  std::vector<std::string> pictures;
  bool refusePictures = false;
  bool holdPictures = false;
  std::vector<std::pair<std::string, PictureAnswer>> held;  // the held requests, in order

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
    if (holdPictures) {
      held.emplace_back(url, std::move(answer));
      return;
    }
    Reply(url, answer);
  }
  // Answers the held request `i` (its place among the held ones).
  void AnswerHeld(size_t i) { Reply(held.at(i).first, held.at(i).second); }

 private:
  void Reply(const std::string& url, const PictureAnswer& answer) {
    answer(refusePictures ? nullptr : std::make_shared<Texture2D>("picture " + url, 100, 100));
  }
};

}  // namespace services_test
