// The right-to-left fix of 10,000 short interface texts (Arabic and Persian words with digits and
// Latin names, as menu labels and notices are), beside the same ICU shaping and reordering calls
// made directly from UTF-8 to UTF-8 with buffers kept between calls. The ratio is the fix's own
// overhead; strings_per_second shows the throughput (aim: at least 200,000 a second).
#include <benchmark/benchmark.h>
#include <unicode/ubidi.h>
#include <unicode/ushape.h>
#include <unicode/ustring.h>

#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/text/RtlShaper.h"

namespace {
constexpr int kStrings = 10000;

std::vector<std::string> Texts() {
  const char* words[] = {
      "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85",                          // salam
      "\xD9\x85\xD8\xA3\xD9\x85\xD9\x88\xD8\xB1\xD9\x8A\xD8\xA9",  // mission
      "\xD8\xB1\xD8\xA7\xD9\x84\xD8\xAD\xD8\xB5\xD9\x88\xD9\x84",  // (a reward word)
      "\xDA\xAF\xDA\x86\xE2\x80\x8C\xDA\x98",                      // Persian letters with ZWNJ
      "\xD9\xBE\xD8\xA7\xD8\xAF\xD8\xA7\xD8\xB4",                  // Persian reward
      "\xD9\x84\xD8\xA7",                                          // lam alef
  };
  const char* extras[] = {"", " 120", " VIP", " x2", " 3/5", " Lv 12"};
  std::vector<std::string> texts;
  texts.reserve(kStrings);
  for (int i = 0; i < kStrings; ++i) {
    std::string t = words[i % 6];
    t += ' ';
    t += words[(i / 6) % 6];
    t += extras[(i / 36) % 6];
    texts.push_back(std::move(t));
  }
  return texts;
}

void BM_RtlFix(benchmark::State& state) {
  const std::vector<std::string> texts = Texts();
  size_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& t : texts) {
      std::string fixed = RtlShaper::Fix(std::string_view(t));
      bytes += fixed.size();
      benchmark::DoNotOptimize(fixed.data());
    }
  }
  benchmark::DoNotOptimize(bytes);
  state.counters["strings_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kStrings, benchmark::Counter::kIsRate);
}

void BM_IcuDirect(benchmark::State& state) {
  const std::vector<std::string> texts = Texts();
  UBiDi* bidi = ubidi_open();
  std::vector<UChar> in(256), shaped(256), out(256);
  size_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& t : texts) {
      UErrorCode status = U_ZERO_ERROR;
      int32_t length = 0, shapedLength = 0, written = 0, substitutions = 0;
      u_strFromUTF8WithSub(in.data(), 256, &length, t.data(), static_cast<int32_t>(t.size()), 0xFFFD, &substitutions,
                           &status);
      shapedLength =
          u_shapeArabic(in.data(), length, shaped.data(), 256,
                        U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL | U_SHAPE_LENGTH_GROW_SHRINK, &status);
      ubidi_setPara(bidi, shaped.data(), shapedLength, UBIDI_DEFAULT_LTR, nullptr, &status);
      written = ubidi_writeReordered(bidi, out.data(), 256, UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS, &status);
      std::string fixed(static_cast<size_t>(written) * 3, '\0');
      u_strToUTF8WithSub(fixed.data(), static_cast<int32_t>(fixed.size()), &length, out.data(), written, 0xFFFD,
                         &substitutions, &status);
      fixed.resize(static_cast<size_t>(length));
      if (U_FAILURE(status)) state.SkipWithError(u_errorName(status));
      bytes += fixed.size();
      benchmark::DoNotOptimize(fixed.data());
    }
  }
  benchmark::DoNotOptimize(bytes);
  ubidi_close(bidi);
  state.counters["strings_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kStrings, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_RtlFix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuDirect)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, "right-to-left fix / ICU calls made directly, aim under 1.3x",
                              {{"10,000 short texts", "BM_RtlFix", "BM_IcuDirect"}});
}
