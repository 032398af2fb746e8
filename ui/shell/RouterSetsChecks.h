#pragma once
// Asserts that every router message linked to a service message has exactly that message's type
// (or a command or event of its arguments). Include once, where the services' headers are known.
#include <type_traits>

#include "services/api/SocketO_ApiManager.h"
#include "services/data/DataManagerSockets.h"
#include "services/download/C_UserInfo.h"
#include "ui/shell/RouterSets.h"

namespace shell_detail {
template <class R, class S>
struct RelatedSame : std::is_same<MessageOf<R>, MessageOf<S>> {};
template <class R, class S>
struct RelatedCommandLike : std::is_same<MessageOf<R>, CommandLike<S>> {};
template <class R, class S>
struct RelatedEventLike : std::is_same<MessageOf<R>, EventLike<S>> {};
}  // namespace shell_detail

#define SHOREHOLD_UI_CHECK(set, name, service, source, relation)                                        \
  static_assert(shell_detail::Related##relation<decltype(set::name), decltype(service::source)>::value, \
                #set "::" #name " no longer has the type of " #service "::" #source);
#include "ui/shell/RouterSetsChecksRows.inl"
#undef SHOREHOLD_UI_CHECK
