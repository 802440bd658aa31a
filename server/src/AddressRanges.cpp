/*
 * Turns configured address and range strings into byte prefixes once, at construction, and tests
 * addresses against them afterwards. Both sides go through the same byte conversion, so a match is
 * a bitwise prefix comparison between sequences of equal length. Finding the client builds on that
 * test: it steps from the socket's peer back through the forwarded list for as long as the current
 * address matches.
 */
#include "AddressRanges.h"

#include <charconv>
#include <optional>
#include <stdexcept>

#include "HeaderText.h"

namespace Kestrune::Zentavo::Server {
namespace {

namespace ip = boost::asio::ip;

// The address's bytes, an IPv4 address mapped into IPv6 as its four, so that both forms match alike.
std::vector<unsigned char> Bytes(const ip::address& address) {
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    return Bytes(ip::make_address_v4(ip::v4_mapped, address.to_v6()));
  }
  if (address.is_v4()) {
    const auto bytes = address.to_v4().to_bytes();
    return {bytes.begin(), bytes.end()};
  }
  const auto bytes = address.to_v6().to_bytes();
  return {bytes.begin(), bytes.end()};
}

std::optional<ip::address> Parse(std::string_view text) {
  boost::system::error_code error;
  const ip::address address = ip::make_address(std::string(text), error);
  if (error) return std::nullopt;
  return address;
}

}  // namespace

AddressRanges::AddressRanges(const std::string& setting, const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    const auto slash = entry.find('/');
    const std::optional<ip::address> address = Parse(std::string_view(entry).substr(0, slash));
    if (!address) throw std::runtime_error("\"" + setting + "\": " + entry + " is not an address or a range");
    Range range{Bytes(*address), 0};
    const int bits = static_cast<int>(range.bytes.size()) * 8;
    range.prefix = bits;
    if (slash != std::string::npos) {
      const char* first = entry.data() + slash + 1;
      const char* last = entry.data() + entry.size();
      const auto [end, error] = std::from_chars(first, last, range.prefix);
      if (error != std::errc() || end != last || first == last || range.prefix < 0 || range.prefix > bits) {
        throw std::runtime_error("\"" + setting + "\": " + entry + " has a bad prefix length");
      }
    }
    ranges.push_back(std::move(range));
  }
}

bool AddressRanges::Contains(const ip::address& address) const {
  const std::vector<unsigned char> bytes = Bytes(address);
  for (const Range& range : ranges) {
    if (range.bytes.size() != bytes.size()) continue;
    int left = range.prefix;
    std::size_t i = 0;
    for (; left >= 8; left -= 8, ++i) {
      if (bytes[i] != range.bytes[i]) break;
    }
    // Eight or more bits left means the loop stopped at a differing byte.
    if (left >= 8) continue;
    // The cast keeps the low byte, whose top `left` bits are set: 3 gives 0x1fe0, so 0xe0. Testing
    // for zero first keeps a full-length prefix from reading past the last byte.
    const auto mask = static_cast<unsigned char>(0xff00 >> left);
    if (left == 0 || (bytes[i] & mask) == (range.bytes[i] & mask)) return true;
  }
  return false;
}

ip::address AddressRanges::Client(const ip::address& peer, std::string_view forwardedFor) const {
  ip::address client = peer;
  while (Contains(client) && !forwardedFor.empty()) {
    const auto comma = forwardedFor.rfind(',');
    const std::string_view item =
        TrimHeaderSpace(comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1));
    // Cut before parsing, so each round uses up one entry and the walk ends even if every entry
    // matches.
    forwardedFor = comma == std::string_view::npos ? std::string_view() : forwardedFor.substr(0, comma);
    const std::optional<ip::address> address = Parse(item);
    if (!address) break;
    client = *address;
  }
  return client;
}

}  // namespace Kestrune::Zentavo::Server
