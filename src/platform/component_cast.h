#pragma once
// Component lookups by class without dynamic_cast in the hot path.
//
// Every component is given its class's number when it is attached (one
// typeid lookup then). "Is this component a T?" is answered by dynamic_cast
// the first time a class meets T, and from a per-T table of class numbers
// after that: an atomic byte load and a static_cast. Classes beyond the
// table, and T that are not components, fall back to dynamic_cast.
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Component;

namespace detail {

/// The number of the component class `type` (the same for every component
/// of it); numbers count up from 1 as classes are first met.
uint32_t componentClassNumber(const std::type_info& type);

template <class T>
struct ClassIsA {
  static constexpr uint32_t kClasses = 1024;
  // Per class number: 0 not known yet, 1 a T, -1 not a T.
  static inline std::atomic<int8_t> known[kClasses] = {};
};

/// `c` as a T, or null; `classNumber` is c's class's number.
template <class T>
T* componentAs(Component* c, uint32_t classNumber) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else if constexpr (std::is_base_of_v<Component, T>) {
    if (classNumber >= ClassIsA<T>::kClasses) return dynamic_cast<T*>(c);
    std::atomic<int8_t>& k = ClassIsA<T>::known[classNumber];
    const int8_t seen = k.load(std::memory_order_relaxed);
    if (seen) return seen > 0 ? static_cast<T*>(c) : nullptr;
    T* t = dynamic_cast<T*>(c);
    k.store(t ? 1 : -1, std::memory_order_relaxed);
    return t;
  } else {
    return dynamic_cast<T*>(c);
  }
}

}  // namespace detail
}  // namespace engine
