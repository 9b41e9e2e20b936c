// The pass over the library's include files that rewrites every tag value with its hash.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace macrocheck {

// Pushed in this order and popped from the end, so the last folder is handled first.
inline constexpr std::array<std::string_view, 13> kTagFolders = {
    "C:\\Vetch3\\",
    "C:\\Vetch3\\Array\\",
    "C:\\Vetch3\\Hash\\",
    "C:\\Vetch3\\List\\",
    "C:\\Vetch3\\MultiHash\\",
    "C:\\Vetch3\\MultiTree\\",
    "C:\\Vetch3\\Queue\\",
    "C:\\Vetch3\\Stack\\",
    "C:\\Vetch3\\String\\",
    "C:\\Vetch3\\Tree\\",
    "C:\\Vetch3\\Trie\\",
    "C:\\Vetch3\\DeepTree\\",
    "C:\\Vetch3\\DuplexArray\\",
};

struct TagCounts {
  std::int32_t tags = 0;        // tag lines rewritten
  std::int32_t duplicates = 0;  // tag lines whose hash an earlier, differently named tag had
};

// Rewrites the tag lines of every "*.inc" file directly in the folders, changing no other byte.
// A file whose reading failed, or that has no tag line, is left untouched; a file that could not
// be written keeps its old content, is logged, and its tags are not counted.
TagCounts RewriteTagMacros();

}  // namespace macrocheck
