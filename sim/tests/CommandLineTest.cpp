#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/SimCommandLine.h"

namespace sim {
namespace {

SimCommandLine parse(std::vector<std::string_view> args) { return parseSimCommandLine(args); }

TEST(CommandLine, DevicesWithOptions) {
    const auto line = parse({"--verbose", "--link", "/tmp/jb", "controller:5:halvex:fram=2048:badcrc=1011,1020",
                             "controller:63:jostra:status=07@@01,A03:chunk=8/20:garbage",
                             "controller:0:irlend:silent:gate=0:selftest=12:delay=15:ident=UNIT ZERO"});
    ASSERT_EQ(line.error, "");
    EXPECT_TRUE(line.verbose);
    EXPECT_EQ(line.link, "/tmp/jb");
    ASSERT_EQ(line.controllers.size(), 3u);

    const ControllerConfig& halvex = line.controllers[0];
    EXPECT_EQ(halvex.id, 5u);
    EXPECT_EQ(halvex.kind, ControllerKind::Halvex);
    EXPECT_EQ(halvex.framSize, 2048u);
    ASSERT_TRUE(halvex.faults.badChecksum);
    EXPECT_EQ(halvex.faults.badChecksum->only, (std::set<Command>{Command::Identify, Command::KindCode}));
    EXPECT_FALSE(halvex.faults.silent);

    const ControllerConfig& jostra = line.controllers[1];
    EXPECT_EQ(jostra.addressByte(), 0xBF);
    ASSERT_TRUE(jostra.faults.status);
    EXPECT_EQ(jostra.faults.status->status, "07");
    EXPECT_EQ(jostra.faults.status->filter.only, (std::set<Command>{Command::ReadTraceBuffer, Command::WriteOffsets}));
    ASSERT_TRUE(jostra.faults.chunks);
    EXPECT_EQ(jostra.faults.chunks->chunkBytes, 8u);
    EXPECT_EQ(jostra.faults.chunks->pause, std::chrono::milliseconds(20));
    EXPECT_TRUE(jostra.faults.chunks->filter.only.empty());
    ASSERT_TRUE(jostra.faults.garbage);
    EXPECT_TRUE(jostra.faults.garbage->only.empty());

    const ControllerConfig& irlend = line.controllers[2];
    ASSERT_TRUE(irlend.faults.silent);
    EXPECT_TRUE(irlend.faults.silent->covers(Command::Identify));
    EXPECT_EQ(irlend.gateValue, 0);
    EXPECT_EQ(irlend.selfTestResult, 12);
    EXPECT_EQ(irlend.faults.replyDelay, std::chrono::milliseconds(15));
    EXPECT_EQ(irlend.identification, "UNIT ZERO       ");
}

TEST(CommandLine, HelpWinsOverEverythingElse) {
    EXPECT_TRUE(parse({"controller:99:foo", "--help"}).help);
    EXPECT_TRUE(parse({"-h"}).help);
    EXPECT_NE(simUsage().find("controller:ID:KIND"), std::string::npos);
}

TEST(CommandLine, BadInputGetsAMessageNamingTheProblem) {
    struct Case {
        std::vector<std::string_view> args;
        const char* message;
    };
    const Case cases[] = {
        {{}, "no DEVICE given"},
        {{"--verbose"}, "no DEVICE given"},
        {{"--link"}, "--link needs a path"},
        {{"--frobnicate", "controller:1:irlend"}, "unknown option '--frobnicate'"},
        {{"printer:1:irlend"}, "unknown device type 'printer'"},
        {{"controller:1"}, "expected controller:ID:KIND"},
        {{"controller:64:irlend"}, "ID must be a number from 0 to 63"},
        {{"controller:x:irlend"}, "ID must be a number from 0 to 63"},
        {{"controller:1:tessiva"}, "KIND must be irlend, halvex or jostra"},
        {{"controller:1:irlend:fram=1024"}, "fram must be 512 or 2048"},
        {{"controller:1:irlend:fram"}, "option 'fram' needs a value"},
        {{"controller:1:irlend:status=7"}, "status must be two decimal digits"},
        {{"controller:1:irlend:chunk=0/5"}, "chunk must be BYTES/MILLISECONDS"},
        {{"controller:1:irlend:chunk=8"}, "chunk must be BYTES/MILLISECONDS"},
        {{"controller:1:irlend:badcrc=1999"}, "unknown command '1999'"},
        {{"controller:1:jostra:badcrc=1011"}, "a jostra controller has no command '1011'"},
        {{"controller:1:irlend:silent=!"}, "a irlend controller has no command '!'"},
        {{"controller:1:irlend:ident=12345678901234567"}, "ident must have 1 to 16 characters"},
        {{"controller:1:irlend:volume=11"}, "unknown option 'volume'"},
        {{"controller:1:irlend:"}, "empty option"},
        {{"controller:1:irlend", "controller:1:jostra"}, "two devices with id 1"},
    };
    for (const Case& c : cases) {
        const auto line = parse(c.args);
        EXPECT_NE(line.error.find(c.message), std::string::npos) << "got: " << line.error;
        EXPECT_TRUE(line.controllers.empty() || !line.error.empty());
    }
}

}  // namespace
}  // namespace sim
