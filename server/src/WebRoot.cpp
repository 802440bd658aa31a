#include "WebRoot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace Kestrune::Zentavo::Server {
namespace {

// Bytes read per call of the content provider: a large build file passes through this much memory at a
// time instead of being held whole.
constexpr std::size_t kChunkBytes = 64 * 1024;
// Every file of the build but its entry points carries the hash of its content in its name
// (scripts/web-site.py): a new build names new files, so a cached copy never goes stale.
constexpr const char* kKeptForAYear = "public, max-age=31536000, immutable";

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

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Calls `visit` with each trimmed item of a comma-separated header value until it answers true.
template <typename Visit>
bool AnyItem(std::string_view list, Visit visit) {
  while (!list.empty()) {
    const auto comma = list.find(',');
    if (visit(Trim(list.substr(0, comma)))) return true;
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
    if (Lower(Trim(item.substr(0, semicolon))) != "gzip") return false;
    if (semicolon == std::string_view::npos) return true;
    const std::string_view parameter = Trim(item.substr(semicolon + 1));
    if (parameter.substr(0, 2) != "q=" && parameter.substr(0, 2) != "Q=") return true;
    return std::strtod(std::string(parameter.substr(2)).c_str(), nullptr) > 0;
  });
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

void WebRoot::Serve(const httplib::Request& request, httplib::Response& response) const {
  const std::optional<std::filesystem::path> relative = RelativePath(request.path);
  if (!relative) {
    response.status = 400;
    return;
  }
  const std::optional<OpenedFile> plain = Open(*relative);
  if (!plain) {
    response.status = 404;
    return;
  }
  // A precompressed copy beside the file is sent to clients that take it; caches keep both apart.
  std::optional<OpenedFile> compressed = Open(relative->string() + ".gz");
  if (compressed) {
    response.set_header("Vary", "Accept-Encoding");
    compressed->etag.insert(compressed->etag.size() - 1, "-gz");
  }
  const bool sendCompressed = compressed && AcceptsGzip(request.get_header_value("Accept-Encoding"));
  const OpenedFile& file = sendCompressed ? *compressed : *plain;
  if (sendCompressed) response.set_header("Content-Encoding", "gzip");
  response.set_header("X-Content-Type-Options", "nosniff");
  response.set_header("Cache-Control", IsEntryPoint(*relative) ? "no-cache" : kKeptForAYear);
  response.set_header("ETag", file.etag);
  if (request.has_header("If-None-Match") &&
      IsCurrent(request.get_header_value("If-None-Match"), file.etag)) {
    response.status = 304;
    return;
  }
  const char* type = ContentType(*relative);
  if (file.size == 0) {
    response.set_content(std::string(), type);
    return;
  }
  // The status stays unset, so that httplib answers a Range request with 206 and the part asked for.
  response.set_content_provider(
      file.size, type,
      [descriptor = file.descriptor](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        char buffer[kChunkBytes];
        const ssize_t read =
            ::pread(*descriptor, buffer, std::min(length, kChunkBytes), static_cast<off_t>(offset));
        // A file cut short while it is sent ends the answer instead of padding it.
        if (read <= 0) return false;
        return sink.write(buffer, static_cast<std::size_t>(read));
      });
}

}  // namespace Kestrune::Zentavo::Server
