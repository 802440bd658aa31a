#include "WebRoot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "HeaderText.h"

namespace Kestrune::Zentavo::Server {
namespace {

// The build's file names carry no version, so a cached copy must not outlive an update by long.
constexpr const char* kCacheForAnHour = "public, max-age=3600";

struct FileType {
  std::string_view extension;
  const char* contentType;
};

constexpr std::array kFileTypes = {
    FileType{".html", "text/html; charset=utf-8"},
    FileType{".js", "text/javascript"},
    FileType{".wasm", "application/wasm"},
    FileType{".data", "application/octet-stream"},
    FileType{".json", "application/json"},
    FileType{".webmanifest", "application/manifest+json"},
    FileType{".css", "text/css"},
    FileType{".svg", "image/svg+xml"},
    FileType{".png", "image/png"},
    FileType{".ico", "image/x-icon"},
    FileType{".woff2", "font/woff2"},
    FileType{".ogg", "audio/ogg"},
    FileType{".wav", "audio/wav"},
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Calls `visit` with each trimmed item of a comma-separated header value until it answers true.
template <typename Visit>
bool AnyItem(std::string_view list, Visit visit) {
  while (!list.empty()) {
    const auto comma = list.find(',');
    if (visit(TrimHeaderSpace(list.substr(0, comma)))) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

const char* ContentType(const std::filesystem::path& name) {
  const std::string extension = Lower(name.extension().string());
  for (const FileType& type : kFileTypes) {
    if (type.extension == extension) return type.contentType;
  }
  return "application/octet-stream";
}

// The pages, the service worker and the manifest name every other file, so a browser must ask for them
// again on each load to notice an update.
bool IsEntryPoint(const std::filesystem::path& name) {
  const std::string extension = Lower(name.extension().string());
  return extension == ".html" || extension == ".webmanifest" || name.filename() == "sw.js";
}

// A path segment that names an entry of its folder and nothing else: no "." or "..", no separator of
// another system, no control character (the path arrives percent-decoded, so %00 is a NUL here).
bool IsPlainName(std::string_view segment) {
  if (segment.empty() || segment == "." || segment == "..") return false;
  return std::none_of(segment.begin(), segment.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f || c == '\\';
  });
}

// The file under the root that the request path names, none when some segment is not a plain name.
// Built segment by segment, so that no segment can make the path absolute or step out of the root.
std::optional<std::filesystem::path> RelativePath(std::string_view target) {
  if (target.empty() || target.front() != '/') return std::nullopt;
  if (target == "/") return std::filesystem::path("index.html");
  std::filesystem::path relative;
  target.remove_prefix(1);
  while (true) {
    const auto slash = target.find('/');
    const std::string_view segment = target.substr(0, slash);
    if (!IsPlainName(segment)) return std::nullopt;
    relative /= std::string(segment);
    if (slash == std::string_view::npos) return relative;
    target.remove_prefix(slash + 1);
  }
}

// Whether the client's If-None-Match names `etag` (compared weakly, as for a GET) or is "*".
bool IsCurrent(std::string_view ifNoneMatch, std::string_view etag) {
  return AnyItem(ifNoneMatch, [etag](std::string_view tag) {
    if (tag.substr(0, 2) == "W/") tag.remove_prefix(2);
    return tag == "*" || tag == etag;
  });
}

// Whether the client's Accept-Encoding takes gzip, that is names it without "q=0".
bool AcceptsGzip(std::string_view acceptEncoding) {
  return AnyItem(acceptEncoding, [](std::string_view item) {
    const auto semicolon = item.find(';');
    if (Lower(TrimHeaderSpace(item.substr(0, semicolon))) != "gzip") return false;
    if (semicolon == std::string_view::npos) return true;
    const std::string_view parameter = TrimHeaderSpace(item.substr(semicolon + 1));
    if (parameter.substr(0, 2) != "q=" && parameter.substr(0, 2) != "Q=") return true;
    return std::strtod(std::string(parameter.substr(2)).c_str(), nullptr) > 0;
  });
}

// The first and last byte of a single range "bytes=A-B", "bytes=A-" or "bytes=-N" within a file of
// `size` bytes; a first byte at or past the end when nothing of the file is in it; none for anything
// else (several ranges, other units, garbage), which is answered whole as the rules allow.
std::optional<std::pair<std::uint64_t, std::uint64_t>> ByteRange(std::string_view header,
                                                                 std::uint64_t size) {
  header = TrimHeaderSpace(header);
  if (header.substr(0, 6) != "bytes=") return std::nullopt;
  header.remove_prefix(6);
  const auto dash = header.find('-');
  if (dash == std::string_view::npos || header.find(',') != std::string_view::npos) return std::nullopt;
  const auto number = [](std::string_view digits) -> std::optional<std::uint64_t> {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
  };
  const std::string_view first = header.substr(0, dash);
  const std::string_view last = header.substr(dash + 1);
  if (first.empty()) {
    const auto suffix = number(last);
    if (!suffix) return std::nullopt;
    if (*suffix == 0 || size == 0) return std::make_pair(size, size);
    return std::make_pair(size - std::min(*suffix, size), size - 1);
  }
  const auto from = number(first);
  if (!from) return std::nullopt;
  if (last.empty()) return std::make_pair(*from, size == 0 ? 0 : size - 1);
  const auto to = number(last);
  if (!to || *to < *from) return std::nullopt;
  return std::make_pair(*from, std::min(*to, size == 0 ? 0 : size - 1));
}

// Closes `descriptor` with the last answer that reads from it.
std::shared_ptr<const int> Owned(int descriptor) {
  return {new int(descriptor), [](const int* owned) {
            ::close(*owned);
            delete owned;
          }};
}

}  // namespace

WebRoot::WebRoot(const std::filesystem::path& folder) {
  std::error_code error;
  root = std::filesystem::canonical(folder, error);
  if (error || !std::filesystem::is_directory(root, error)) {
    throw std::runtime_error("the web root " + folder.string() + " is not a folder");
  }
}

std::optional<WebRoot::OpenedFile> WebRoot::Open(const std::filesystem::path& relative) const {
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(root / relative, error);
  if (error) return std::nullopt;
  // A link may lead anywhere; only what it resolves to decides.
  const auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  if (rootEnd != root.end() || realAt == real.end()) return std::nullopt;
  // Non-blocking, so that a named pipe put in the folder cannot hold a thread.
  const int descriptor = ::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (descriptor < 0) return std::nullopt;
  OpenedFile file{Owned(descriptor), 0, {}};
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  file.size = static_cast<std::size_t>(status.st_size);
  // Size and modification time change with every rebuild of the file, and cost no read of it.
  char etag[64];
  const auto modified = static_cast<unsigned long long>(status.st_mtim.tv_sec) * 1000000000ULL +
                        static_cast<unsigned long long>(status.st_mtim.tv_nsec);
  std::snprintf(etag, sizeof etag, "\"%llx-%llx\"", static_cast<unsigned long long>(status.st_size),
                modified);
  file.etag = etag;
  return file;
}

HttpAnswer WebRoot::Serve(const HttpRequest& request) const {
  HttpAnswer answer;
  auto& response = answer.message;
  const std::optional<std::filesystem::path> relative = RelativePath(request.path);
  if (!relative) {
    response.result(400);
    return answer;
  }
  const std::optional<OpenedFile> plain = Open(*relative);
  if (!plain) {
    response.result(404);
    return answer;
  }
  const auto& headers = request.message;
  // A precompressed copy beside the file is sent to clients that take it; caches keep both apart.
  std::optional<OpenedFile> compressed = Open(relative->string() + ".gz");
  if (compressed) {
    response.set("Vary", "Accept-Encoding");
    compressed->etag.insert(compressed->etag.size() - 1, "-gz");
  }
  const bool sendCompressed = compressed && AcceptsGzip(HeaderValue(headers, http::field::accept_encoding));
  const OpenedFile& file = sendCompressed ? *compressed : *plain;
  if (sendCompressed) response.set(http::field::content_encoding, "gzip");
  response.set("X-Content-Type-Options", "nosniff");
  response.set(http::field::cache_control, IsEntryPoint(*relative) ? "no-cache" : kCacheForAnHour);
  response.set(http::field::etag, file.etag);
  if (headers.count(http::field::if_none_match) &&
      IsCurrent(HeaderValue(headers, http::field::if_none_match), file.etag)) {
    response.result(304);
    return answer;
  }
  response.result(200);
  response.set(http::field::content_type, ContentType(*relative));
  response.set(http::field::accept_ranges, "bytes");
  FilePart part{file.descriptor, 0, file.size};
  if (headers.count(http::field::range)) {
    const std::optional<std::pair<std::uint64_t, std::uint64_t>> range =
        ByteRange(HeaderValue(headers, http::field::range), file.size);
    if (range && range->first >= file.size) {
      response.result(416);
      response.set(http::field::content_range, "bytes */" + std::to_string(file.size));
      return answer;
    }
    if (range) {
      part.offset = range->first;
      part.length = range->second - range->first + 1;
      response.result(206);
      response.set(http::field::content_range, "bytes " + std::to_string(range->first) + "-" +
                                                   std::to_string(range->second) + "/" +
                                                   std::to_string(file.size));
    }
  }
  answer.file = std::move(part);
  return answer;
}

}  // namespace Kestrune::Zentavo::Server
