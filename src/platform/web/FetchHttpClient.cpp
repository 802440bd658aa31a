/*
 * Runs HTTP requests through the browser's fetch and hands out results when polled. Send files the
 * exchange under an id and starts the script; when the request ends, the script calls
 * zentavo_fetch_done, which reaches the client through pageClient and queues the result. Poll then
 * fills the exchange and marks it done, so a result does not appear between polls. One client
 * receives results at a time, since each new one takes over pageClient.
 */
#include "platform/web/FetchHttpClient.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "platform/Json.h"

namespace Platform {

namespace {

// The one client of the page, for the script's callbacks; none while it is being destroyed.
FetchHttpClient* pageClient = nullptr;

// clang-format off
// The body goes as bytes so that the browser adds no content type, as the desktop client sends it.
EM_JS(void, FetchStart, (int id, const char* method, const char* url, const char* headers,
                         const char* body, int bodySize, double timeoutMs), {
  const requests = Module.zentavoRequests || (Module.zentavoRequests = new Map());
  const controller = new AbortController();
  // No time-out of its own, as with curl, when the request asks for none.
  const timer = timeoutMs > 0 ? setTimeout(() => controller.abort(), timeoutMs) : 0;
  requests.set(id, controller);
  const methodText = UTF8ToString(method);
  const init = {
    method: methodText,
    headers: JSON.parse(UTF8ToString(headers)),
    credentials: "same-origin",
    cache: "no-store",
    signal: controller.signal,
  };
  if (methodText !== "GET" && methodText !== "HEAD") init.body = HEAPU8.slice(body, body + bodySize);
  const done = (status, bytes, error) => {
    clearTimeout(timer);
    if (!requests.delete(id)) return;
    const size = bytes.length;
    const data = _malloc(Math.max(size, 1));
    HEAPU8.set(bytes, data);
    const text = allocateUTF8(error);
    _zentavo_fetch_done(id, status, data, size, text);
  };
  fetch(UTF8ToString(url), init)
    .then(response => response.arrayBuffer().then(buffer => done(response.status, new Uint8Array(buffer), "")))
    .catch(e => done(0, new Uint8Array(0), controller.signal.aborted
                                             ? "Operation timed out after " + Math.round(timeoutMs) + " milliseconds"
                                             : String(e)));
});

// The map is emptied first: each abort makes its fetch fail, and done returns early when the id is
// gone, so no callback follows.
EM_JS(void, FetchAbortAll, (), {
  const requests = Module.zentavoRequests;
  if (!requests) return;
  const controllers = Array.from(requests.values());
  requests.clear();
  controllers.forEach(c => c.abort());
});

// A cookie is removed by writing it again, expired, with the same path. Scripts cannot read that
// path, so the root and the page's own folder are tried: "/game/index.html" gives "/game/".
EM_JS(void, ExpireScriptCookies, (), {
  if (typeof document === "undefined") return;
  const past = "=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=";
  const paths = ["/", location.pathname.replace(/[^/]*$/, "")];
  for (const cookie of document.cookie.split(";")) {
    const name = cookie.split("=")[0].trim();
    if (name) paths.forEach(p => { document.cookie = name + past + p; });
  }
});

EM_JS(char*, PageOriginText, (), {
  const origin = typeof location !== "undefined" && /^https?:/.test(location.protocol) ? location.origin : "";
  return allocateUTF8(origin);
});
// clang-format on

}  // namespace

// Takes over both buffers, which the script allocated with malloc, and frees them even when no
// client is left. The size is passed because the body may hold zero bytes and has no terminator.
extern "C" EMSCRIPTEN_KEEPALIVE void zentavo_fetch_done(int id, int status, char* body, int bodySize,
                                                        char* error) {
  if (pageClient != nullptr) pageClient->Finish(id, status, std::string(body, bodySize), error);
  std::free(body);
  std::free(error);
}

FetchHttpClient::FetchHttpClient() {
  pageClient = this;
}

FetchHttpClient::~FetchHttpClient() {
  pageClient = nullptr;
  FetchAbortAll();
}

std::shared_ptr<HttpExchange> FetchHttpClient::Send(HttpRequest request) {
  auto exchange = std::make_shared<HttpExchange>();
  exchange->request = std::move(request);
  const HttpRequest& r = exchange->request;
  Json headers = Json::array();
  for (const auto& [name, value] : r.headers) headers.push_back({name, value});
  const int id = nextId_++;
  running_.emplace(id, exchange);
  // The script copies the texts and the body before it returns, so the temporary header text may
  // die right after.
  FetchStart(id, r.method.c_str(), r.url.c_str(),
             headers.dump(-1, ' ', false, Json::error_handler_t::replace).c_str(), r.body.data(),
             static_cast<int>(r.body.size()), r.timeoutSeconds * 1000);
  return exchange;
}

void FetchHttpClient::Finish(int id, long status, std::string body, std::string error) {
  HttpResult result = HttpResult::Answered(status, std::move(body));
  // A 404 comes without an error text and is judged by Answered; a failed fetch comes with status
  // 0 and a text, which sets ok to false.
  if (!error.empty()) {
    result.ok = false;
    result.error = std::move(error);
  }
  finished_.emplace_back(id, std::move(result));
}

void FetchHttpClient::Poll() {
  for (auto& [id, result] : finished_) {
    const auto it = running_.find(id);
    if (it == running_.end()) continue;
    it->second->result = std::move(result);
    it->second->done = true;
    // Drops the client's share; the exchange lives on with whoever holds what Send returned.
    running_.erase(it);
  }
  finished_.clear();
}

void FetchHttpClient::ClearCookies() {
  ExpireScriptCookies();
}

std::string FetchHttpClient::PageOrigin() {
  char* text = PageOriginText();
  std::string origin = text;
  std::free(text);
  return origin;
}

}  // namespace Platform
