// Status and Result: success is never told by the message, and a failed
// result never hands out a value.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/status.h"

using engine::Error;
using engine::Result;
using engine::Status;

TEST(Status, AnErrorWithAnEmptyMessageIsStillAnError) {
  EXPECT_TRUE(Status{}.ok());
  EXPECT_FALSE(Status{Error{""}}.ok());
  EXPECT_FALSE(Result<int>{Error{""}}.ok());
  EXPECT_FALSE(Result<int>{Error{""}}.status().ok()) << "the outcome carries over without the value";
  EXPECT_EQ(Result<int>{Error{"disk full"}}.status().error(), "disk full");
}

TEST(StatusDeathTest, AFailedResultNeverHandsOutAValue) {
  const Result<std::string> failed = Error{"no such file"};
  EXPECT_EQ(failed.valueOr("fallback"), "fallback");
  EXPECT_DEATH((void)failed.value(), "value of a failed result taken: no such file");
  EXPECT_DEATH((void)failed->size(), "no such file");
}
