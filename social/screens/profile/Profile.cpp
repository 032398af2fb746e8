/*
 * Fills the player profile screen, for the own account or another player's, and builds the layer
 * template it runs in. ShowOtherProfile is the entry: an empty id shows the own account from
 * separate server reads, while a given id leads to one read whose answer is recast into the same
 * account and profile records. Both paths meet in ShowProfile, which draws what is already held
 * and asks the server for the rest. Reads run on workers through small call objects that hold the
 * screen weakly, and data notices are put off to the main thread in the same way. The account
 * panel rebuilds its rows in a fixed order, because the accessory row depends on the machine gun
 * picked by the weapon row. Whether the shown player is the own one is read from the visibility of
 * the edit group, so that must be set before anything is drawn.
 */
#include "social/screens/profile/Profile.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>

#include "config/gen/api.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Workers.h"
#include "engine/text/Culture.h"
#include "engine/ui/Layout.h"
#include "framework/TimeManager.h"
#include "framework/VMF_Helper.h"
#include "meta/preview/TurretRender.h"
#include "services/ApiEnvelopes.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataCells.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
using namespace social_screens;

// The four macros are the arguments of the include below them and must be defined before it. The
// second group gives the same names new values for the outgoing set.
#define SHOREHOLD_UI_SET SocketI_LProfile
#define SHOREHOLD_UI_ROWS "social/screens/profile/SocketI_LProfileRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_LProfile
#define SHOREHOLD_UI_ROWS "social/screens/profile/SocketO_LProfileRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {

using ::Korvane::API::SharedData::Enums::ReturnCode;
using WeaponState = CE::WeaponState;
// The old arsenal's tabs this screen opens.
constexpr ArsenalTab kTabTurret = static_cast<ArsenalTab>(7);
constexpr ArsenalTab kTabMachine = static_cast<ArsenalTab>(8);
constexpr ArsenalTab kTabRocketLauncher = static_cast<ArsenalTab>(9);
// Replaces the machine gun or rocket launcher tab when the equipped weapon is a VIP gun. The
// turret button has no such case.
constexpr ArsenalTab kTabVipItems = static_cast<ArsenalTab>(17);

// Turns a weak reference back into the screen, or null. The destroyed flag is tested as well as
// the lock, since another reference can keep the object in memory after its screen life has ended.
// The cast is unchecked, so the pointer must come from a C_LProfile.
std::shared_ptr<C_LProfile> Alive(const std::weak_ptr<VMF_UIComponent>& screen) {
  auto s = std::static_pointer_cast<C_LProfile>(screen.lock());
  return s && !s->IsDestroyed() ? s : nullptr;
}

// Tests the envelope, then its return code, then the payload, in the order that makes each access
// valid. After a true result the caller may read Data without another check.
template <class R>
bool Usable(const Answer<R>& a) {
  return a && a->ReturnCode == ReturnCode::OK && a->Data;
}

// The screen's server reads, each run on a worker with the screen's incoming set; the answer goes
// back to the screen on the main loop while the screen exists. A failed read changes nothing.
struct AccountCall {
  // The socket set is held strongly so that the worker can use it during the call, while the
  // screen is held weakly so that a slow answer does not keep a closed screen alive. Start fills
  // in both.
  Ref<SocketI_LProfile> in;
  std::weak_ptr<VMF_UIComponent> screen;
  // Without the endpoint the result is a null answer, which goes the normal way to Answered and is
  // turned down by Usable there.
  Answer<RS::GetAccountResponseData> Run() { return in && in->GetAccount ? in->GetAccount->Call() : nullptr; }
  void Answered(const Answer<RS::GetAccountResponseData>& a) {
    if (auto s = Alive(screen)) s->OnAccount(a);
  }
  void Failed(std::exception_ptr) {}
};
struct ProfileCall {
  Ref<SocketI_LProfile> in;
  std::weak_ptr<VMF_UIComponent> screen;
  Answer<RS::GetProfileResponseData> Run() { return in && in->GetProfile ? in->GetProfile->Call() : nullptr; }
  void Answered(const Answer<RS::GetProfileResponseData>& a) {
    if (auto s = Alive(screen)) s->OnProfile(a);
  }
  void Failed(std::exception_ptr) {}
};
struct TicketCall {
  Ref<SocketI_LProfile> in;
  std::weak_ptr<VMF_UIComponent> screen;
  Answer<RS::GetTicketResponseData> Run() { return in && in->GetTicket ? in->GetTicket->Call() : nullptr; }
  void Answered(const Answer<RS::GetTicketResponseData>& a) {
    if (auto s = Alive(screen)) s->OnTicket(a);
  }
  void Failed(std::exception_ptr) {}
};
// Brings the own account's stars. Another player's stars arrive inside the other-profile answer,
// so this read is started just for the own one.
struct ProcessCall {
  Ref<SocketI_LProfile> in;
  std::weak_ptr<VMF_UIComponent> screen;
  Answer<RS::GetShoreholdProcessResponseData> Run() {
    return in && in->GetShoreholdProcess ? in->GetShoreholdProcess->Call() : nullptr;
  }
  void Answered(const Answer<RS::GetShoreholdProcessResponseData>& a) {
    if (auto s = Alive(screen)) s->OnProcess(a);
  }
  void Failed(std::exception_ptr) {}
};
struct OtherProfileCall {
  Ref<SocketI_LProfile> in;
  std::weak_ptr<VMF_UIComponent> screen;
  // Must be set before Start, because the worker passes it on as it is.
  Ref<RQ::GetOtherProfileRequestData> request;
  Answer<RS::GetOtherProfileResponseData> Run() {
    return in && in->GetOtherProfile ? in->GetOtherProfile->Call(request) : nullptr;
  }
  void Answered(const Answer<RS::GetOtherProfileResponseData>& a) {
    if (auto s = Alive(screen)) s->OnOtherProfile(a);
  }
  // Unlike the other reads, this one has a loading display up while it runs, so a failure has to
  // reach the screen to take it down.
  void Failed(std::exception_ptr) {
    if (auto s = Alive(screen)) s->OnOtherProfileFailed();
  }
};

// The data manager's notices may come from a worker: they are applied on the next frame.
struct AccountNotice {
  std::weak_ptr<VMF_UIComponent> screen;
  // May be null, since the notice passes on the payload without testing it. ShowAccountHUD then
  // returns without drawing.
  Ref<RS::GetAccountResponseData> data;
  void Apply() {
    if (auto s = Alive(screen)) s->ApplyAccount(data);
  }
};
struct WeaponNotice {
  std::weak_ptr<VMF_UIComponent> screen;
  List<Ref<CM::WeaponInfo>> weapons;
  void Apply() {
    if (auto s = Alive(screen)) s->ApplyWeapons(weapons);
  }
};

// What a cell's press opens.
struct ArsenalNewTap {
  // Weak, so a cell that still holds its tap does not keep the screen's outgoing messages alive. A
  // press after they are gone does nothing.
  std::weak_ptr<SocketO_LProfile> out;
  int32_t id = 0;
  ArsenalTabType tab = ArsenalTabType::Suporter;
  void Tap() {
    if (auto o = out.lock(); o && o->ShowArsenalNewWithTab) o->ShowArsenalNewWithTab->Publish(id, tab);
  }
};
struct AccessoryTap {
  std::weak_ptr<SocketO_LProfile> out;
  int32_t weaponId = 0;
  AccessoryTabType slot = AccessoryTabType::Suppessor;
  // The tab is fixed to machine guns because the accessory row is built for the equipped machine
  // gun and no other weapon.
  void Tap() {
    if (auto o = out.lock(); o && o->ShowArsenalAccessoryFromProfile)
      o->ShowArsenalAccessoryFromProfile->Publish(ArsenalTabType::Machinegun, weaponId, slot);
  }
};

