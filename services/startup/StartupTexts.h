#pragma once
// The texts the start-up screens show: the catalogue's term of a key, else its English text.
#include "base/Base.h"
#include "engine/text/Localization.h"
#include "framework/VelmorExtensions.h"

namespace services_detail {

inline Str TermOr(const char* key, const char* english) { return Localization::TermOr(key, english); }
// The catalogue's term with its first letter upper case and the rest lower (the dialog texts the
// catalogue may write in lower case), else the English text as written.
inline Str FirstCapOr(const char* key, const char* english) {
  Str term = Localization::GetTranslation(Str(key));
  return term.IsNullOrEmpty() ? Str(english) : VelmorExtensions::ToUpperFirst(term);
}

struct StartupTexts {
  static Str loading3() { return TermOr("ui_authenticating_connecting", "Authenticating and connecting"); }
  static Str loading4() { return TermOr("ui_initializing_user_information", "Initializing user information"); }
  static Str loading5() {
    return TermOr("ui_initializing_loading_configuration", "Initializing and loading configuration");
  }
  static Str loading7() { return TermOr("ui_initializing_completed", "Initalizing completed!"); }
  static Str ServerMaintain() {
    return TermOr("code_PopupContent_ServerMaintain", "The server is under maintenance. Please come back later.");
  }
  static Str AccountIsBanned() { return TermOr("code_PopupContent_AccountIsBanned", "Your account has been banned."); }
  static Str CannotCheckBan() {
    return FirstCapOr("code_PopupContent_CannotCheckBan", "Cannot check the account status. Please try again later.");
  }
  static Str OutOfSession() {
    return FirstCapOr("code_PopupContent_OutOfSession", "Your session has ended. Please start the game again.");
  }
  static Str NotConnect() {
    return FirstCapOr("code_PopupContent_NotConnect", "Cannot connect to the server. Please choose a server again.");
  }
  static Str NetworkError() {
    return FirstCapOr("code_PopupContent_NetworkError",
                      "No internet connection, please check your internet connection !");
  }
  static Str can_not_read_data() {
    return FirstCapOr("can_not_read_data",
                      "Cannot read the game data. Please update or reinstall the app, and contact support if it "
                      "happens again.");
  }
};

}  // namespace services_detail
