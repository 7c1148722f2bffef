#pragma once
// Reading the machine's fields that other threads and processes write: each
// field is read once and whole.

namespace sdlfe {

template <typename T>
T LoadShared(const T& field) {
  T value;
  __atomic_load(&field, &value, __ATOMIC_RELAXED);
  return value;
}

}  // namespace sdlfe
