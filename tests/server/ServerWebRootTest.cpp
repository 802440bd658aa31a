#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ServerClient.h"
#include "ServerProcess.h"
#include "TempFolder.h"
#include "TestDatabase.h"
#include "TestServer.h"

namespace ServerTest {
namespace {

namespace fs = std::filesystem;
namespace Server = Kestrune::Zentavo::Server;

constexpr const char* kSecret = "SECRET-OUTSIDE-THE-WEB-ROOT";
// The odd 17 bytes keep the file from ending on a round chunk boundary, so the last, partly filled
// chunk is tested too.
constexpr std::size_t kWasmBytes = 3 * 1024 * 1024 + 17;

// Creates missing parent folders and replaces an existing file. The stream closes at the end of
// the statement, so a request sent right afterwards sees the full content.
void WriteFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// A build-sized file whose every byte depends on its offset, so that a chunk sent twice, dropped or
// out of place shows.
std::string WasmBytes() {
  std::string bytes(kWasmBytes, '\0');
  // i * 131 alone would repeat every 251 bytes; the second term also shifts the pattern by one in
  // each 64 KiB block. Byte 0 is 0 and byte 65536 is 13, so two swapped blocks differ.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + i / 65536) % 251);
  return bytes;
}

// A web build in a temporary folder, with a secret beside it that no request may reach, served by a
// test server.
class ServerWebRootTest : public ::testing::Test {
 protected:
  // Lays out the build before the server starts, since the server resolves its root once.
  fs::path MakeWebRoot() {
    const fs::path web = folder.Path() / "web";
    WriteFile(folder.Path() / "secret.txt", kSecret);
    WriteFile(web / "index.html", "<!doctype html><title>Zentavo</title>");
    WriteFile(web / "zentavo.js", "var Module = {};");
    WriteFile(web / "zentavo.wasm", WasmBytes());
    WriteFile(web / "zentavo.data", "packed assets");
    WriteFile(web / "manifest.webmanifest", R"({"name": "Zentavo"})");
    WriteFile(web / "sw.js", "self.addEventListener('fetch', () => {});");
    WriteFile(web / "levels.json", "[]");
    WriteFile(web / "style.css", "body {}");
    WriteFile(web / "icons/icon-192.png", "png");
    // The upper-case ending checks that the type lookup ignores case.
    WriteFile(web / "icons/Coin.SVG", "<svg/>");
    WriteFile(web / "fonts/NotoSans.woff2", "woff2");
    WriteFile(web / "audio/click.ogg", "ogg");
    WriteFile(web / "audio/win.wav", "wav");
    WriteFile(web / "LICENSE", "text");
    WriteFile(web / "empty.js", "");
    // The percent sign is part of the file name. A server that decodes a path twice would look for
    // "100..js" instead.
    WriteFile(web / "100%2e.js", "percent in the name");
    // This file and the next have the paths of API endpoints, to show which side answers.
    WriteFile(web / "health", "a file, not the health endpoint");
    WriteFile(web / "api/getConfig", "a file, not the API");
    fs::create_directories(web / "assets");
    // Opening a pipe for reading blocks until a writer appears, so the server has to recognise
    // that it is no regular file before it opens it.
    mkfifo((web / "pipe.js").c_str(), 0600);
    // Link targets are relative to the folder of the link. The first stays inside the root, the
    // second leads to the secret, and the third to the folder that holds it.
    fs::create_symlink("zentavo.js", web / "link-in.js");
    fs::create_symlink("../secret.txt", web / "link-out.txt");
    fs::create_symlink(folder.Path(), web / "outside");
    return web;
  }
  Server::ServerConfig Config() const {
    Server::ServerConfig config = TestConfig();
    config.webRoot = web.string();
    return config;
  }
  // A request with the path sent byte for byte as given, and the body as it came.
  httplib::Result Fetch(const std::string& method, const std::string& path, httplib::Headers headers = {}) {
    httplib::Request request;
    request.method = method;
    request.path = path;
    request.headers = std::move(headers);
    return http.send(request);
  }

