#include <gtest/gtest.h>

#include "platform/comm/ComPortTable.h"

namespace platform::comm {
namespace {

struct TableCase {
    int comNumber;
    std::optional<std::string> expected;
};

TEST(ComPortTable, DefaultsForComOneToFour) {
    const ComPortTable table;
    const TableCase cases[] = {
        {1, "/dev/ttyS0"}, {2, "/dev/ttyS1"}, {3, "/dev/ttyUSB0"}, {4, "/dev/ttyUSB1"},
        {0, std::nullopt}, {5, std::nullopt}, {-1, std::nullopt},
    };
    for (const TableCase& c : cases) {
        EXPECT_EQ(table.nameFor(c.comNumber), c.expected) << "COM" << c.comNumber;
    }
}

TEST(ComPortTable, OverridesTakePrecedenceAndEmptyOnesFallBack) {
    const ComPortTable table({{1, "/dev/ttyACM0"}, {2, ""}, {4, "sim:controller"}, {7, "/dev/ttyS6"}});
    const TableCase cases[] = {
        {1, "/dev/ttyACM0"},   {2, "/dev/ttyS1"}, {3, "/dev/ttyUSB0"},
        {4, "sim:controller"}, {7, "/dev/ttyS6"}, {5, std::nullopt},
    };
    for (const TableCase& c : cases) {
        EXPECT_EQ(table.nameFor(c.comNumber), c.expected) << "COM" << c.comNumber;
    }
}

}  // namespace
}  // namespace platform::comm
