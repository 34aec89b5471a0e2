/*
 * Pins the date text, where the second argument is the day's least width: 2 puts a blank before a
 * one-digit day.
 */
#include "common/date.h"

#include <gtest/gtest.h>

namespace {

using namespace common;

TEST(Date, TodayDateFormats) {
  EXPECT_EQ(FormatDate({2000, 1, 1}, 0), "1 Jan 2000");
  EXPECT_EQ(FormatDate({2000, 1, 1}, 2), " 1 Jan 2000");
  EXPECT_EQ(FormatDate({1991, 9, 3}, 0), "3 Sep 1991");
  EXPECT_EQ(FormatDate({1991, 12, 25}, 2), "25 Dec 1991");
  EXPECT_EQ(FormatDate({1991, 12, 25}, 0), "25 Dec 1991");
}

}  // namespace
