#pragma once
// What the account calls use of the platform: the two sign-in services (Google's game services
// and Game Center), the social network's sign-in with the player's friends, the system browser,
// and the dialog kinds and texts they show. The platform
// layer installs the real services; without one installed a sign-in counts as refused.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "base/Base.h"
#include "engine/render/Render.h"
#include "framework/Delegate.h"

// One platform sign-in service.
class SocialSignIn {
 public:
  using Answer = VelmorFW::EventDriven::Delegate<void(bool)>;
  virtual ~SocialSignIn() = default;
  // Initialises and activates the service with its default configuration; false on an error.
  virtual bool Initialize() = 0;
  virtual bool HasLocalPlayer() = 0;
  virtual bool IsSignedIn() = 0;
  virtual Str LocalPlayerId() = 0;
  // Asks the player to sign in; `answer` runs later, on any thread, with the outcome.
  virtual void SignIn(Answer answer) = 0;
};

// The social network's sign-in that also gives the player's friends there, and the pictures of
// its profiles. Asked once, a sign-in answers once: with the player's id, e-mail and friends' ids,
// or with nothing when the player refuses or the network cannot be reached.
class SocialNetwork {
 public:
  struct Identity {
    Str id;
    Str email;
    List<Str> friendIds;
  };
  using Answer = VelmorFW::EventDriven::Delegate<void(std::optional<Identity>)>;
  using PictureAnswer = VelmorFW::EventDriven::Delegate<void(std::shared_ptr<Texture2D>)>;
  virtual ~SocialNetwork() = default;
  // `answer` runs later, on any thread.
  virtual void SignIn(Answer answer) = 0;
  // Asks the picture service for the picture at `url` as a texture; `answer` runs later, on any
  // thread, with it, or with null when the request failed or brought no picture.
  virtual void RequestPicture(const std::string& url, PictureAnswer answer) = 0;
};

// Opens an address in the system browser.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void OpenURL(const std::string& url) = 0;
};

struct PlatformServices {
  static void Install(std::shared_ptr<SocialSignIn> google, std::shared_ptr<SocialSignIn> gameCenter,
                      std::shared_ptr<UrlOpener> browser) {
    std::lock_guard lock(M());
    S().google = std::move(google);
    S().gameCenter = std::move(gameCenter);
    S().browser = std::move(browser);
  }
  static std::shared_ptr<SocialSignIn> Google() {
    std::lock_guard lock(M());
    return S().google;
  }
  static std::shared_ptr<SocialSignIn> GameCenter() {
    std::lock_guard lock(M());
    return S().gameCenter;
  }
  static std::shared_ptr<UrlOpener> Browser() {
    std::lock_guard lock(M());
    return S().browser;
  }
  // Without one installed the social-network parts of the screens stay empty.
  static void InstallSocialNetwork(std::shared_ptr<SocialNetwork> network) {
    std::lock_guard lock(M());
    S().socialNetwork = std::move(network);
  }
  static std::shared_ptr<SocialNetwork> GetSocialNetwork() {
    std::lock_guard lock(M());
    return S().socialNetwork;
  }

 private:
  struct Slots {
    std::shared_ptr<SocialSignIn> google, gameCenter;
    std::shared_ptr<UrlOpener> browser;
    std::shared_ptr<SocialNetwork> socialNetwork;
  };
  static std::mutex& M() {
    static std::mutex m;
    return m;
  }
  static Slots& S() {
    static Slots s;
    return s;
  }
};

// The kinds of the confirm dialog (the account calls offer the three account-loading ones).
enum class PopupConfirmEnum : int32_t {
  None = 0,
  SignOut = 1,
  MoreGold = 2,
  UpdateGameVersion = 3,
  LogginFacebook = 4,
  SwithAccount = 5,
  LoadOldAccount = 6,
  QuitGame = 7,
  JoinBattle = 8,
  SwitchAnotherAccount = 9,
  GearShop_Sniper = 10,
  ChangeQuest = 11,
  MoreCash = 12,
  ItemLocked = 13,
  WeaponShop = 14,
  ArmorShop = 15,
  UpgradeWeapon = 16,
  UpgradeArmor = 17,
  DownloadMetaData = 18,
  NetworkError = 19,
  CashShop = 20,
  ChangeLanguage = 21,
  GearShop_Grenade = 22,
  GearShop_Rocket = 23,
  GearShop_Armor = 24,
  GearShop_Booster = 25,
  SomeError = 26,
  LogginGoogle = 27,
  LogginGameCenter = 28,
  LoadOldAccountGG = 29,
  LoadOldAccountGC = 30,
  ResetPve = 31,
  MoreLevel = 32,
  GoToMail = 33,
  MoreMaterial = 34,
  LastChange = 35,
};

// The popup texts the account calls show, by key: the text catalogue's translation when one is
// installed, else the key itself.
struct SignInPopupTexts {
  static inline Str (*Translate)(const Str& key) = nullptr;
  static Str Text(const char* key) { return Translate ? Translate(key) : Str(key); }
  static Str NetworkError() { return Text("NetworkError"); }
  static Str noti_link_account_unsuccess() { return Text("noti_link_account_unsuccess"); }
  static Str noti_link_account_success_Google() { return Text("noti_link_account_success_Google"); }
  static Str noti_link_account_success_GameCenter() { return Text("noti_link_account_success_GameCenter"); }
};