// Handles a game object itself. The template below takes components and switches the object they
// sit on. Both accept null, so callers can pass widgets that a given cell does not have.
void SetShown(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
template <class G>
void SetShown(const Ref<G>& g, bool on) {
  if (g) g->GetGameObject()->SetActive(on);
}
void SetText(const Ref<Text>& t, const Str& s) {
  if (t) t->SetText(s);
}

// A missing list contains nothing, so a filter by a configuration list that could not be read
// finds no weapon instead of failing.
bool Contains(const List<int32_t>& ids, int32_t id) {
  return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

// The ids decide the kind of weapon and the state decides which one of that kind. With several
// equipped weapons of the kind, list order decides. Null means that nothing matches, and callers
// have to expect it.
Ref<CM::WeaponInfo> FirstEquipped(const List<Ref<CM::WeaponInfo>>& weapons, const List<int32_t>& ids) {
  if (!weapons) return nullptr;
  for (const Ref<CM::WeaponInfo>& w : *weapons)
    if (w && w->WeaponState == WeaponState::Equipped && Contains(ids, w->WeaponID)) return w;
  return nullptr;
}

// Turrets need no id list, since they come in a list of their own.
Ref<CM::TurretInfo> FirstEquipped(const List<Ref<CM::TurretInfo>>& turrets) {
  if (!turrets) return nullptr;
  for (const Ref<CM::TurretInfo>& t : *turrets)
    if (t && t->TurretState == CE::TurretState::Equipped) return t;
  return nullptr;
}

Ref<UiSprite> Pic(const std::shared_ptr<::Sprite>& s) { return PictureOf(s); }

}  // namespace

// ---- the cell ----

void ProfileCell::SetCellButton(UiCall<> action) {
  if (!CellButton) return;
  // Earlier listeners are dropped first, so a cell has one action at a time however often it is
  // set.
  CellButton->onClick.RemoveAllListeners();
  CellButton->onClick.AddListener(std::move(action));
}

void ProfileCell::SetIconSize(float Size_x, float Size_y) {
  if (Image_Icon) RectTransform::Of(Image_Icon->GetTransform().Get())->SetSizeDelta({Size_x, Size_y});
}

// A null sprite leaves the present picture in place, so a failed lookup does not blank the cell.
// SetRate keeps the same rule.
void ProfileCell::SetIcon(const Ref<UiSprite>& iconSprite) {
  if (Image_Icon && iconSprite) Image_Icon->sprite = iconSprite;
}

void ProfileCell::SetRate(const Ref<UiSprite>& rateSprite) {
  if (Image_Rate && rateSprite) Image_Rate->sprite = rateSprite;
}

// Shows the first numberStar stars and hides the rest: with 3, indices 0, 1 and 2 are on and 3 and
// 4 are off. Zero or less hides them all, and a number above the count of images shows them all
// without running past the end.
void ProfileCell::SetStat(int32_t numberStar) {
  for (size_t i = 0; i < Image_Stars.size(); ++i)
    if (Image_Stars[i]) Image_Stars[i]->GetGameObject()->SetActive(static_cast<int32_t>(i) < numberStar);
}

// Counts by each star's own active flag, so the result stays the same while the stars panel or the
// whole cell is hidden.
int32_t ProfileCell::Stars() const {
  int32_t n = 0;
  for (const Ref<Image>& s : Image_Stars)
    if (s && s->GetGameObject()->ActiveSelf()) ++n;
  return n;
}

// Switches between the empty look, with just the add picture, and the filled look. Both directions
// set the same widgets, so a cell can go back and forth. Cells without a ticket part have null
// there, which SetShown accepts.
void ProfileCell::SetAddImage(bool isOn) {
  SetShown(Image_AddMore, isOn);
  SetShown(StarsPanel, !isOn);
  SetShown(TicketParent, !isOn);
  SetShown(Image_Icon, !isOn);
  SetShown(Image_Rate, !isOn);
  SetShown(Text_NumberTicket, !isOn);
  SetShown(Text_WeaponName, !isOn);
}

// Null or empty text is ignored and the previous text stays. SetWeaponName does the same.
void ProfileCell::SetNumberTicket(const Str& number) {
  if (Text_NumberTicket && !number.IsNullOrEmpty()) Text_NumberTicket->SetText(number);
}

void ProfileCell::SetWeaponName(const Str& name) {
  if (Text_WeaponName && !name.IsNullOrEmpty()) Text_WeaponName->SetText(CultureInfo::Current().ToUpper(name));
}

// ---- the screen's life ----

void C_LProfile::SocketLink() {
  // Each handler registered here has its counterpart in SocketUnlink. A message added to one list
  // has to be added to the other, or a handler bound to this object would stay registered after
  // the unlink.
  auto& o = *SocketO;
  o.ShowOtherProfile->Register(Bind<&C_LProfile::ShowOtherProfile>(this));
  o.OnAccountDataChange->Register(Bind<&C_LProfile::OnAccountDataChange>(this));
  o.OnWeaponChange->Register(Bind<&C_LProfile::OnWeaponChange>(this));
  o.ViewArsenalAccessoryWithWeaponInfo->Register(Bind<&C_LProfile::OnViewArsenalAccessoryWithWeaponInfo>(this));
  o.ViewArsenalShieldWithArmorInfo->Register(Bind<&C_LProfile::OnViewArsenalShieldWithArmorInfo>(this));
  o.ViewArsenalTurretWithTurretInfo->Register(Bind<&C_LProfile::OnViewArsenaldWithTurretInfo>(this));
  o.LayerCreate->Register(Bind<&C_LProfile::OnLayerCreate>(this));
  o.LayerDestroy->Register(Bind<&C_LProfile::OnLayerDestroy>(this));
  o.LayerReCreate->Register(Bind<&C_LProfile::OnLayerReCreate>(this));
  o.IsMe->Register(Bind<&C_LProfile::GetIsMe>(this));
}

void C_LProfile::SocketUnlink() {
  auto& o = *SocketO;
  // ShowOtherProfile stands for the whole set: if it is absent, none of the other messages is
  // touched.
  if (!o.ShowOtherProfile) return;
  o.ShowOtherProfile->UnRegister();
  o.OnAccountDataChange->UnRegister();
  o.OnWeaponChange->UnRegister();
  o.ViewArsenalAccessoryWithWeaponInfo->UnRegister();
  o.ViewArsenalShieldWithArmorInfo->UnRegister();
  o.ViewArsenalTurretWithTurretInfo->UnRegister();
  o.LayerCreate->UnRegister();
  o.LayerDestroy->UnRegister();
  o.LayerReCreate->UnRegister();
  o.IsMe->UnRegister();
}

void C_LProfile::OnComponentCreate() {
  // The menu's character camera draws the shown player's turret and guns into the shared picture.
  if (CharacterImage && !AssetsManager::ShowCharacterPicture(CharacterImage)) CharacterImage->SetEnabled(true);
}

// Runs on updates but does its work once. Without the started_ flag each update would add another
// listener, and one press would then open the arsenal many times.
void C_LProfile::OnComponentUpdate() {
  if (started_) return;
  started_ = true;
  Ref<C_LProfile> self = SelfRef(this);
  if (arsenalBtn) arsenalBtn->onClick.AddListener(UiCall<>::Bind<&C_LProfile::ArsenalClicked>(self));
  if (arsenalBtn2) arsenalBtn2->onClick.AddListener(UiCall<>::Bind<&C_LProfile::Arsenal2Clicked>(self));
  if (arsenalBtn3) arsenalBtn3->onClick.AddListener(UiCall<>::Bind<&C_LProfile::Arsenal3Clicked>(self));
}

void C_LProfile::OnComponentDestroy() {
  if (CharacterImage) CharacterImage->texture = nullptr;
  for (const Ref<Button>& b : {EditProfileButton, arsenalBtn, arsenalBtn2, arsenalBtn3})
    if (b) b->onClick.RemoveAllListeners();
  // Zero means that no download is being followed. The listener is removed by giving the same
  // weapon id and an equally built delegate, so the id must still be the one used when adding.
  if (progressWeapon_ != 0)
    if (Ref<AssetsManager> assets = AssetsManager::Instance())
      assets->RemoveWeaponListener(progressWeapon_, Bind<&C_LProfile::DonwloadProgress>(this));
  AccountInfo = nullptr;
  ProfileInfo = nullptr;
  TicketInfo = nullptr;
  // The socket sets go last, after the buttons and the download listener that lead to code
  // publishing through them have been detached.
  SocketI->Dispose();
  SocketO->Dispose();
}

template <class Call>
void C_LProfile::Start(std::shared_ptr<Call> call) {
  using A = decltype(call->Run());
  // Any type with the members in, screen, Run, Answered and Failed can be started here, and the
  // answer type is taken from Run. The three delegates below are bound to the same shared call
  // object, so what is set here is what the worker and the answer see.
  call->in = SocketI;
  call->screen = SelfRef(this).Shared();
  Workers::Run(Delegate<A()>(Bind<&Call::Run>(call)))
      .Then(Delegate<void(const A&)>(Bind<&Call::Answered>(call)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&Call::Failed>(call)));
}

// ---- display entry ----

void C_LProfile::ShowOtherProfile(Str accountId) {
  // Null and empty both mean the own account. They are made one value here so that the comparison
  // with shownAccount_ does not see a change between them.
  if (accountId.IsNullOrEmpty()) accountId = Str("");
  // The held account and statistics belong to the account shown before: switching to another
  // one, the own included, reads that one's afresh instead of showing the last one's as its own.
  if (accountId != shownAccount_) {
    AccountInfo = nullptr;
    ProfileInfo = nullptr;
    machinegunInfo = nullptr;
    Clear(supporters_);
    Clear(weapons_);
    Clear(accessories_);
  }
  shownAccount_ = accountId;
  if (accountId.IsNullOrEmpty()) {
    // Must come before ShowProfile: GetIsMe reads this group's visibility, and both the avatar
    // choice and the arsenal buttons depend on it.
    SetShown(EditProfileGO, true);
    if (EditProfileButton) {
      EditProfileButton->interactable = true;
      // The method runs on every opening, so the old listener is removed first. Otherwise a press
      // would publish the edit message once per opening.
      EditProfileButton->onClick.RemoveAllListeners();
      EditProfileButton->onClick.AddListener(UiCall<>::Bind<&C_LProfile::HandleEditButtonClick>(SelfRef(this)));
    }
    ShowProfile();
    Start(std::make_shared<ProcessCall>());
    return;
  }
  // Hiding the group is what makes GetIsMe return false, so it happens before the request whose
  // answer will draw the other player.
  SetShown(EditProfileGO, false);
  if (EditProfileButton) EditProfileButton->interactable = false;
  HandleGetOtherProfile(accountId);
}

// The three parts are independent of one another: a part that is held is drawn now, and a missing
// one is requested and drawn by its answer handler, in whatever order the answers come. For
// another player the account and the statistics must be in place before this call, because the
// reads started here carry no account id.
void C_LProfile::ShowProfile() {
  if (AccountInfo)
    ShowAccountHUD();
  else
    Start(std::make_shared<AccountCall>());
  if (TicketInfo)
    InitTicket();
  else
    Start(std::make_shared<TicketCall>());
  if (ProfileInfo)
    ShowProfileHUD();
  else
    Start(std::make_shared<ProfileCall>());
}

void C_LProfile::OnAccount(Answer<RS::GetAccountResponseData> answer) {
  if (!Usable(answer)) return;
  try {
    // Stored before drawing, so the record stays available to the next ShowProfile even if drawing
    // throws.
    AccountInfo = answer->Data;
    ShowAccountHUD();
  } catch (const std::exception&) {
  }
}

void C_LProfile::OnProfile(Answer<RS::GetProfileResponseData> answer) {
  if (!Usable(answer)) return;
  try {
    ProfileInfo = answer->Data;
    ShowProfileHUD();
  } catch (const std::exception&) {
  }
}

void C_LProfile::OnTicket(Answer<RS::GetTicketResponseData> answer) {
  if (!Usable(answer)) return;
  try {
    TicketInfo = answer->Data;
    InitTicket();
  } catch (const std::exception&) {
  }
}

void C_LProfile::OnProcess(Answer<RS::GetShoreholdProcessResponseData> answer) {
  if (!Usable(answer)) return;
  // A missing map is acceptable and gives a sum of 0 stars.
  ShowStar(answer->Data->Star);
}

// ---- the account panel ----

void C_LProfile::ShowAccountHUD() {
  // Two levels share one name: the outer is the server's answer with its item lists, the inner is
  // the player's own card. Without the card nothing is drawn, the rows included.
  if (!AccountInfo || !AccountInfo->AccountInfo) return;
  const Ref<CM::AccountInfo>& acc = AccountInfo->AccountInfo;
  Ref<AssetsManager> assets = AssetsManager::Instance();
  // A linked account shows its social-network picture once the network brings it: another
  // player's is kept per id, the player's own is kept as the one own picture.
  if (AvatarImg && assets) {
    // A linked social account takes precedence over the numbered avatar. A negative avatar id
    // without a linked account leaves the picture as it is.
    if (!acc->FacebookID.IsNullOrEmpty() && !GetIsMe())
      assets->GetSpriteOtherAvatarByFacebookId(AvatarImg, acc->FacebookID);
    else if (!acc->FacebookID.IsNullOrEmpty())
      assets->GetSpriteAvatarByFacebookId(AvatarImg, acc->FacebookID, false);
    else if (acc->AvatartId >= 0)
      AvatarImg->sprite = Pic(assets->GetSpriteAvatarById(acc->AvatartId, true));
  }
  if (BorderImg) {
    // Border 0 means no frame. The image is switched off then, because a frame sprite from an
    // earlier account may still be set on it.
    BorderImg->SetEnabled(acc->BorderId != 0);
    if (acc->BorderId != 0 && assets) BorderImg->sprite = Pic(assets->GetSpriteAvatarById(acc->BorderId, true));
  }
  SetText(DisplayNameTxt, acc->NickName);
  SetText(RankPointTxt, acc->Rank ? Str(std::to_string(acc->Rank->RankPoint)) : Str(""));
  if (RegionImg && assets) RegionImg->sprite = Pic(assets->GetSpriteFlagByName(acc->Region.ValueOr("")));
  SetText(LevelTxt, Str(std::to_string(acc->Level)));
  // The requirement for the next level is kept in that level's reward entry. At level 5 with 300
  // experience and an entry for level 6 asking for 1200, the bar fills to 0.25 and the text reads
  // 300/1200. A requirement of 0 shows a full bar instead of dividing by zero.
  if (Ref<CM::LevelUpReward> next = ConfigDataHelper::GetLevelUpRewardByLevel(acc->Level + 1)) {
    if (ExpImg)
      ExpImg->SetFillAmount(next->Exp != 0 ? static_cast<float>(acc->Exp) / static_cast<float>(next->Exp) : 1.0f);
    SetText(ExpTxt, Str(std::to_string(acc->Exp) + "/" + std::to_string(next->Exp)));
  } else if (Ref<CM::LevelUpReward> top = ConfigDataHelper::GetLevelUpRewardByLevel(acc->Level)) {
    // Reached when no entry follows the present level. The bar is full and the level's own
    // requirement stands on both sides, such as 5000/5000, whatever the account's experience is.
    if (ExpImg) ExpImg->SetFillAmount(1);
    SetText(ExpTxt, Str(std::to_string(top->Exp) + "/" + std::to_string(top->Exp)));
  }
  ShowSupporter();
  // Has to run before ShowAccessory, because it sets machinegunInfo, from which the accessory row
  // is built.
  ShowWeapon();
  ShowAccessory();
}

// ---- the statistics panel ----

Str C_LProfile::BestTime(const Map<int32_t, float>& bestTimeEnd) {
  // Takes the longest time of all stages and cuts off the fraction: 90.5 and 125.9 seconds give
  // 125, which is then formatted. The flag lets the first entry count whatever its value. A null
  // or empty map gives 0.
  float best = 0;
  bool any = false;
  if (bestTimeEnd)
    for (const auto& [stage, seconds] : *bestTimeEnd) {
      if (!any || seconds > best) best = seconds;
      any = true;
    }
  return VMF_Helper::UpdateLevelTimer(static_cast<int32_t>(std::trunc(best)));
}

// Static, like its neighbours, so that the template's starting texts and the live figures get
// their form from the same code.
Str C_LProfile::Bounty(int32_t highestBounty) { return Str(NumberFormat::Format(highestBounty, "0,0")); }

Str C_LProfile::Played(int32_t timePlayed) {
  return VMF_Helper::GetTimeFormat(TimeSpan::FromSeconds(static_cast<double>(timePlayed)));
}

Str C_LProfile::Stars(const Map<int32_t, int32_t>& star, int32_t total) {
  // Entries with a key above 999 do not count. With {1: 3, 2: 2, 1001: 3} and a total of 90 the
  // text is 5/90. The sum is 64-bit, so adding many 32-bit values cannot overflow it.
  int64_t sum = 0;
  if (star)
    for (const auto& [key, value] : *star)
      if (key <= 999) sum += value;
  return Str(std::to_string(sum) + "/" + std::to_string(total));
}

int32_t C_LProfile::CampaignStars() {
  // Three stars for each fight level of each episode: two episodes with 10 and 12 levels give 66.
  // Episodes without a fight configuration add nothing, and without any configuration the result
  // is 0.
  int32_t stages = 0;
  if (const auto episodes = ConfigDataHelper::GetShoreHoldConfig())
    for (const auto& episode : *episodes)
      if (episode && episode->FightConfig && episode->FightConfig->FightLevels)
        stages += static_cast<int32_t>(episode->FightConfig->FightLevels->size());
  return 3 * stages;
}

void C_LProfile::ShowProfileHUD() {
  if (!ProfileInfo) return;
  // Battles are kept per weapon, so the figure shown is their sum. It is 64-bit for the same
  // reason as the star sum.
  int64_t battles = 0;
  if (ProfileInfo->WeaponProfiles)
    for (const Ref<CM::WeaponProfile>& w : *ProfileInfo->WeaponProfiles)
      if (w) battles += w->Battle;
  SetText(BattleTxt, Str(std::to_string(battles)));
  SetText(MostKillTxt, Str(std::to_string(ProfileInfo->MostKillR)));
  // This label shows the best time and not head shots, in line with the caption it gets in the
  // template. In the same way ShotOnTargetTxt shows the stars in ShowStar.
  SetText(KillHeadShotTxt, BestTime(ProfileInfo->BestTimeEnd));
  SetText(HighestBountyTxt, Bounty(ProfileInfo->HighestBounty));
  SetText(TimePlayedTxt, Played(ProfileInfo->TimePlayed));
}

void C_LProfile::ShowStar(const Map<int32_t, int32_t>& Star) {
  // If formatting fails, the label keeps its last text and the caller carries on. OnOtherProfile
  // relies on this to go on to the rest of the profile.
  try {
    SetText(ShotOnTargetTxt, Stars(Star));
  } catch (const std::exception&) {
  }
}

// ---- the rows ----

void C_LProfile::Clear(std::vector<Ref<ProfileCell>>& row) {
  // A cell may already have been destroyed on its own, so that is tested before destroying it. The
  // list is emptied afterwards, so no row keeps references to dead cells.
  for (const Ref<ProfileCell>& c : row)
    if (c && !c->IsDestroyed()) GameObject::Destroy(c->GetGameObject());
  row.clear();
}

// Replaces a whole row with count new copies of the template, so a cell's index equals its slot
// number. Without a template the row ends up empty. An entry can be null if a copy has no
// ProfileCell, which is why the loops over the rows test each cell.
void C_LProfile::Fill(const Ref<GameObject>& source, const Ref<GameObject>& parent, std::vector<Ref<ProfileCell>>& row,
                      size_t count) {
  Clear(row);
  if (!source) return;
  for (size_t i = 0; i < count; ++i) {
    Ref<GameObject> g =
        parent ? GameObject::Instantiate(source, parent->GetTransform()) : GameObject::Instantiate(source);
    g->SetName("Cell" + std::to_string(i));
    // The templates are kept inactive and a copy starts the same way, so it would stay invisible
    // without this.
    g->SetActive(true);
    row.push_back(g->GetComponent<ProfileCell>());
  }
}

void C_LProfile::ShowSupporter() {
  if (!Cell_SupporterSource || !AccountInfo) return;
  // The row has kSlots cells however many supporters are owned, and kDefaultSupporters is read
  // with the same index, so it needs at least that many entries.
  Fill(Cell_SupporterSource, SupporterParent, supporters_, kSlots);
  Ref<AssetsManager> assets = AssetsManager::Instance();
  const List<Ref<CM::SupporterInfo>>& own = AccountInfo->SupporterInfos;
  const size_t owned = own ? own->size() : 0;
  for (size_t i = 0; i < supporters_.size(); ++i) {
    const Ref<ProfileCell>& cell = supporters_[i];
    if (!cell) continue;
    const int32_t position = kDefaultSupporters[i];
    // The owned list is matched by position. With two owned supporters, cells 0 and 1 show them
    // with their levels as stars, and the cells after them show the default supporter with no
    // stars.
    if (i < owned && (*own)[i]) {
      if (assets) cell->SetIcon(Pic(assets->GetSpriteSupporterById((*own)[i]->Id)));
      cell->SetStat((*own)[i]->Level);
    } else {
      if (assets) cell->SetIcon(Pic(assets->GetSpriteSupporterById(position)));
      cell->SetStat(0);
    }
    // The tap opens the supporter the position stands for, whichever the cell shows.
    auto tap = New<ArsenalNewTap>();
    tap->out = SocketO.Shared();
    tap->id = position;
    tap->tab = ArsenalTabType::Suporter;
    cell->SetCellButton(UiCall<>::Bind<&ArsenalNewTap::Tap>(tap));
    // Kept with the cell so that the tap object lives as long as the button that calls it.
    cell->taps.push_back(tap.Shared());
  }
}

// Adds one weapon to the end of the row. Null information gives no cell and a null result, so a
// missing weapon leaves no gap: without a machine gun the rocket launcher becomes Cell0.
Ref<ProfileCell> C_LProfile::InitWeaponCell(const Ref<CM::WeaponInfo>& weaponInfo) {
  if (!Cell_WeaponSource || !weaponInfo) return nullptr;
  Ref<GameObject> g = WeaponParent ? GameObject::Instantiate(Cell_WeaponSource, WeaponParent->GetTransform())
                                   : GameObject::Instantiate(Cell_WeaponSource);
  g->SetName("Cell" + std::to_string(weapons_.size()));
  g->SetActive(true);
  Ref<ProfileCell> cell = g->GetComponent<ProfileCell>();
  if (!cell) return nullptr;
  if (Ref<AssetsManager> assets = AssetsManager::Instance())
    cell->SetIcon(Pic(assets->GetImageWeaponById(weaponInfo->WeaponID, 0)));
  cell->SetStat(weaponInfo->Level);
  // The name comes from the configuration. If the weapon is not listed there, the cell still shows
  // its picture and stars, just without a name.
  if (Ref<CM::Weapon> w = ConfigDataHelper::GetWeaponById(weaponInfo->WeaponID)) cell->SetWeaponName(w->Name);
  // Added only once the cell component is known, so weapons_ holds no nulls and its size can serve
  // as the next cell's number.
  weapons_.push_back(cell);
  return cell;
}

void C_LProfile::ShowWeapon() {
  if (!Cell_WeaponSource || !AccountInfo) return;
  Clear(weapons_);
  Ref<C_LProfile> self = SelfRef(this);
  // Set again on every draw, also to null when no machine gun is equipped. ShowAccessory reads it
  // to choose the weapon and to decide whether to show a row at all.
  machinegunInfo = FirstEquipped(AccountInfo->WeaponInfos, ConfigDataHelper::GetMachineGuns());
  if (Ref<ProfileCell> cell = InitWeaponCell(machinegunInfo)) {
    cell->SetCellButton(UiCall<>::Bind<&C_LProfile::ArsenalClicked>(self));
    cell->SetIconSize(MachineGunCellSize.x, MachineGunCellSize.y);
  }
  Ref<CM::WeaponInfo> rocket = FirstEquipped(AccountInfo->WeaponInfos, ConfigDataHelper::GetRocketLaunchers());
  if (Ref<ProfileCell> cell = InitWeaponCell(rocket)) {
    cell->SetCellButton(UiCall<>::Bind<&C_LProfile::Arsenal2Clicked>(self));
    cell->SetIconSize(BazokaCellSize.x, BazokaCellSize.y);
  }
  // The turret is built here and not through InitWeaponCell because its record, picture and
  // configuration are of other types. It goes last in the row.
  Ref<CM::TurretInfo> turret = FirstEquipped(AccountInfo->TurretInfos);
  if (!turret) return;
  Ref<GameObject> g = WeaponParent ? GameObject::Instantiate(Cell_WeaponSource, WeaponParent->GetTransform())
                                   : GameObject::Instantiate(Cell_WeaponSource);
  g->SetName("Cell" + std::to_string(weapons_.size()));
  g->SetActive(true);
  Ref<ProfileCell> cell = g->GetComponent<ProfileCell>();
  if (!cell) return;
  if (Ref<AssetsManager> assets = AssetsManager::Instance())
    cell->SetIcon(Pic(assets->GetSpriteTurretById(turret->TurretID)));
  cell->SetStat(turret->Level);
  if (Ref<CM::Turret> t = ConfigDataHelper::GetTurretById(turret->TurretID)) cell->SetWeaponName(t->Name);
  cell->SetCellButton(UiCall<>::Bind<&C_LProfile::Arsenal3Clicked>(self));
  cell->SetIconSize(TurretCellSize.x, TurretCellSize.y);
  weapons_.push_back(cell);
}

// Maps an accessory id to its slot by blocks of a hundred with both ends included: 250 and 300 are
// magazines, 301 is a charm. Ids below 101 or above 500 end up in the Suppessor slot. The result
// is used as an index into the accessory row.
int32_t C_LProfile::SlotOf(int32_t itemId) {
  if (itemId >= 101 && itemId <= 200) return static_cast<int32_t>(AccessoryTabType::FlashLight);
  if (itemId >= 201 && itemId <= 300) return static_cast<int32_t>(AccessoryTabType::Magazine);
  if (itemId >= 301 && itemId <= 400) return static_cast<int32_t>(AccessoryTabType::Charm);
  if (itemId >= 401 && itemId <= 500) return static_cast<int32_t>(AccessoryTabType::SpecialAccessories);
  return static_cast<int32_t>(AccessoryTabType::Suppessor);
}

void C_LProfile::SetAccessoryCell(const std::vector<Ref<ProfileCell>>& accessoryCells, int32_t index,
                                  const Ref<UiSprite>& icon, int32_t star, const Ref<UiSprite>& rate) {
  // The slot number comes from SlotOf, so it is checked against the row's real length before use.
  // A slot without a cell is skipped.
  if (index < 0 || index >= static_cast<int32_t>(accessoryCells.size())) return;
  const Ref<ProfileCell>& cell = accessoryCells[static_cast<size_t>(index)];
  if (!cell) return;
  cell->SetAddImage(false);
  cell->SetIcon(icon);
  cell->SetStat(star);
  cell->SetRate(rate);
}

void C_LProfile::ShowAccessory() {
  // Accessories belong to the machine gun, so without one the row is removed, including cells left
  // from an earlier draw.
  if (!Cell_AccessorySource || !machinegunInfo) {
    Clear(accessories_);
    return;
  }
  Fill(Cell_AccessorySource, AccessoryParent, accessories_, kSlots);
  for (size_t k = 0; k < accessories_.size(); ++k) {
    const Ref<ProfileCell>& cell = accessories_[k];
    if (!cell) continue;
    // Every slot starts out empty, and the loop over the owned accessories then turns the used
    // ones into filled cells.
    cell->SetAddImage(true);
    auto tap = New<AccessoryTap>();
    tap->out = SocketO.Shared();
    tap->weaponId = machinegunInfo->WeaponID;
    // The cell's index is used directly as the slot, so the order of AccessoryTabType must match
    // the order of the row and the values that SlotOf returns.
    tap->slot = static_cast<AccessoryTabType>(k);
    cell->SetCellButton(UiCall<>::Bind<&AccessoryTap::Tap>(tap));
    cell->taps.push_back(tap.Shared());
  }
  if (!AccountInfo || !AccountInfo->AccessoryInfos) return;
  Ref<AssetsManager> assets = AssetsManager::Instance();
  for (const Ref<CM::AccessoryInfo>& a : *AccountInfo->AccessoryInfos) {
    // Accessories fixed to other weapons are passed over. If two of this weapon's fall into one
    // slot, the later one in the list is what the cell shows.
    if (!a || a->WeaponID != machinegunInfo->WeaponID) continue;
    Ref<UiSprite> icon = assets ? Pic(assets->GetSpriteAccessoryById(a->ItemID, a->Quality)) : nullptr;
    Ref<UiSprite> rate;
    // Quality indexes the corner sprites. Outside their range the sprite stays null, and SetRate
    // then leaves the template's picture alone.
    if (a->Quality >= 0 && a->Quality < static_cast<int32_t>(rateSprite.size()))
      rate = rateSprite[static_cast<size_t>(a->Quality)];
    SetAccessoryCell(accessories_, SlotOf(a->ItemID), icon, a->Level, rate);
  }
}

void C_LProfile::InitTicket() {
  if (!Cell_TicketSource) return;
  try {
    // The throw goes to the handler below, which leaves ShoreholdTicketInfos untouched. The row is
    // then still drawn from the last good selection.
    if (!TicketInfo || !TicketInfo->TicketInfos) throw std::runtime_error("no tickets");
    auto mine = NewList<Ref<CM::TicketInfo>>();
    // Read before the lock is taken, so the store is not held up by the configuration lookup.
    const List<int32_t> shorehold = ConfigDataHelper::GetTicketShorehold();
    // The list is the data layer's cached one, which its workers change under its lock.
    std::lock_guard lock(C_DataManager::StoreLock());
    // A reference, not a copy: used-up and null tickets are removed from the cached list itself,
    // which is why the lock must be held here.
    auto& list = *TicketInfo->TicketInfos;
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const Ref<CM::TicketInfo>& t) { return !t || t->Amount < 1; }),
        list.end());
    for (const Ref<CM::TicketInfo>& t : list)
      if (Contains(shorehold, t->Id)) mine->push_back(t);
    // Assigned once the new list is complete, so a failure halfway keeps the old one.
    ShoreholdTicketInfos = mine;
  } catch (const std::exception&) {
  }
  // Runs after the try block has released the store lock, so cells are created without holding up
  // the data workers.
  ShowTicket(ShoreholdTicketInfos);
}

