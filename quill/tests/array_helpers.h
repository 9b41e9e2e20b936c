// Helpers of the string array tests: building arrays and reading them back.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "quill/string_array.h"

namespace quill::test {

using Texts = std::vector<std::string>;

inline Ref<StringArrayI> ArrayOf(const Texts& texts) {
  Ref<StringArrayI> array = CreateStringArray();
  for (const std::string& text : texts) array->Add(text);
  return array;
}

inline Texts Elements(StringArrayI& array) {
  Texts texts;
  for (std::int32_t i = 0; i < array.Count(); ++i) texts.push_back(array.Get(i));
  return texts;
}

}  // namespace quill::test
