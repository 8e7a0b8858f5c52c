// jukebox-sim's traffic log on a paced line: a request heard byte by byte reads as one line.

#include <gtest/gtest.h>

#include <sstream>

#include "sim/TrafficLog.h"

namespace sim {
namespace {

using Direction = LineServer::Direction;

TEST(TrafficLog, ARequestHeardByteByByteIsOneLineAndWhatIsSentFollowsAsSent) {
    std::ostringstream out;
    {
        TrafficLog log(out);
        const std::uint8_t request[] = {0x85, '1', '0', '1', '1', 0x00};
        for (const std::uint8_t& byte : request) log.add(Direction::Heard, std::span(&byte, 1));
        const std::uint8_t reply[] = {'.', '\r', '\n'};
        const std::uint8_t line[] = {':', '0', '0'};
        log.add(Direction::Heard, line);  // not ended yet: written before what is sent
        log.add(Direction::Sent, reply);
        log.add(Direction::Heard, line);  // written at the end
    }
    EXPECT_EQ(out.str(),
              "heard 85 31 30 31 31 00  |.1011.|\n"
              "heard 3A 30 30  |:00|\n"
              "sent  2E 0D 0A  |...|\n"
              "heard 3A 30 30  |:00|\n");
}

}  // namespace
}  // namespace sim