void C_LProfile::ShowTicket(const List<Ref<CM::TicketInfo>>& ticketInfos) {
  if (!Cell_TicketSource) return;
  std::vector<Ref<CM::TicketInfo>> kept;
  if (ticketInfos)
    for (const Ref<CM::TicketInfo>& t : *ticketInfos)
      if (t && t->State == CE::TicketState::Equipped && t->Amount > 0) kept.push_back(t);
  Fill(Cell_TicketSource, TicketParent, tickets_, kSlots);
  Ref<AssetsManager> assets = AssetsManager::Instance();
  for (size_t k = 0; k < tickets_.size(); ++k) {
    const Ref<ProfileCell>& cell = tickets_[k];
    if (!cell) continue;
    // Given to empty cells too, so pressing the add picture opens the booster tab as well.
    auto tap = New<ArsenalNewTap>();
    tap->out = SocketO.Shared();
    tap->id = 0;
    tap->tab = ArsenalTabType::Booster;
    cell->SetCellButton(UiCall<>::Bind<&ArsenalNewTap::Tap>(tap));
    cell->taps.push_back(tap.Shared());
    // Cells beyond the kept tickets show the add picture. With 2 kept tickets, cells 0 and 1 are
    // filled. Tickets beyond the number of cells are not shown.
    if (k >= kept.size()) {
      cell->SetAddImage(true);
      continue;
    }
    cell->SetAddImage(false);
    cell->SetNumberTicket(Str("+" + std::to_string(kept[k]->Amount)));
    Ref<CM::Ticket> ticket = ConfigDataHelper::GetTicketById(kept[k]->Id);
    Ref<GameObject> holder = cell->GetTicketParent();
    // Without a configuration entry or a holder the cell keeps its count but gets no ticket
    // picture.
    if (!ticket || !holder) continue;
    // The holder is emptied first, since the ticket's own object is placed under it next and would
    // otherwise lie together with what the copy brought along.
    for (const Ref<Transform>& child : holder->GetTransform()->Children()) GameObject::Destroy(child->GetGameObject());
    if (assets) assets->GetGameObjectTicketBy(ticket, holder->GetTransform());
  }
}

