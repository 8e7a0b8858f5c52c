#include "core/InquiryDataReader.h"
#include <gtest/gtest.h>
TEST(InquiryDataReader, Empty) { EXPECT_TRUE(quillet::readInquiryData({}).empty()); }
