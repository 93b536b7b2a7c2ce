// Laying out about 2,000 glyphs of shaped mixed-script text once the atlas
// holds them (a widget re-laid every frame, or a page of dialog history).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/text.h"

namespace {

using namespace engine::text;

std::string mixedText() {
  const std::string block =
      "The cellar door is locked; the key lies upstairs. Дверь подвала заперта, ключ наверху. "
      "باب القبو مقفل والمفتاح في الطابق العلوي. तहखाने का दरवाज़ा बंद है, चाबी ऊपर है। "
      "地下室的门锁着，钥匙在楼上。地下室のドアは閉まっている。鍵は二階にある。"
      "지하실 문이 잠겨 있다. 열쇠는 위층에 있다. <color=#ff4040>Run!</color> <b>Hide.</b>\n";
  // The block ends in a newline, so the ten copies form ten paragraphs and no line runs from one
  // copy into the next.
  std::string text;
  for (int i = 0; i < 10; ++i) text += block;
  return text;
}

// The text member is initialised before the constructor body runs, and the body loads the fonts
// before the first layout needs them.
struct Setup {
  FontSystem fonts;
  std::string text = mixedText();
  TextStyle style;
  Setup() {
    fonts.loadDefaultFonts();
    style.fontSize = 18;
    style.box = {640, 2000};
    fonts.layout(text, style);  // warm-up: every glyph is in the atlas
  }
};

Setup& setup() {
  // Built on the first call and shared by both benchmarks, so loading fonts stays outside the
  // timed loops.
  static Setup s;
  return s;
}

void BM_LayoutMixedScripts(benchmark::State& state) {
  Setup& s = setup();
  std::size_t glyphs = 0;
  for (auto _ : state) {
    TextLayout l = s.fonts.layout(s.text, s.style);
    // Overwritten on each pass, not summed, so the counter reports the quads of one layout
    // whatever the iteration count.
    glyphs = l.quads.size();
    benchmark::DoNotOptimize(l.quads.data());
  }
  state.counters["glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK(BM_LayoutMixedScripts)->Unit(benchmark::kMillisecond);

void BM_BestFitMixedScripts(benchmark::State& state) {
  Setup& s = setup();
  // A copy, because changing the shared style would alter what the other benchmark measures.
  TextStyle style = s.style;
  style.bestFit = true;
  style.minSize = 10;
  style.maxSize = 18;
  style.box = {640, 900};
  // One untimed pass with these settings first: best fit may settle on a size the 18-pixel warm-up
  // did not touch.
  s.fonts.layout(s.text, style);
  for (auto _ : state) {
    TextLayout l = s.fonts.layout(s.text, style);
    benchmark::DoNotOptimize(l.quads.data());
  }
}
BENCHMARK(BM_BestFitMixedScripts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
