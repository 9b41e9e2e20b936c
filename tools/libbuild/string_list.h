// An owned SsLst handle that is released on every path out of the scope that made it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <vetch/sslst.h>

namespace libbuild {

class StringList {
 public:
  StringList() : handle_(vetch::SsLstNew()) {}
  ~StringList() { vetch::SsLstFree(handle_); }
  StringList(const StringList&) = delete;
  StringList& operator=(const StringList&) = delete;

  vetch::Handle handle() const { return handle_; }

 private:
  vetch::Handle handle_;
};

// Calls visit(text) for every entry, first to last.
template <typename Visit>
void ForEachText(vetch::Handle list, Visit visit) {
  for (vetch::Handle node = vetch::SsLstFirst(list); node != 0; node = vetch::SsLstNext(node)) {
    visit(vetch::SsLstGet(node));
  }
}

inline void AddTexts(vetch::Handle list, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) vetch::SsLstAdd(list, text);
}

inline std::vector<std::string> ListTexts(vetch::Handle list) {
  std::vector<std::string> texts;
  ForEachText(list, [&](std::string text) { texts.push_back(std::move(text)); });
  return texts;
}

}  // namespace libbuild
