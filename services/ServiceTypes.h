#pragma once
// Short names for the record namespaces and envelopes that the API client, the offline database
// and the data manager all speak. Only the names: code that reads a record's members includes the
// record's area header (config/gen/api.h for the server's requests and answers).
#include "base/Base.h"
#include "config/gen/Forward.h"
#include "services/ApiEnvelopes.h"

namespace services_detail {
namespace CM = ::Korvane::ConfigData::Models;
namespace CE = ::Korvane::ConfigData::Enums;
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
using ::Korvane::API::SharedData::Enums::ReturnCode;
using ::Korvane::API::SharedData::Models::Core::HttpRequest;
using ::Korvane::API::SharedData::Models::Core::HttpResponse;

// An answer of the server or of its offline emulation: an envelope, or null when no usable
// answer came. D is the envelope's data type (a record reference, or AnyObject for answers that
// carry only a code).
template <class D>
using Answer = Ref<HttpResponse<D>>;
// The usual case: the envelope of one record.
template <class R>
using RecordAnswer = Ref<HttpResponse<Ref<R>>>;
// An answer that carries only a code.
using CodeAnswer = Ref<HttpResponse<AnyObject>>;
}  // namespace services_detail
