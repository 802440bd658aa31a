#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "HttpServer.h"

namespace Kestrune::Zentavo::Server {

// The web build's files, served at the server's root so that the game in a browser and the API it calls
// share one origin. Only regular files inside the folder are answered, whatever the path or the links in
// the folder say.
class WebRoot {
 public:
  // Serves the files under `folder`; throws std::runtime_error when it is not a folder.
  explicit WebRoot(const std::filesystem::path& folder);

  // Answers a GET or HEAD of `request.path` ("/" is "index.html"): the file (or the part a Range asks
  // for), 304 when the client's copy is current, 400 for a path that cannot name a file under the folder,
  // 404 for any other miss. An answer without a body is left for the caller to fill.
  HttpAnswer Serve(const HttpRequest& request) const;

  // The folder as served, with every link resolved.
  const std::filesystem::path& Folder() const { return root; }

 private:
  // One file opened for an answer; the descriptor is shared with the answer that reads it.
  struct OpenedFile {
    std::shared_ptr<const int> descriptor;
    std::size_t size = 0;
    std::string etag;
  };

  // Opens `relative` when it resolves to a regular file inside the folder.
  std::optional<OpenedFile> Open(const std::filesystem::path& relative) const;

  std::filesystem::path root;
};

}  // namespace Kestrune::Zentavo::Server
