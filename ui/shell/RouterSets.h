#pragma once
// The screen router's two message sets: SocketI_UIManager, the queries its layers need answered,
// and SocketO_UIManager, its commands, the data-change events and the layer events.
//
// Many rows carry the type of the service message they are linked to (the data manager's, the
// API client's, the user-info store's); RouterSetsChecks.h asserts, where both are known, that
// each still has exactly that type, so the two cannot drift apart. This header needs none of the
// services' headers.
#include <exception>

#include "base/Base.h"
#include "config/gen/Forward.h"
#include "config/serializer/AnyObject.h"
#include "services/SocialSignIn.h"
#include "services/data/DataCells.h"
#include "services/data/DataQuestKinds.h"
#include "ui/shell/Layer.h"
#include "ui/shell/ScreenTypes.h"

namespace Korvane::API::SharedData::Models::Core {
template <class DataType>
class HttpResponse;
}  // namespace Korvane::API::SharedData::Models::Core
struct MetaFileInfo;

namespace services_detail {
namespace CM = ::Korvane::ConfigData::Models;
namespace CE = ::Korvane::ConfigData::Enums;
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
}  // namespace services_detail

namespace shell_detail {
// The short names the rows are written with, as the services write theirs.
struct RowNames {
  template <class... P>
  using Return = VelmorFW::EventDriven::TED_ReturnMessage<P...>;
  template <class... A>
  using CallMessage = VelmorFW::EventDriven::TED_CallMessage<A...>;
  template <class... A>
  using Void = VelmorFW::EventDriven::TED_VoidMessage<A...>;
  template <class R>
  using RecordAnswer = Ref<::Korvane::API::SharedData::Models::Core::HttpResponse<Ref<R>>>;
  using CodeAnswer = Ref<::Korvane::API::SharedData::Models::Core::HttpResponse<AnyObject>>;
  using CheckBanSuccess = VelmorFW::EventDriven::Delegate<void(Ref<services_detail::CM::APICheckBanResponseData>)>;
};
}  // namespace shell_detail

class SocketI_UIManager : public SocketI_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketI_UIManager
#define SHOREHOLD_UI_ROWS "ui/shell/SocketI_UIManagerRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_PARTS 3
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_UIManager : public SocketO_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketO_UIManager
#define SHOREHOLD_UI_ROWS "ui/shell/SocketO_UIManagerRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_PARTS 6
#include "ui/shell/MessageSetBody.inl"
};
