#pragma once
// found(p, what): *p for a helper that looks something up and hands back a
// reference. ASSERT_ cannot stop a test from inside a function that returns
// a value, and an EXPECT_ lets it go on to use the null pointer and crash
// the whole test program; so a missing thing throws, and gtest fails the
// test that asked, naming it ("C++ exception ... no object Canvas/Levels/21").
// Where the test body itself uses what it looked up, ASSERT_NE(p, nullptr).
#include <stdexcept>
#include <string>

template <class T>
T& found(T* p, const std::string& what) {
  if (!p) throw std::runtime_error("no " + what);
  return *p;
}
