#pragma once
// gtest checks for engine::Status and engine::Result: a failed check prints
// the error, e.g. ASSERT_TRUE(succeeded(world.loadSceneNow("MainMenu"))).
#include <gtest/gtest.h>

#include "platform/base/status.h"

inline ::testing::AssertionResult succeeded(const engine::Status& status) {
  if (status) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << status.error();
}

template <class T>
::testing::AssertionResult succeeded(const engine::Result<T>& result) {
  return succeeded(result.status());
}
