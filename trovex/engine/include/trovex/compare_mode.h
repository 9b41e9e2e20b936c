// How letters compare in a search, a replacement and the viewer's marks.
#pragma once

namespace trovex {

inline constexpr int kCompareExact = 0;
inline constexpr int kCompareIgnoreCase = 1;

}  // namespace trovex