// ---- another player's profile ----

void C_LProfile::HandleGetOtherProfile(Str accountId) {
  // Shown before the request starts, so the answer cannot come before there is a loading display
  // to hide. OnOtherProfile hides it when data arrives, OnOtherProfileFailed when the call throws.
  SocketO->ShowLoadingBackBtn->Publish();
  auto call = std::make_shared<OtherProfileCall>();
  call->request = New<RQ::GetOtherProfileRequestData>();
  call->request->AccountId = accountId;
  Start(call);
}

void C_LProfile::OnOtherProfileFailed() { SocketO->HideLoading->Publish(); }

void C_LProfile::OnOtherProfile(Answer<RS::GetOtherProfileResponseData> answer) {
  // Without data (offline the on-device database has no other profiles) the wait stays up with
  // its back button.
  if (!answer || !answer->Data) return;
  SocketO->HideLoading->Publish();
  try {
    const Ref<RS::GetOtherProfileResponseData>& d = answer->Data;
    Ref<CM::WeaponInfo> primary;
    if (d->WeaponInfos && !d->WeaponInfos->empty()) {
      // A non-zero WeaponEquipped names the primary weapon by id, whatever that weapon's own state
      // says. Just the value 0 falls back to the first equipped machine gun. An id that is not in
      // the list leaves primary null.
      if (d->WeaponEquipped != 0)
        for (const Ref<CM::WeaponInfo>& w : *d->WeaponInfos)
          if (w && w->WeaponID == d->WeaponEquipped) {
            primary = w;
            break;
          }
      if (!primary && d->WeaponEquipped == 0)
        primary = FirstEquipped(d->WeaponInfos, ConfigDataHelper::GetMachineGuns());
      Ref<CM::WeaponInfo> secondary = FirstEquipped(d->WeaponInfos, ConfigDataHelper::GetRocketLaunchers());
      if (d->TurretInfos && !d->TurretInfos->empty()) {
        const int32_t background = ConfigDataHelper::GetNoelHolidayEvent(true) ? 3 : 1;
        SocketO->ShowTurretInfos->Publish(FirstEquipped(d->TurretInfos), primary, secondary, background);
      }
      if (primary && !AssetsManager::HaveFmWeapon(primary->WeaponID))
        if (Ref<AssetsManager> assets = AssetsManager::Instance()) {
          // One download is followed at a time. The listener of the previous weapon is removed
          // while its id is still in progressWeapon_, since the next line overwrites it.
          if (progressWeapon_ != 0)
            assets->RemoveWeaponListener(progressWeapon_, Bind<&C_LProfile::DonwloadProgress>(this));
          progressWeapon_ = primary->WeaponID;
          assets->AddWeaponListener(progressWeapon_, Bind<&C_LProfile::DonwloadProgress>(this));
        }
    }
    // The answer is rebuilt as the records that the own account's reads deliver, so the same
    // drawing code serves both kinds of player.
    auto acc = New<CM::AccountInfo>();
    acc->NickName = d->DisplayName;
    acc->Level = d->Level;
    acc->Exp = d->Exp;
    acc->Rank = d->Rank;
    acc->Region = d->Region;
    acc->FacebookID = d->FacebookID;
    acc->AvatartId = d->AvatarId;
    acc->BorderId = d->BorderId;
    // No supporter list is set here, so ShowSupporter draws the default supporters without stars.
    auto account = New<RS::GetAccountResponseData>();
    account->AccountInfo = acc;
    account->WeaponInfos = d->WeaponInfos;
    account->ArmorInfos = d->ArmorInfos;
    account->TurretInfos = d->TurretInfos;
    AccountInfo = account;
    ShowStar(d->Star);
    auto profile = New<RS::GetProfileResponseData>();
    profile->MostKill = d->MostKill;
    profile->TimePlayed = d->TimePlayed;
    profile->HighestBounty = d->HighestBounty;
    profile->WeaponProfiles = d->WeaponProfiles;
    profile->WeaponEquipped = d->WeaponEquipped;
    profile->BestTimeEnd = d->BestTimeEnd;
    profile->MostKillR = d->MostKillR;
    profile->HighestRankPoint = d->HighestRankPoint;
    profile->LastActivity = d->LastActivity;
    // With this and AccountInfo both set, ShowProfile draws them and does not start the account
    // and profile reads.
    ProfileInfo = profile;
    ShowProfile();
  } catch (const std::exception&) {
  }
}

