#pragma once

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Kestrune::Zentavo::Server {

// The web build's files, served at the server's root so that the game in a browser and the API it calls
// share one origin. Only regular files inside the folder are answered, whatever the path or the links in
// the folder say.
class WebRoot {
 public:
  // Serves the files under `folder`; throws std::runtime_error when it is not a folder.
  explicit WebRoot(const std::filesystem::path& folder);

  // Answers a GET or HEAD of `request.path` ("/" is "index.html"): the file, 304 when the client's copy
  // is current, 400 for a path that cannot name a file under the folder, 404 for any other miss.
  void Serve(const httplib::Request& request, httplib::Response& response) const;

  // The folder as served, with every link resolved.
  const std::filesystem::path& Folder() const { return root; }

 private:
  // One file opened for an answer; the descriptor is shared with the content provider that reads it.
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
