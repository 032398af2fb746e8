// Query rows of the tutorial, bot-name, status, analytics and log calls (see SocketO_ApiManager.h).
// clang-format off
SHOREHOLD_API_CALL(GetBotName, GetBotName, Ref<services_detail::CM::APIGetBotNameRequestData>, BotNameSuccess, Failure)
// clang-format on
