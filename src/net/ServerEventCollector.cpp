#include "net/ServerEventCollector.h"

#include "net/WebRequestHelper.h"
#include "platform/Http.h"
#include "protocol/Endpoints.h"
#include "protocol/EventLines.h"

namespace Kestrune::Zentavo {

size_t ServerEventCollector::MaxBatchLines() const {
  return Protocol::kEventLinesPerRequest;
}

size_t ServerEventCollector::MaxBatchBytes() const {
  return Protocol::kMaxBodyBytes;
}

bool ServerEventCollector::Takes(std::string_view line) const {
  return line.size() <= static_cast<size_t>(Protocol::kEventLineBytes) && Protocol::IsEventLineText(line);
}

void ServerEventCollector::Address(Platform::HttpRequest& request) const {
  request.url = WebRequestHelper::urlB() + std::string(Protocol::Endpoints::events.path);
  WebRequestHelper::SetHeader(request, request.body);
}

}  // namespace Kestrune::Zentavo