  // The order of these members matters: the root lies in the folder, the server needs the finished
  // root, and the client needs the port. Destruction runs backwards, so the folder goes last.
  TempFolder folder;
  fs::path web = MakeWebRoot();
  TestServer server{Config()};
  httplib::Client http = [this] {
    httplib::Client client("127.0.0.1", server.Port());
    // Without this the client would encode the path again, and sequences such as %2e would reach
    // the server changed.
    client.set_url_encode(false);
    // Bodies stay as they were sent, so a compressed copy can be compared byte for byte.
    client.set_decompress(false);
    client.set_read_timeout(10, 0);
    return client;
  }();
};

TEST_F(ServerWebRootTest, ServesEachFileWithItsTypeAndCachePolicy) {
  constexpr const char* kYear = "public, max-age=31536000, immutable";
  struct Case {
    const char* path;
    int status;
    const char* contentType;
    const char* cacheControl;
  };
  const Case cases[] = {
      {"/", 200, "text/html; charset=utf-8", "no-cache"},
      {"/index.html", 200, "text/html; charset=utf-8", "no-cache"},
      {"/index.html?v=2&x=../../secret.txt", 200, "text/html; charset=utf-8", "no-cache"},
      {"/sw.js", 200, "text/javascript", "no-cache"},
      {"/manifest.webmanifest", 200, "application/manifest+json", "no-cache"},
      {"/zentavo.js", 200, "text/javascript", kYear},
      {"/zentavo.wasm", 200, "application/wasm", kYear},
      {"/zentavo.data", 200, "application/octet-stream", kYear},
      {"/levels.json", 200, "application/json", kYear},
      {"/style.css", 200, "text/css", kYear},
      {"/icons/icon-192.png", 200, "image/png", kYear},
      {"/icons/Coin.SVG", 200, "image/svg+xml", kYear},
      {"/fonts/NotoSans.woff2", 200, "font/woff2", kYear},
      {"/audio/click.ogg", 200, "audio/ogg", kYear},
      {"/audio/win.wav", 200, "audio/wav", kYear},
      {"/LICENSE", 200, "application/octet-stream", kYear},
      {"/empty.js", 200, "text/javascript", kYear},
      {"/link-in.js", 200, "text/javascript", kYear},
      {"/%7aentavo.js", 200, "text/javascript", kYear},
      {"/100%252e.js", 200, "text/javascript", kYear},
      {"/missing.js", 404, nullptr, nullptr},
      {"/icons", 404, nullptr, nullptr},
      {"/assets", 404, nullptr, nullptr},
      {"/pipe.js", 404, nullptr, nullptr},
      {"/Index.html", 404, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const auto result = Fetch("GET", c.path);
    ASSERT_TRUE(result) << c.path;
    EXPECT_EQ(result->status, c.status) << c.path;
    if (c.status != 200) continue;
    EXPECT_EQ(result->get_header_value("Content-Type"), c.contentType) << c.path;
    EXPECT_EQ(result->get_header_value("Cache-Control"), c.cacheControl) << c.path;
    EXPECT_EQ(result->get_header_value("X-Content-Type-Options"), "nosniff") << c.path;
    EXPECT_FALSE(result->get_header_value("ETag").empty()) << c.path;
    EXPECT_FALSE(result->has_header("Content-Encoding")) << c.path << ": sent as stored";
  }
  EXPECT_EQ(Fetch("GET", "/link-in.js")->body, "var Module = {};");
  EXPECT_EQ(Fetch("GET", "/100%252e.js")->body, "percent in the name") << "decoded exactly once";
  EXPECT_EQ(Fetch("GET", "/empty.js")->get_header_value("Content-Length"), "0");
}

TEST_F(ServerWebRootTest, NoPathReachesAFileOutsideTheRoot) {
  const std::string absolute = (folder.Path() / "secret.txt").string();
  // Covers plain, encoded, doubly encoded and backslash forms of "..", absolute paths, paths
  // without a leading slash, null bytes and links. A path cut at its null byte would turn
  // /index.html%00.png into the index page. /./index.html is refused although it would end inside
  // the root.
  const std::string paths[] = {
      "/../secret.txt",
      "/%2e%2e/secret.txt",
      "/%2E%2E%2Fsecret.txt",
      "/icons/../../secret.txt",
      "/icons/%2e%2e/%2e%2e/secret.txt",
      "/%252e%252e/secret.txt",
      "/..\\secret.txt",
      "/..%5csecret.txt",
      "/%5c..%5csecret.txt",
      "/./index.html",
      "//" + absolute,
      "/%2f" + absolute.substr(1),
      absolute,
      "secret.txt",
      "http://127.0.0.1/../secret.txt",
      "/index.html%00.png",
      "/%00",
      "/link-out.txt",
      "/outside/secret.txt",
      "/icons/",
  };
  for (const std::string& path : paths) {
    const auto result = Fetch("GET", path);
    ASSERT_TRUE(result) << path;
    // Either status counts as a refusal, since which one applies depends on where the path is
    // stopped.
    EXPECT_TRUE(result->status == 400 || result->status == 404) << path << ": " << result->status;
    EXPECT_EQ(result->body.find(kSecret), std::string::npos) << path;
    // Also rules out that the index page is sent in place of an error.
    EXPECT_EQ(result->body.find("<title>"), std::string::npos) << path;
  }
}

TEST_F(ServerWebRootTest, LargeFilesArriveWholeAndHeadSendsOnlyTheHeaders) {
  const auto got = Fetch("GET", "/zentavo.wasm");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body.size(), kWasmBytes);
  // Compared as a bool, so a failure does not print megabytes of binary data.
  EXPECT_TRUE(got->body == WasmBytes());

  const auto head = Fetch("HEAD", "/zentavo.wasm");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  EXPECT_TRUE(head->body.empty());
  // HEAD must announce the size of the body that a GET would send, although it sends none.
  EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(kWasmBytes));
  EXPECT_EQ(head->get_header_value("Content-Type"), "application/wasm");
  EXPECT_EQ(head->get_header_value("ETag"), got->get_header_value("ETag"));
  EXPECT_EQ(Fetch("HEAD", "/missing.js")->status, 404);

