/*
 * Runs HTTP requests through one libcurl multi handle without blocking the caller. Send sets up an
 * easy handle, queues it and returns an exchange to watch; Poll moves the transfers on and, when
 * one ends, fills in its result and sets done. In between, the map from easy handle to Transfer
 * keeps alive the buffers and header list that curl points into.
 */
#include "platform/desktop/CurlHttpClient.h"

#include <curl/curl.h>

namespace Platform {

// Held through a unique_ptr so that its address stays put: curl has raw pointers to body, error
// and headers while the transfer runs.
struct CurlHttpClient::Transfer {
  std::shared_ptr<HttpExchange> exchange;
  curl_slist* headers = nullptr;
  std::string body;
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() { curl_slist_free_all(headers); }
};

namespace {

// curl aborts a transfer when the callback reports fewer bytes than it was given, so the full
// count is returned.
size_t Collect(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
  // Each easy handle is cleaned up before its Transfer is freed, because it still points at that
  // memory.
  for (auto& [easy, transfer] : transfers_) {
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
  }
  transfers_.clear();
  curl_multi_cleanup(multi_);
  curl_global_cleanup();
}

std::shared_ptr<HttpExchange> CurlHttpClient::Send(HttpRequest request) {
  auto exchange = std::make_shared<HttpExchange>();
  exchange->request = std::move(request);
  const HttpRequest& r = exchange->request;
  auto transfer = std::make_unique<Transfer>();
  transfer->exchange = exchange;

  CURL* easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->body);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
  // Only web addresses: a request never reads local files or speaks other protocols.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  if (r.method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(r.body.size()));
    // The size has to be set before this call, which copies that many bytes at once; otherwise
    // curl would measure the body as text and stop at its first zero byte.
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
  } else if (r.method != "GET") {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
  }
  // curl adds a content type of its own to a POST; the body is sent raw, so the header is dropped.
  transfer->headers = curl_slist_append(transfer->headers, "Content-Type:");
  transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  for (const auto& [name, value] : r.headers) {
    transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  curl_multi_add_handle(multi_, easy);
  transfers_.emplace(easy, std::move(transfer));
  return exchange;
}

void CurlHttpClient::Poll() {
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(multi_, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    const auto it = transfers_.find(easy);
    if (it == transfers_.end()) continue;
    Transfer& transfer = *it->second;
    HttpResult& result = transfer.exchange->result;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // The result is built from status and body even for a failed transfer; a curl error then
    // overrides ok and adds a text, the detailed one if curl filled the buffer.
    result = HttpResult::Answered(status, std::move(transfer.body));
    if (message->data.result != CURLE_OK) {
      result.ok = false;
      result.error = transfer.error[0] != 0 ? transfer.error : curl_easy_strerror(message->data.result);
    }
    transfer.exchange->done = true;
    // Removing the handle invalidates message, and the erase frees transfer, so both are used up
    // before this point.
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    transfers_.erase(it);
  }
}

}  // namespace Platform
