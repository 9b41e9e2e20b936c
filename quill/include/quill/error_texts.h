// The fixed error texts that the classes of the library write to the log.
#pragma once

#include <string_view>

namespace quill {

inline constexpr std::string_view kAllocFail = "alloc fail";
inline constexpr std::string_view kNullCallback = "null callback";
inline constexpr std::string_view kInvalidCount = "invalid count";
inline constexpr std::string_view kOutOfBounds = "out of bounds";
inline constexpr std::string_view kNullNode = "null node";
inline constexpr std::string_view kNullCursor = "null cursor";
inline constexpr std::string_view kInvalidFile = "invalid file";
// Text files; the short "file err" belongs to the binary store and restore pair.
inline constexpr std::string_view kFileError = "file error";
inline constexpr std::string_view kFileErr = "file err";
inline constexpr std::string_view kInvalidFolder = "invalid folder";

}  // namespace quill
