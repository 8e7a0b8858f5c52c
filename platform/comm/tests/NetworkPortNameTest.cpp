#include <gtest/gtest.h>

#include "platform/comm/NetworkPortName.h"
#include "platform/comm/PortOpener.h"

namespace platform::comm {
namespace {

struct GoodName {
    const char* name;
    NetworkPortName::Kind kind;
    const char* host;
    const char* port;
    const char* endpoint;
};

TEST(NetworkPortName, ReadsHostAndPortOfEachForm) {
    using Kind = NetworkPortName::Kind;
    const GoodName cases[] = {
        {"rfc2217://10.1.2.3:7001", Kind::Rfc2217, "10.1.2.3", "7001", "10.1.2.3:7001"},
        {"tcp://console-7.example.net:4001", Kind::Raw, "console-7.example.net", "4001", "console-7.example.net:4001"},
        {"rfc2217://[::1]:2217", Kind::Rfc2217, "::1", "2217", "[::1]:2217"},
        {"tcp://[fe80::1%eth0]:23/", Kind::Raw, "fe80::1%eth0", "23", "[fe80::1%eth0]:23"},
        {"rfc2217://host:007", Kind::Rfc2217, "host", "7", "host:7"},
    };
    for (const GoodName& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = parseNetworkPortName(c.name);
        ASSERT_TRUE(parsed) << parsed.error();
        EXPECT_EQ(parsed->kind, c.kind);
        EXPECT_EQ(parsed->host, c.host);
        EXPECT_EQ(parsed->port, c.port);
        EXPECT_EQ(parsed->endpoint(), c.endpoint);
    }
}

TEST(NetworkPortName, RefusesWhatIsNotHostAndPortSayingWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"rfc2217://admin@10.1.2.3:7001", "carries no user name or password"},
        {"tcp://admin:secret@10.1.2.3:7001", "carries no user name or password"},
        {"rfc2217://10.1.2.3", "the port number is missing"},
        {"rfc2217://10.1.2.3:", "the port number must be 1 to 65535"},
        {"rfc2217://10.1.2.3:0", "the port number must be 1 to 65535"},
        {"rfc2217://10.1.2.3:65536", "the port number must be 1 to 65535"},
        {"tcp://10.1.2.3:70a", "the port number must be 1 to 65535"},
        {"tcp://:7000", "the host is missing"},
        {"rfc2217://::1:7000", "write an IPv6 address in brackets"},
        {"rfc2217://[::1]7000", "an IPv6 address is written [ADDRESS]:PORT"},
        {"tcp://10.1.2.3:7000/ttyS0", "nothing may follow the port number"},
    };
    for (const auto& [name, why] : cases) {
        SCOPED_TRACE(name);
        const auto parsed = parseNetworkPortName(name);
        ASSERT_FALSE(parsed);
        EXPECT_NE(parsed.error().find(why), std::string::npos) << parsed.error();
    }
}

TEST(NetworkPortName, ANameToListenOnMayAskForAnyFreePort) {
    const auto parsed = parseNetworkPortName("rfc2217://127.0.0.1:0", PortZero::AnyFreePort);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->port, "0");
}

TEST(NetworkPortName, OpeningANameWithUserInformationFailsBeforeAnyConnection) {
    const auto opened = openPort("rfc2217://tech:pw@127.0.0.1:1");
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().kind, OpenErrorKind::UnknownName);
    EXPECT_NE(opened.error().message.find("no user name or password"), std::string::npos);
    // The message never repeats the password.
    EXPECT_EQ(opened.error().message.find("pw@"), std::string::npos) << opened.error().message;
}

}  // namespace
}  // namespace platform::comm