void C_LProfile::DonwloadProgress(float value) {
  if (!AssetBundleLoading) return;
  // The bar is visible until the value is exactly 1. At 0.4 it is shown and filled to 40 percent.
  AssetBundleLoading->GetGameObject()->SetActive(value != 1.0f);
  AssetBundleLoading->SetFillAmount(value);
}

// ---- navigation ----

void C_LProfile::ArsenalClicked() {
  // The arsenal opens just from the own profile: on another player's, the same buttons and cells
  // do nothing. Arsenal2Clicked and Arsenal3Clicked have the same guard.
  if (!AccountInfo || !GetIsMe() || !Config::PlayerData) return;
  const int32_t id = Config::PlayerData->GetEquippedShoreHoldMachineWeapon(AccountInfo);
  // An id the configuration does not know, such as when nothing fitting is equipped, ends the
  // press here instead of opening the arsenal on a missing weapon.
  if (!ConfigDataHelper::GetWeaponById(id)) return;
  SocketO->ShowArsenalWithTab->Publish(id, ConfigDataHelper::IsVipGun(id) ? kTabVipItems : kTabMachine);
}

void C_LProfile::Arsenal2Clicked() {
  if (!AccountInfo || !GetIsMe() || !Config::PlayerData) return;
  const int32_t id = Config::PlayerData->GetEquippedShoreHoldRocketWeapon(AccountInfo);
  if (!ConfigDataHelper::GetWeaponById(id)) return;
  SocketO->ShowArsenalWithTab->Publish(id, ConfigDataHelper::IsVipGun(id) ? kTabVipItems : kTabRocketLauncher);
}

