// A list that releases itself, and the texts of a list read through its cursor operations.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "vetch/sslst.h"

namespace vetch_test {

using Texts = std::vector<std::string>;

class OwnedList {
 public:
  explicit OwnedList(std::initializer_list<std::string_view> texts = {})
      : handle_(vetch::SsLstNew()) {
    for (std::string_view text : texts) vetch::SsLstAdd(handle_, text);
  }
  ~OwnedList() { vetch::SsLstFree(handle_); }
  OwnedList(const OwnedList&) = delete;
  OwnedList& operator=(const OwnedList&) = delete;

  operator vetch::Handle() const { return handle_; }

 private:
  vetch::Handle handle_;
};

// First to last; also walks back from the last entry and checks it meets the same texts.
inline Texts TextsOf(vetch::Handle list) {
  Texts forward;
  for (vetch::Handle at = vetch::SsLstFirst(list); at != 0; at = vetch::SsLstNext(at))
    forward.push_back(vetch::SsLstGet(at));
  Texts backward;
  for (vetch::Handle at = vetch::SsLstLast(list); at != 0; at = vetch::SsLstPrev(at))
    backward.push_back(vetch::SsLstGet(at));
  std::reverse(backward.begin(), backward.end());
  EXPECT_EQ(forward, backward) << "links back and forth disagree";
  EXPECT_EQ(vetch::SsLstCount(list), static_cast<std::int32_t>(forward.size()));
  return forward;
}

}  // namespace vetch_test
