// Reading and writing rich text as word processors write it, from 256 KB to 4 MB of source.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "trovex/richtext/rtf_reader.h"
#include "trovex/richtext/rtf_writer.h"

namespace {

using trovex::richtext::Document;

// Paragraphs with their settings, formatted runs, umlauts as \'hh, Unicode with fallbacks, a
// field and now and then a small picture, until the source holds `size` bytes.
std::string MakeSource(std::size_t size) {
  std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
      "{\\f1\\fswiss\\fcharset0 "
      "Arial;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
      "{\\stylesheet{\\s0 Normal;}}\\paperw11906\\paperh16838\r\n";
  int paragraph = 0;
  while (rtf.size() < size) {
    rtf +=
        "\\pard\\plain\\s0\\ql\\sa120\\f0\\fs24 Die Gr\\'f6\\'dfe der {\\b T\\'fcr} \\'e4ndert "
        "sich {\\i\\cf2 nicht}, sagt {\\f1\\fs20 Herr M\\'fcller} \\u8364\\'80 12,50 \\endash "
        "{\\field{\\*\\fldinst HYPERLINK \"http://example.org/\"}{\\fldrslt {\\ul\\cf1 Link}}} "
        "und \\u20013? mehr Text, der die Zeile f\\'fcllt.\\par\r\n";
    if (++paragraph % 50 == 0) rtf += "{\\pict\\pngblip\\picw1\\pich1 89504e470d0a1a0a0000}\r\n";
  }
  return rtf + "}";
}

void BM_ReadRtf(benchmark::State& state) {
  const std::string source = MakeSource(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    Document doc;
    std::string error;
    trovex::richtext::ReadRtf(source, doc, error);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
  state.SetComplexityN(static_cast<std::int64_t>(source.size()));
}
BENCHMARK(BM_ReadRtf)
    ->RangeMultiplier(4)
    ->Range(256 << 10, 4 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_WriteRtf(benchmark::State& state) {
  const std::string source = MakeSource(static_cast<std::size_t>(state.range(0)));
  Document doc;
  std::string error;
  trovex::richtext::ReadRtf(source, doc, error);
  // A viewer's marking run: every "Text" bold red.
  const std::string text = doc.AnsiText();
  for (std::size_t pos = text.find("Text"); pos != std::string::npos;
       pos = text.find("Text", pos + 5)) {
    doc.Mark(pos, 4);
  }
  for (auto _ : state) {
    std::string written = trovex::richtext::WriteRtf(doc);
    benchmark::DoNotOptimize(written);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
  state.SetComplexityN(static_cast<std::int64_t>(source.size()));
}
BENCHMARK(BM_WriteRtf)
    ->RangeMultiplier(4)
    ->Range(256 << 10, 4 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
