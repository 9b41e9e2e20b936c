// What the processor the program runs on offers beyond the instructions it is built for.
#pragma once

namespace trovex {

// Whether the wider vector loops may run: asked of the processor once.
inline bool HasAvx2() {
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool has = __builtin_cpu_supports("avx2") != 0;
  return has;
#else
  return false;
#endif
}

}  // namespace trovex
