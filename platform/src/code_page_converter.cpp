// CodePageConverter on iconv.
#include "platform/code_page_converter.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <type_traits>
#include <utility>

namespace platform {
namespace {

// Turns bytes of a named code page into UTF-32 through an iconv handle that the object owns: Open
// replaces it, a move leaves the source closed, and destruction releases it. Convert appends to
// its output and adds nothing while no converter is open. Each call starts from a reset state, so
// a multibyte character must not be split between calls.
static_assert(std::is_same_v<iconv_t, void*>);
// The converters are asked for UTF-32LE, read here as char32_t.
static_assert(std::endian::native == std::endian::little);

}  // namespace

CodePageConverter::CodePageConverter(CodePageConverter&& other) noexcept
    : converter_(std::exchange(other.converter_, nullptr)) {}

CodePageConverter& CodePageConverter::operator=(CodePageConverter&& other) noexcept {
  if (this != &other) {
    Close();
    converter_ = std::exchange(other.converter_, nullptr);
  }
  return *this;
}

CodePageConverter::~CodePageConverter() {
  Close();
}

void CodePageConverter::Close() {
  if (converter_) iconv_close(std::exchange(converter_, nullptr));
}

bool CodePageConverter::Open(std::string_view name, std::error_code& error) {
  // Closed first, so a failed Open leaves no converter rather than the earlier one.
  Close();
  const iconv_t converter = iconv_open("UTF-32LE", std::string(name).c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    error.assign(errno, std::generic_category());
    return false;
  }
  converter_ = converter;
  error.clear();
  return true;
}

bool CodePageConverter::IsOpen() const {
  return converter_ != nullptr;
}

void CodePageConverter::Convert(std::string_view bytes, std::u32string& out) {
  if (!converter_) return;
  iconv(converter_, nullptr, nullptr, nullptr, nullptr);
  std::string input(bytes);
  char* in = input.data();
  std::size_t inLeft = input.size();
  while (inLeft > 0) {
    char32_t buffer[256];
    char* outPtr = reinterpret_cast<char*>(buffer);
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(converter_, &in, &inLeft, &outPtr, &outLeft);
    const std::size_t produced = (sizeof buffer - outLeft) / sizeof(char32_t);
    out.append(buffer, produced);
    // E2BIG only means the buffer is full, and the loop goes on where iconv stopped. Other
    // failures cost one byte and yield one '?': as UTF-8, 41 FF 42 becomes A?B.
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out.push_back(U'?');
      ++in;
      --inLeft;
      iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    }
  }
}

}  // namespace platform
