#pragma once

#include <boost/asio/ip/address.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrune::Zentavo::Server {

// A list of addresses and CIDR ranges from the settings: the proxies in front of the server, whose word
// on who the client is (X-Forwarded-For) is taken while anybody else could write any address there, and
// the addresses that may read the metrics.
class AddressRanges {
 public:
  // Throws std::runtime_error naming the `setting` and its first entry that is neither an address nor a
  // range.
  AddressRanges(const std::string& setting, const std::vector<std::string>& entries);

  bool Contains(const boost::asio::ip::address& address) const;
  // The client's address, these being the trusted proxies: the socket's `peer` unless that is one; then,
  // reading `forwardedFor` (the X-Forwarded-For values joined by commas) from the right, the first address
  // that is not a trusted proxy itself, or the left-most one. An entry that is not an address ends the walk
  // at the address after it.
  boost::asio::ip::address Client(const boost::asio::ip::address& peer, std::string_view forwardedFor) const;

 private:
  struct Range {
    std::vector<unsigned char> bytes;
    int prefix = 0;
  };
  std::vector<Range> ranges;
};

}  // namespace Kestrune::Zentavo::Server
