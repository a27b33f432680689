// The real kit's text, headless: the CPU cost of a frame of 2,000 formatted
// lines (glyphs already in the atlas), the texture uploads after the first
// frame, and the memory of the atlases of four fonts holding 3,000
// distinct kanji each.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kit/sdl/sdl_kit.h"
#include "platform/codepage.h"

namespace {

using orvo::sdl::SdlKit;

constexpr int kLines = 2000;

// 30 characters of mixed ASCII and Japanese with one value: "Line07", 15
// kana and kanji, "Score", a blank and three digits.
std::vector<std::string> lineFormats() {
  const std::u32string japanese = U"日本語の文字を描く速さを測るためのテキストです。ひらがなカタカナ漢字";
  std::vector<std::string> out;
  for (int i = 0; i < kLines; ++i) {
    std::string utf8 = "Line" + std::to_string(10 + i % 90);
    for (std::size_t k = 0; k < 15; ++k) {
      const char32_t c = japanese[(static_cast<std::size_t>(i) * 7 + k) % japanese.size()];
      utf8 += std::string{char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)),
                          char(0x80 | (c & 0x3F))};
    }
    out.push_back(orvo::platform::utf8ToSjis(utf8 + "Score %.0f"));
  }
  return out;
}

// The first-level kanji of Shift-JIS, `count` of them, in texts of at most
// 2,047 bytes.
std::vector<std::string> kanjiTexts(int count) {
  std::vector<std::string> texts(1);
  for (int lead = 0x89; lead <= 0x9F && count > 0; ++lead) {
    for (int trail = 0x40; trail <= 0xFC && count > 0; ++trail) {
      if (trail == 0x7F) continue;
      if (texts.back().size() >= 2000) texts.emplace_back();
      texts.back() += char(lead);
      texts.back() += char(trail);
      --count;
    }
  }
  return texts;
}

void BM_TextFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SdlKit kit;
  kit.setGraphMode(640, 480, 32, 60);
  if (kit.start() != 0 || !kit.hasGl()) {
    state.SkipWithError("no GL window");
    return;
  }
  const int font = kit.createFont("IPAGothic", 16, 0, 0x22);
  const std::vector<std::string> formats = lineFormats();
  double value = 100;
  auto frame = [&] {
    for (int i = 0; i < kLines; ++i) {
      kit.drawFontText((i * 37) % 600 - 40, (i * 13) % 464, kit.packColor(255, 200, 100), font,
                       formats[static_cast<std::size_t>(i)].c_str(), &value, 1);
    }
    kit.present();
    kit.clearScreen();
    value += 1;
  };
  frame();
  const long afterFirst = kit.fonts().uploads;
  for (auto _ : state) frame();
  state.counters["uploads_after_first_frame"] = double(kit.fonts().uploads - afterFirst);
  state.counters["glyphs_per_frame"] = kLines * 30;
  kit.shutdown();
}
BENCHMARK(BM_TextFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AtlasMemory(benchmark::State& state) {
  const std::vector<std::string> texts = kanjiTexts(3000);
  for (auto _ : state) {
    SdlKit kit;  // measuring needs no window: the atlases fill all the same
    double bytes = 0;
    for (int size : {16, 24, 32, 48}) {
      const int font = kit.createFont("IPAGothic", size, 0, 0x22);
      for (const std::string& text : texts) kit.getTextWidth(font, text.c_str(), nullptr, 0);
      bytes += double(kit.fonts().find(font)->atlas.bytes());
    }
    // The atlas pixels are kept for growth and restarts and held again by
    // the textures: twice the pages' bytes in all.
    state.counters["atlas_MB_cpu_and_gpu"] = 2 * bytes / (1024.0 * 1024.0);
  }
}
BENCHMARK(BM_AtlasMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
