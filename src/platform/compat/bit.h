#pragma once
// <bit>, with std::bit_cast on every toolchain the game builds with. The
// browser build's libc++ 13 lacks it; the compiler's builtin does the same.
#include <bit>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <type_traits>

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) constexpr To
    bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace std
#endif