void C_LProfile::Arsenal3Clicked() {
  if (!AccountInfo || !GetIsMe() || !Config::PlayerData) return;
  const int32_t id = Config::PlayerData->GetEquippedShoreHoldTurret(AccountInfo);
  if (!ConfigDataHelper::GetTurretById(id)) return;
  SocketO->ShowArsenalWithTab->Publish(id, kTabTurret);
}

void C_LProfile::HandleEditButtonClick() { SocketO->ShowUpdateNameAndRegion->Publish(); }

// There is no stored flag: the edit group is shown for the own account and hidden for another's.
// The test covers the whole hierarchy, so the answer is true only while the group's parents are
// shown too.
bool C_LProfile::GetIsMe() const { return EditProfileGO && EditProfileGO->ActiveInHierarchy(); }

void C_LProfile::OnViewArsenalAccessoryWithWeaponInfo(Ref<CM::Weapon> weapon, Ref<CM::WeaponInfo> info) {
  // A 3D item view may outlive the screen.
  if (IsDestroyed()) return;
  // The own item goes to the arsenal by its configuration alone. Another player's also needs the
  // info record, since that state belongs to the other player. The shield and turret handlers
  // split in the same way.
  if (GetIsMe())
    SocketO->ShowArsenalAccessory->Publish(weapon);
  else
    SocketO->ShowArsenalAccessoryWithWeaponInfo->Publish(weapon, info);
}

void C_LProfile::OnViewArsenalShieldWithArmorInfo(Ref<CM::Armor> armor, Ref<CM::ArmorInfo> info) {
  if (IsDestroyed()) return;
  if (GetIsMe())
    SocketO->ShowArsenalShield->Publish(armor);
  else
    SocketO->ShowArsenalShieldWithArmorInfo->Publish(armor, info);
}

void C_LProfile::OnViewArsenaldWithTurretInfo(Ref<CM::Turret> turret, Ref<CM::TurretInfo> info) {
  if (IsDestroyed()) return;
  if (GetIsMe())
    SocketO->ShowArsenalTurret->Publish(turret);
  else
    SocketO->ShowArsenalWithTurretInfo->Publish(turret, info);
}

// ---- 3D item views ----

void C_LProfile::UpdateWeaponRender3D(const List<int32_t>& temp, const Ref<Render3D>& render3D) {
  if (!render3D) return;
  // Switched off before the checks, so a player without a fitting weapon leaves the view hidden
  // instead of showing the previous player's.
  render3D->ActiveRender(false);
  if (!AccountInfo) return;
  Ref<CM::WeaponInfo> info = FirstEquipped(AccountInfo->WeaponInfos, temp);
  if (!info) return;
  render3D->InitWeaponFromPool(ConfigDataHelper::GetWeaponById(info->WeaponID), info);
  auto press = Bind<&C_LProfile::OnViewArsenalAccessoryWithWeaponInfo>(SelfRef(this));
  // Removing first keeps a single listener on a view that is updated again and again. Without it
  // one press would be handled once per update. The armour and turret views follow the same
  // pattern.
  render3D->SocketO_ShowArsenalAccessoryWithWeaponInfo->RemoveListener(press);
  render3D->SocketO_ShowArsenalAccessoryWithWeaponInfo->AddListener(press);
}

void C_LProfile::UpdateArmorRender3D(const List<int32_t>& temp, const Ref<Render3D>& render3D) {
  if (!render3D) return;
  render3D->ActiveRender(false);
  if (!AccountInfo || !AccountInfo->ArmorInfos) return;
  Ref<CM::ArmorInfo> info;
  for (const Ref<CM::ArmorInfo>& a : *AccountInfo->ArmorInfos)
    if (a && a->ArmorState == CE::ArmorState::Equipped && Contains(temp, a->ArmorID)) {
      info = a;
      break;
    }
  if (!info) return;
  render3D->InitArmorFromPool(ConfigDataHelper::GetArmorById(info->ArmorID), info);
  auto press = Bind<&C_LProfile::OnViewArsenalShieldWithArmorInfo>(SelfRef(this));
  render3D->SocketO_ShowArsenalShieldWithArmorInfo->RemoveListener(press);
  render3D->SocketO_ShowArsenalShieldWithArmorInfo->AddListener(press);
}

