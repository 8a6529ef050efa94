#include <gtest/gtest.h>

#include <string>

#include "ClientAddress.h"

namespace {

using fuwarin::server::ClientAddress;

// One subscriber holds a whole IPv6 /64, so the limits count the /64, not each address in it.
TEST(ClientAddress, IPv6CountsByItsSlash64AndIPv4ByItself) {
    const struct {
        std::string address;
        std::string key;
    } cases[] = {
        {"203.0.113.7", "203.0.113.7"},
        {"::ffff:198.51.100.2", "198.51.100.2"},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
        {"2001:db8:1:2:ffff:ffff:ffff:ffff", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"::1", "::/64"},
        {"not an address", "not an address"},
    };
    for (const auto& c : cases) EXPECT_EQ(ClientAddress::Key(c.address), c.key) << c.address;
}

}  // namespace
