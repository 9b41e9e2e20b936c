// Characters from the bytes of a code page other than Windows-1252, by the C library's converters.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// One open converter from a code page to characters, closed with the object.
class CodePageConverter {
 public:
  CodePageConverter() = default;
  CodePageConverter(const CodePageConverter&) = delete;
  CodePageConverter& operator=(const CodePageConverter&) = delete;
  CodePageConverter(CodePageConverter&& other) noexcept;
  CodePageConverter& operator=(CodePageConverter&& other) noexcept;
  ~CodePageConverter();

  // Opens the converter from the code page the C library knows as name ("CP932", "GBK", ...);
  // false, with error set, when it knows no such code page.
  bool Open(std::string_view name, std::error_code& error);
  bool IsOpen() const;

  // Appends the characters of bytes to out. A byte sequence the code page does not define, or one
  // cut off at the end, becomes "?" for its first byte, and the conversion goes on after that
  // byte. Appends nothing while no converter is open.
  void Convert(std::string_view bytes, std::u32string& out);

 private:
  void Close();

  void* converter_ = nullptr;  // the C library's iconv_t
};

}  // namespace platform
