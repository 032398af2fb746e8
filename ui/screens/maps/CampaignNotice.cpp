// The campaign map's one-time notice of a boss stage that has just become playable, and the small
// file that remembers, per account, which episodes have had it.
#include <cctype>
#include <string>

#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/io/Storage.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/shell/ScreenTypes.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/TextRules.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;

namespace {

constexpr const char* kNoAccount = "AccountIDString";

// A JSON array of integers, as the notice file holds it; false for anything else.
bool ParseIntArray(const std::string& text, std::vector<int32_t>& out) {
  out.clear();
  size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  };
  skip();
  if (i >= text.size() || text[i] != '[') return false;
  ++i;
  skip();
  if (i < text.size() && text[i] == ']') return true;
  while (i < text.size()) {
    skip();
    size_t start = i;
    if (i < text.size() && text[i] == '-') ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == start || (i == start + 1 && text[start] == '-')) return false;
    try {
      out.push_back(std::stoi(text.substr(start, i - start)));
    } catch (const std::exception&) {
      return false;
    }
    skip();
    if (i < text.size() && text[i] == ',') {
      ++i;
      continue;
    }
    if (i < text.size() && text[i] == ']') {
      ++i;
      skip();
      return i == text.size();
    }
    return false;
  }
  return false;
}

int32_t AccountLevel() { return Config::PlayerData ? Config::PlayerData->AccountLevel : 0; }

}  // namespace

std::string C_LShoreHold::NoticeFileName() {
  const Str account = Config::GetAccountID();
  return (account.IsNullOrEmpty() ? std::string(kNoAccount) : account.ValueOr("")) + ".json";
}

void C_LShoreHold::LoadFirstShowNotiSpecialBot() {
  if (firstShowNotiSpecialBot.size() >= kNoticeEntries) return;
  auto fresh = [this] {
    firstShowNotiSpecialBot.assign(kNoticeEntries, 0);
    firstShowNotiSpecialBot.back() = AccountLevel();
    SaveFirstShowNotiSpecialBot();
  };
  const std::string file = NoticeFileName();
  bool exists = false;
  try {
    exists = DataFiles::Exists(file);
  } catch (const std::exception&) {
    // An account id that is no file name: the flags live for this screen only.
  }
  if (exists) {
    std::vector<int32_t> stored;
    try {
      if (!ParseIntArray(DataFiles::ReadAllText(file), stored)) stored.clear();
    } catch (const std::exception&) {
      stored.clear();
    }
    if (stored.size() < kNoticeEntries) {
      fresh();
      return;
    }
    stored.resize(kNoticeEntries);
    firstShowNotiSpecialBot = std::move(stored);
    // A lower account level than the one stored (another account on the device) starts afresh.
    if (AccountLevel() >= firstShowNotiSpecialBot.back()) return;
  }
  fresh();
}

void C_LShoreHold::SaveFirstShowNotiSpecialBot() {
  std::string text = "[";
  for (size_t i = 0; i < firstShowNotiSpecialBot.size(); ++i) {
    if (i) text += ',';
    text += std::to_string(firstShowNotiSpecialBot[i]);
  }
  text += ']';
  try {
    DataFiles::WriteAllText(NoticeFileName(), text);
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("The special-stage notice could not be stored: ") + e.what());
  }
}

Routine C_LShoreHold::DelayShowPopup() {
  const int32_t e = CurrentZDScore;
  co_await WaitForSeconds(0.3f);
  // Another episode chosen meanwhile: the boss node now holds that episode's boss, and pressing it
  // would replace the stage the player's choice selected. The flag stays, so the episode tells it
  // when it is chosen again.
  if (CurrentZDScore != e) co_return;
  const Ref<ModeShoreHoldConfig> boss = ConfigDataHelper::GetShoreHoldBossConfigByScore(e);
  if (!boss) co_return;
  // The boss node's unlock conditions: until they hold, the flag stays and the check runs again.
  if (GetStar(GetBossShoreHoldId(e + 1)) != 0 || GetMaxMapPass(e) < boss->MainMenuIndex ||
      GetTotalPreStar(e) < boss->MinStar)
    co_return;
  if (NodeItem_Boss) NodeItem_Boss->MyButtonClicked();
  // The boss stage's own icon, as its node shows it.
  Ref<UiSprite> icon = GetNodeSprite(boss, 0);
  const Action close(Bind<&C_LShoreHold::OnClosePopupOk>(SelfRef(this)));
  SocketO->ShowPopupOkSprite->Publish(icon, UITextContent::GetI2(Str("worldmap_noti_unlock_Special")), close, close);
  if (static_cast<size_t>(e) < firstShowNotiSpecialBot.size() - 1) {
    firstShowNotiSpecialBot[static_cast<size_t>(e)] = 1;
    firstShowNotiSpecialBot.back() = AccountLevel();
    SaveFirstShowNotiSpecialBot();
  }
  if (AskStack<StackQuery::GetLayer>(*this)->Call(LayerType::Of<E_LPopupOk>()) && rightPanelObj)
    rightPanelObj->SetActive(false);
}

void C_LShoreHold::OnClosePopupOk() {
  if (rightPanelObj) rightPanelObj->SetActive(true);
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  if (ConfigDataHelper::NoInternet() && player && player->ShowNotiUnlockNewmap == -1) {
    // The catalogue's English joins this notice's sentences without blanks.
    const Str text =
        UITextContent::StringFormat(SentencesApart(PopupContent::worldmap_noti_unlock_newmap_offlinemode()),
                                    {FormatArg(ConfigDataHelper::GetShoreHoldNameCampaign(CurrentZDScore + 1))});
    const Action close(Bind<&C_LShoreHold::OnCloseNotiUnlockNewMap>(SelfRef(this)));
    SocketO->ShowPopupOkAction->Publish(text, close, close);
  }
}

void C_LShoreHold::OnCloseNotiUnlockNewMap() {
  if (!CampaignMapItems.empty() && CampaignMapItems.front() && CampaignMapItems.front()->myToggle)
    CampaignMapItems.front()->myToggle->SetIsOn(false);
}

void C_LShoreHold::OnClickFeatureOK() {
  if (rightPanelObj) rightPanelObj->SetActive(true);
}