void C_LProfile::UpdateTurretRender3D(const Ref<Render3D>& render3D) {
  if (!render3D) return;
  render3D->ActiveRender(false);
  if (!AccountInfo) return;
  Ref<CM::TurretInfo> info = FirstEquipped(AccountInfo->TurretInfos);
  if (!info) return;
  render3D->InitTurretFromPool(ConfigDataHelper::GetTurretById(info->TurretID), info);
  auto press = Bind<&C_LProfile::OnViewArsenaldWithTurretInfo>(SelfRef(this));
  render3D->SocketO_ShowArsenalTurretWithTurretInfo->RemoveListener(press);
  render3D->SocketO_ShowArsenalTurretWithTurretInfo->AddListener(press);
}

// ---- notices and layer events ----

void C_LProfile::OnAccountDataChange(Answer<RS::GetAccountResponseData> obj) {
  if (!obj) return;
  // The member order is that of the struct: the screen, which becomes a weak reference, then the
  // data. A notice that finds its screen gone is dropped.
  auto notice = std::make_shared<AccountNotice>(AccountNotice{SelfRef(this).Shared(), obj->Data});
  TimeManager::ExecuteOnMainThread(Bind<&AccountNotice::Apply>(notice));
}

void C_LProfile::ApplyAccount(Ref<RS::GetAccountResponseData> data) {
  AccountInfo = data;
  ShowAccountHUD();
}

void C_LProfile::OnWeaponChange(List<Ref<CM::WeaponInfo>> obj) {
  auto notice = std::make_shared<WeaponNotice>(WeaponNotice{SelfRef(this).Shared(), obj});
  TimeManager::ExecuteOnMainThread(Bind<&WeaponNotice::Apply>(notice));
}

void C_LProfile::ApplyWeapons(List<Ref<CM::WeaponInfo>> weapons) {
  // Replaces the list without redrawing. The new weapons appear the next time the account panel is
  // drawn, and without an account there is nothing to update.
  if (AccountInfo) AccountInfo->WeaponInfos = weapons;
}

namespace {
// Names the layers that hide this screen's content while they are open. OnLayerCreate and
// OnLayerDestroy both use this test, so their counting stays in step.
bool Covers(const std::string& name) {
  return name == "E_LArsenalAccessory" || name == "E_LShopCash" || name == "E_LShopCash_New";
}
}  // namespace

void C_LProfile::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  if (!layer) return;
  const std::string name(LayerType::OfLayer(layer).Name());
  if (Covers(name)) {
    // Counted, since covering layers can lie on top of each other. With two open the count is 2,
    // closing one leaves the content hidden, and closing the second brings it back.
    ++layerStack;
    SetShown(ContentObj, false);
  } else if (name == "E_LArsenal_New") {
    // The arsenal does not hide the content. It is counted separately because equipment may change
    // there, and the last one to close triggers Refresh.
    ++checkfirstLayer;
  }
}

void C_LProfile::OnLayerDestroy(Ref<E_VMF_UI_Layer> layer) {
  if (!layer) return;
  const std::string name(LayerType::OfLayer(layer).Name());
  if (Covers(name)) {
    // A layer opened before this screen was listening can close with the count at 0. Without this
    // test the count would leave its range and the content would not return at the right moment.
    if (layerStack == 0) return;
    if (--layerStack == 0) SetShown(ContentObj, true);
  } else if (name == "E_LArsenal_New") {
    if (checkfirstLayer == 0) return;
    if (--checkfirstLayer == 0) Refresh();
  }
}

void C_LProfile::Refresh() {
  // ShowProfile asks the server just for what is null, so each held answer has to be dropped for
  // the new state to be read.
  AccountInfo = nullptr;
  ProfileInfo = nullptr;
  TicketInfo = nullptr;
  machinegunInfo = nullptr;
  // An empty list instead of the old selection, so InitTicket cannot fall back on tickets from
  // before the refresh.
  ShoreholdTicketInfos = NewList<Ref<CM::TicketInfo>>();
  Clear(supporters_);
  Clear(weapons_);
  Clear(accessories_);
  Clear(tickets_);
  ShowProfile();
}

void C_LProfile::OnLayerReCreate(Ref<E_VMF_UI_Layer> layer) {
  if (layer && LayerType::OfLayer(layer).Name() == std::string_view("E_LProfile")) SetShown(ContentObj, true);
}

// ---- the layer ----

void E_LProfile::SocketLink() { C_LProfile = GetComponent<::C_LProfile>(); }

namespace {

constexpr Color kPanel{0.16f, 0.18f, 0.22f, 1};

Ref<Image> AddImage(const Ref<GameObject>& parent, const std::string& name, Vector2 at, Vector2 size) {
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  LayerTemplates::Place(g, at, size);
  Ref<Image> image = g->AddComponent<Image>();
  // Pictures do not take presses, so a press on a cell's icon or star reaches the button behind
  // it.
  image->raycastTarget = false;
  return image;
}

Ref<::Text> AddPlaced(const Ref<GameObject>& parent, const std::string& name, bool playerText, Vector2 at, Vector2 size,
                      int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter) {
  // The text starts empty. The playerText flag is true for the display name, which a player has
  // typed, and false for the screen's own texts.
  Ref<::Text> t = AddLabel(parent, name, Str(""), playerText);
  LayerTemplates::Place(t->GetGameObject(), at, size);
  LayerTemplates::Style(t, fontSize, Color::White(), alignment);
  return t;
}

Ref<GameObject> AddPlacedGroup(const Ref<GameObject>& parent, const std::string& name, Vector2 at, Vector2 size) {
  Ref<GameObject> g = AddGroup(parent, name);
  LayerTemplates::Place(g, at, size);
  return g;
}

// A row's cell template: inactive, copied once per cell. The picture over its stars and name,
// its quality in the corner (and a ticket's count in the other).
Ref<GameObject> CellSource(const Ref<GameObject>& parent, const std::string& name, bool withTicket) {
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  LayerTemplates::Place(g, {0, 0}, {190, 150});
  g->AddComponent<Image>()->color = Color(0.22f, 0.25f, 0.3f, 1);
  Ref<ProfileCell> cell = g->AddComponent<ProfileCell>();
  cell->CellButton = g->AddComponent<Button>();
  cell->Image_Icon = AddImage(g, "Icon", {0, 20}, {120, 80});
  cell->Image_Rate = AddImage(g, "Rate", {-75, 55}, {30, 30});
  cell->Image_AddMore = AddImage(g, "AddMore", {0, 20}, {60, 60});
  // Hidden in the template, so supporter and weapon cells, which do not call SetAddImage, appear
  // filled from the start.
  cell->Image_AddMore->GetGameObject()->SetActive(false);
  cell->StarsPanel = AddPlacedGroup(g, "Stars", {0, -28}, {150, 20});
  // Five stars 30 apart around the middle: x runs -60, -30, 0, 30, 60. ProfileCell::SetStat lights
  // them from the left.
  for (int i = 0; i < 5; ++i)
    cell->Image_Stars.push_back(
        AddImage(cell->StarsPanel, "Star" + std::to_string(i), {-60.0f + 30.0f * static_cast<float>(i), 0}, {20, 20}));
  cell->Text_WeaponName = AddPlaced(g, "Name", false, {0, -55}, {180, 30}, 18);
  // Other cells leave these two fields null, and the cell's methods test for that.
  if (withTicket) {
    cell->Text_NumberTicket = AddPlaced(g, "Number", false, {65, 55}, {50, 30}, 18);
    cell->TicketParent = AddPlacedGroup(g, "Ticket", {0, 20}, {120, 80});
  }
  // The template itself must not appear on the screen. Fill and the weapon row switch on their
  // copies.
  g->SetActive(false);
  return g;
}

}  // namespace

namespace {
// The menu's turret rig asks an opened profile layer whether it shows another player.
bool ShowsAnotherPlayer(Ref<E_VMF_UI_Layer> layer) {
  Ref<E_LProfile> profile = layer.As<E_LProfile>();
  // A layer that is no profile, or whose screen is not linked yet, counts as not showing another
  // player. The question itself is answered by GetIsMe through the IsMe message.
  if (!profile || !profile->C_LProfile || !profile->C_LProfile->SocketO->IsMe) return false;
  return !profile->C_LProfile->SocketO->IsMe->Call();
}
}  // namespace

