#pragma once

#include <string>
#include <string_view>

namespace fuwarin::server {

// Who a request comes from, as the limits count it. An IPv4 address stands for itself; an IPv6
// address stands for its /64, since one subscriber is handed a whole /64 and could otherwise use
// a fresh address for every attempt.
class ClientAddress {
public:
    // The key of a numeric address (as the network layer prints it); text that is no address is
    // its own key.
    static std::string Key(std::string_view address);
};

}  // namespace fuwarin::server