  // Both ends of a range are included, so this asks for 16 bytes. They straddle the 1 MiB mark at
  // 1048576, with 6 bytes before it and 10 from it on.
  const auto part = Fetch("GET", "/zentavo.wasm", {{"Range", "bytes=1048570-1048585"}});
  ASSERT_TRUE(part);
  EXPECT_EQ(part->status, 206);
  EXPECT_EQ(part->body, WasmBytes().substr(1048570, 16));
}

TEST_F(ServerWebRootTest, AnswersNotModifiedToTheCurrentETagOnly) {
  // One file of each cache policy, since revalidation has to work for both.
  for (const char* path : {"/zentavo.wasm", "/index.html"}) {
    const std::string etag = Fetch("GET", path)->get_header_value("ETag");
    ASSERT_FALSE(etag.empty()) << path;
    // The header may hold a list, a weak tag with the W/ prefix, or a star that matches whatever
    // copy exists; each of them has to match the current file.
    const std::string matching[] = {etag, "\"other\", " + etag, "W/" + etag, "*"};
    for (const std::string& ifNoneMatch : matching) {
      const auto result = Fetch("GET", path, {{"If-None-Match", ifNoneMatch}});
      EXPECT_EQ(result->status, 304) << path << " " << ifNoneMatch;
      EXPECT_TRUE(result->body.empty()) << path;
      EXPECT_EQ(result->get_header_value("ETag"), etag) << path;
    }
    EXPECT_EQ(Fetch("GET", path, {{"If-None-Match", "\"other\""}})->status, 200) << path;
  }

  const std::string old = Fetch("GET", "/zentavo.js")->get_header_value("ETag");
  // The file changes under the running server, so a tag remembered from the first request would
  // wrongly give 304 here.
  WriteFile(web / "zentavo.js", "var Module = {rebuilt: true};");
  const auto rebuilt = Fetch("GET", "/zentavo.js", {{"If-None-Match", old}});
  EXPECT_EQ(rebuilt->status, 200) << "a rebuilt file is sent again";
  EXPECT_EQ(rebuilt->body, "var Module = {rebuilt: true};");
  EXPECT_NE(rebuilt->get_header_value("ETag"), old);
}

TEST_F(ServerWebRootTest, SendsAPrecompressedCopyToClientsThatTakeGzip) {
  const std::string compressed = "not really gzip, but the server sends it as it is";
  // The text is not valid gzip, so an attempt to unpack or check it on the way would fail or
  // change the body.
  WriteFile(web / "zentavo.wasm.gz", compressed);

  // Gzip is neither first nor at full weight here, so the header has to be read as a list with
  // weights.
  const auto gzip = Fetch("GET", "/zentavo.wasm", {{"Accept-Encoding", "br, gzip;q=0.8"}});
  EXPECT_EQ(gzip->status, 200);
  EXPECT_EQ(gzip->body, compressed);
  EXPECT_EQ(gzip->get_header_value("Content-Encoding"), "gzip");
  EXPECT_EQ(gzip->get_header_value("Content-Type"), "application/wasm");
  EXPECT_EQ(gzip->get_header_value("Vary"), "Accept-Encoding");

  // An empty header, other encodings and a weight of 0, which is an explicit refusal, all lead to
  // the plain file.
  for (const char* acceptEncoding : {"", "identity", "gzip;q=0", "br"}) {
    const auto plain = Fetch("GET", "/zentavo.wasm", {{"Accept-Encoding", acceptEncoding}});
    EXPECT_EQ(plain->body.size(), kWasmBytes) << acceptEncoding;
    EXPECT_FALSE(plain->has_header("Content-Encoding")) << acceptEncoding;
    // Needed on the plain answer as well; a shared cache could otherwise hand this copy to clients
    // that take gzip, or the other way round.
    EXPECT_EQ(plain->get_header_value("Vary"), "Accept-Encoding") << acceptEncoding;
    EXPECT_NE(plain->get_header_value("ETag"), gzip->get_header_value("ETag")) << "two copies, two tags";
  }
  // Without a .gz file beside it, the plain file is sent even to a client that takes gzip.
  const auto noSibling = Fetch("GET", "/zentavo.js", {{"Accept-Encoding", "gzip"}});
  EXPECT_EQ(noSibling->body, "var Module = {};");
  EXPECT_FALSE(noSibling->has_header("Content-Encoding"));
}

TEST_F(ServerWebRootTest, TheApiKeepsItsPaths) {
  ServerClient client(server.Port());
  const Answer health = client.Health();
  EXPECT_EQ(health.status, 200);
  // The root also has a file named health, so this JSON answer shows that the endpoint goes first.
  EXPECT_EQ(health.body["status"], "ok");
  EXPECT_EQ(client.Get("getConfig", "dev-1").Code(), 200);

  // Sent without the headers the API requires, so its own check answers with 400. The file at
  // web/api/getConfig would have given 200.
  const auto unsignedRequest = Fetch("GET", "/api/getConfig");
  EXPECT_EQ(unsignedRequest->status, 400) << "the API's checks, not the file of that name";
  EXPECT_EQ(unsignedRequest->body.find("a file"), std::string::npos);
  EXPECT_EQ(Fetch("GET", "/api/unknown")->status, 404);
  EXPECT_EQ(Fetch("POST", "/index.html")->status, 404) << "files are only read";
}

TEST(ServerWebRootConfigTest, RefusesAWebRootThatCannotBeServed) {
  TempFolder folder;
  WriteFile(folder.Path() / "file", "x");
  Server::ServerConfig config = TestConfig();
  // A root that does not exist and one that is a regular file must both stop the server from
  // starting.
  for (const fs::path& root : {folder.Path() / "missing", folder.Path() / "file"}) {
    config.webRoot = root.string();
    EXPECT_THROW(TestServer{config}, std::runtime_error) << root;
  }
  config.webRoot = folder.Path().string();
  // The folder itself is valid now, so only the base path can cause the refusal.
  config.basePath = "/";
  EXPECT_THROW(TestServer{config}, std::runtime_error) << "the API would hide every file";
}

TEST(ServerWebRootProgramTest, TheOptionServesTheFolderBesideTheApi) {
  TempFolder folder;
  TestDatabase database;
  WriteFile(folder.Path() / "index.html", "<!doctype html><title>Zentavo</title>");
  // Runs the server as a separate program, so the option is tested from the command line through
  // to the page it serves.
  ServerProcess server({"--db", database.Url(), "--web-root", folder.Path().string()});
  httplib::Client http("127.0.0.1", server.Port());
  const auto page = http.Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->body, "<!doctype html><title>Zentavo</title>");
  EXPECT_EQ(ServerClient(server.Port()).Health().status, 200);
  EXPECT_NE(server.Log().find("zentavo-server serving the web build in"), std::string::npos);

  // A bad root has to end the program with exit status 1 and not leave it running without the web
  // build.
  EXPECT_EQ(
      RunServerProgram({"--db", database.Url(), "--web-root", (folder.Path() / "none").string()}).status, 1);
}

}  // namespace
}  // namespace ServerTest