void E_LProfile::RegisterTemplate() {
  // Set before the early return, so the turret rig gets its hook on each call even though the
  // template is registered once per path.
  C_TurretRender::IsProfileOfOther = Bind<&ShowsAnotherPlayer>();
  const std::string path = LayerTemplates::PathOf("E_LProfile");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LProfile");
    Ref<::C_LProfile> screen = root->AddComponent<::C_LProfile>();
    using T = LayerTemplates;
    // Placed under the root and not under Content, so the character picture stays when a covering
    // layer hides the content.
    Ref<GameObject> character = RectTransform::Create("Character", root->GetTransform());
    T::Place(character, {-560, -140}, {400, 520});
    screen->CharacterImage = character->AddComponent<RawImage>();
    screen->CharacterImage->raycastTarget = false;
    screen->ContentObj = AddGroup(root, "Content");
    Ref<GameObject> c = screen->ContentObj;
    RectTransform::Of(c->GetTransform().Get())->Stretch();
    RectTransform::Of(LayerTemplates::AddPanel(c, "Background", kPanel)->GetTransform().Get())->Stretch();
    // Left: the account's card over its numbers; right: the four rows of what it owns over the
    // arsenal's buttons.
    Ref<GameObject> account = AddPlacedGroup(c, "Account", {-560, 270}, {700, 240});
    screen->AvatarImg = AddImage(account, "Avatar", {-250, 40}, {140, 140});
    screen->BorderImg = AddImage(account, "Border", {-250, 40}, {140, 140});
    screen->RegionImg = AddImage(account, "Region", {-150, 100}, {45, 30});
    // Each figure of the account after its caption: the experience bar's, its level's, its rank
    // points'.
    auto caption = [&account](const char* name, const char* key, Vector2 at, Vector2 size) {
      Ref<::Text> t = AddPlaced(account, name, false, at, size, 22, TextAnchor::MiddleLeft);
      t->SetText(UITextContent::GetI2(Str(key)));
    };
    caption("ExpCaption", "EXP", {-280, -85}, {80, 30});
    screen->ExpImg = AddImage(account, "Exp", {50, -85}, {520, 30});
    // The filled type is what lets SetFillAmount show the image as a bar growing along its width.
    screen->ExpImg->type = ImageType::Filled;
    screen->ExpImg->fillMethod = FillMethod::Horizontal;
    screen->ExpTxt = AddPlaced(account, "ExpText", false, {50, -85}, {520, 30}, 20);
    // Another player's chosen name: plain text.
    screen->DisplayNameTxt = AddPlaced(account, "Name", true, {60, 75}, {340, 50}, 30, TextAnchor::MiddleLeft);
    caption("LevelCaption", "Level", {-10, 25}, {200, 40});
    screen->LevelTxt = AddPlaced(account, "Level", false, {200, 25}, {200, 40}, 24, TextAnchor::MiddleLeft);
    caption("RankPointCaption", "ui_rank_points", {-10, -25}, {200, 40});
    screen->RankPointTxt = AddPlaced(account, "RankPoint", false, {200, -25}, {200, 40}, 24, TextAnchor::MiddleLeft);
    // A group around the button, since its visibility is what marks the own profile. The button
    // alone is not what GetIsMe looks at.
    screen->EditProfileGO = AddPlacedGroup(account, "Edit", {290, 75}, {110, 60});
    screen->EditProfileButton =
        LayerTemplates::AddButton(screen->EditProfileGO, "EditButton", UITextContent::GetI2(Str("ui_edit")));
    RectTransform::Of(screen->EditProfileButton->GetTransform().Get())->Stretch();
    T::Style(screen->EditProfileButton->GetComponentInChildren<Text>(true), 24, Color::White());
    Ref<GameObject> stats = AddPlacedGroup(c, "Stats", {-560, -190}, {700, 520});
    int row = 0;
    // Each statistic on its row: its caption at the left, its figure at the right.
    auto stat = [&stats, &row](const char* name, const char* key) {
      // Each call moves 80 down, so the six statistics stand at 200, 120, 40, -40, -120 and -200.
      // The order of the calls below is the order on the screen.
      const float y = 200.0f - 80.0f * static_cast<float>(row++);
      Ref<::Text> caption =
          AddPlaced(stats, std::string(name) + "Caption", false, {-150, y}, {360, 50}, 26, TextAnchor::MiddleLeft);
      caption->SetText(UITextContent::GetI2(Str(key)));
      return AddPlaced(stats, name, false, {180, y}, {300, 50}, 26, TextAnchor::MiddleRight);
    };
    screen->BattleTxt = stat("Battle", "ui_profile_battles");
    screen->MostKillTxt = stat("MostKill", "ui_profile_most_kills");
    screen->KillHeadShotTxt = stat("BestTime", "ui_profile_best_time");
    screen->ShotOnTargetTxt = stat("Stars", "total_stars");
    screen->HighestBountyTxt = stat("HighestBounty", "ui_profile_highest_bounty");
    screen->TimePlayedTxt = stat("TimePlayed", "ui_profile_time_played");
    // Until a profile record says otherwise (none comes without a game server) each figure reads as
    // an account that has played nothing, in the figure's own form.
    screen->BattleTxt->SetText(Str("0"));
    screen->MostKillTxt->SetText(Str("0"));
    screen->KillHeadShotTxt->SetText(::C_LProfile::BestTime(nullptr));
    screen->ShotOnTargetTxt->SetText(::C_LProfile::Stars(nullptr));
    screen->HighestBountyTxt->SetText(::C_LProfile::Bounty(0));
    screen->TimePlayedTxt->SetText(::C_LProfile::Played(0));
    float y = 330;
    // Each row starts 180 below the one before: 330, 150, -30 and -210. Five cells of 190 with
    // four gaps of 15 take 1010 of the 1050 width.
    auto cells = [&c, &y](const char* name) {
      Ref<GameObject> g = AddPlacedGroup(c, name, {375, y}, {1050, 160});
      Ref<HorizontalLayoutGroup> line = g->AddComponent<HorizontalLayoutGroup>();
      line->spacing = 15;
      line->childAlignment = TextAnchor::MiddleLeft;
      y -= 180;
      return g;
    };
    screen->SupporterParent = cells("Supporters");
    screen->WeaponParent = cells("Weapons");
    screen->AccessoryParent = cells("Accessories");
    screen->TicketParent = cells("Tickets");
    // The templates live apart from the row parents, so the layout groups do not count them as
    // cells.
    Ref<GameObject> sources = AddGroup(root, "CellSources");
    screen->Cell_SupporterSource = CellSource(sources, "Supporter", false);
    screen->Cell_WeaponSource = CellSource(sources, "Weapon", false);
    screen->Cell_AccessorySource = CellSource(sources, "Accessory", false);
    screen->Cell_TicketSource = CellSource(sources, "Ticket", true);
    Ref<GameObject> arsenal = AddPlacedGroup(c, "Arsenal", {375, -400}, {1050, 100});
    screen->arsenalBtn = LayerTemplates::AddButton(arsenal, "MachineGun", UITextContent::GetI2(Str("ui_machine_guns")));
    screen->arsenalBtn2 = LayerTemplates::AddButton(arsenal, "RocketLauncher", UITextContent::GetI2(Str("ui_rockets")));
    screen->arsenalBtn3 = LayerTemplates::AddButton(arsenal, "Turret", UITextContent::GetI2(Str("ui_turrets")));
    // The buttons stand at -350, 0 and 350. At a width of 320 that leaves gaps of 30.
    float x = -350;
    for (const Ref<Button>& b : {screen->arsenalBtn, screen->arsenalBtn2, screen->arsenalBtn3}) {
      T::Place(b->GetGameObject(), {x, 0}, {320, 90});
      T::Style(b->GetComponentInChildren<Text>(true), 26, Color::White());
      x += 350;
    }
    screen->AssetBundleLoading = AddImage(c, "Download", {375, -480}, {400, 20});
    screen->AssetBundleLoading->type = ImageType::Filled;
    // Hidden until DonwloadProgress reports a value other than 1.
    screen->AssetBundleLoading->GetGameObject()->SetActive(false);
    // The position in the list is the quality: 0 to 4 have a sprite, and ShowAccessory shows none
    // for a value outside that range.
    for (int q = 0; q < 5; ++q)
      screen->rateSprite.push_back(New<UiSprite>(UiSprite{"Quality" + std::to_string(q), {40, 40}}));
    // The screen component is already on the root, where E_LProfile::SocketLink looks it up with
    // GetComponent.
    Ref<::E_LProfile> entity = root->AddComponent<::E_LProfile>();
    LayerTemplates::Finish(entity, {screen}, true, 0, false);
    return root;
  });
}
