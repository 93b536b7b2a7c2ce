// The synthesiser: the sounds it writes must be the sounds described.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace engine::synth {
namespace {

// Counts sign changes between neighbours in [from, to), with zero taken as positive. A plain tone
// changes sign twice a cycle, so the count over one second is about twice its frequency. The
// caller keeps to within the vector's size.
int zeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

// Largest absolute sample in [from, to); an empty range gives 0.
float peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
  float p = 0;
  for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

// Fields not set here keep Voice's defaults, so a test changes just what it is about.
Voice tone(float frequency, float duration) {
  Voice v;
  v.frequency = frequency;
  v.duration = duration;
  v.volume = 0.5f;
  return v;
}

TEST(Synth, WritesWavThatSdlReads) {
  const Sound sound{.sampleRate = 22050, .voices = {tone(440, 0.5f)}};
  const std::vector<std::uint8_t> wav = renderWav(sound);
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 tells SDL to close the stream itself. The stream reads straight from wav, which must
  // stay alive until the load returns. The fatal assert also keeps a null buffer from being read
  // below.
  ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &spec, &buffer, &length),
            nullptr)
      << SDL_GetError();
  EXPECT_EQ(spec.freq, 22050);
  EXPECT_EQ(spec.channels, 1);
  EXPECT_EQ(spec.format, AUDIO_S16LSB);
  // 0.5 s at 22050 Hz is 11025 samples of two bytes each.
  EXPECT_EQ(length, 2u * 11025u) << "exactly half a second";
  // The bytes are the rendered samples, rounded to 16 bits.
  const std::vector<float> samples = render(sound);
  const auto* pcm = reinterpret_cast<const Sint16*>(buffer);
  // A spot check of every 997th sample, 12 of the 11025. Rounding to 16 bits moves a value by at
  // most about 0.000015, well inside the tolerance.
  for (std::size_t i = 0; i < samples.size(); i += 997) EXPECT_NEAR(pcm[i] / 32767.0f, samples[i], 1e-4f);
  SDL_FreeWAV(buffer);
}

TEST(Synth, ToneHasItsPitchAndVolume) {
  const std::vector<float> s = render(Sound{.sampleRate = 44100, .voices = {tone(440, 1)}});
  ASSERT_EQ(s.size(), 44100u);
  // 440 cycles cross zero 880 times; the slack covers the ends of the tone.
  EXPECT_NEAR(zeroCrossings(s, 0, s.size()), 880, 4);
  EXPECT_NEAR(peak(s, 0, s.size()), 0.5f, 0.01f);
}

TEST(Synth, SlideEnvelopeAndStartShapeTheSound) {
  Voice v = tone(880, 1);
  v.frequencyEnd = 220;
  v.start = 0.5f;
  // At 10000 Hz the voice begins at sample 5000. The attack runs to 6000, the decay to 7000, the
  // sustain to 13000 and the release to 15000. The windows below are cut from these bounds.
  v.envelope = Envelope{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
  const std::vector<float> s = render(Sound{.sampleRate = 10000, .voices = {v}});
  // Half a second of delay plus one second of voice: the release lies inside the duration and adds
  // no length.
  ASSERT_EQ(s.size(), 15000u);
  EXPECT_EQ(peak(s, 0, 5000), 0.0f) << "silent before the voice starts";
  // These 100 samples are the first tenth of the attack, so a straight ramp to 0.5 has reached
  // only 0.05.
  EXPECT_LT(peak(s, 5000, 5100), 0.06f) << "the attack ramps up";
  EXPECT_NEAR(peak(s, 5900, 6000), 0.5f, 0.02f) << "the attack peaks at the volume";
  // Sustain is a fraction of the volume: 0.5 x 0.5 = 0.25.
  EXPECT_NEAR(peak(s, 7000, 8000), 0.25f, 0.02f) << "then holds the sustain level";
  EXPECT_LT(peak(s, 14950, 15000), 0.01f) << "and releases to silence";
  // Equal windows of 0.1 s, near 880 Hz at the start and near 220 Hz at the end. That is a ratio
  // of almost four, so asking for two leaves room for the shape of the slide.
  EXPECT_GT(zeroCrossings(s, 5000, 6000), 2 * zeroCrossings(s, 14000, 15000)) << "the pitch slides down";
}

TEST(Synth, NoiseIsRepeatableAndFilterable) {
  Voice noise = tone(0, 0.5f);
  noise.wave = Wave::Noise;
  noise.seed = 7;
  const Sound a{.voices = {noise}};
  // Two separate renders must give equal bytes, so the noise may depend on the seed but not on
  // state left over from an earlier render.
  EXPECT_EQ(renderWav(a), renderWav(a));
  Sound b = a;
  b.voices[0].seed = 8;
  EXPECT_NE(renderWav(a), renderWav(b));
  Sound muffled = a;
  muffled.voices[0].lowpass = 300;
  const std::vector<float> raw = render(a), soft = render(muffled);
  // A low-pass filter removes the fast sign changes of raw noise, so crossings measure its effect
  // without looking at a spectrum.
  EXPECT_LT(zeroCrossings(soft, 0, soft.size()) * 5, zeroCrossings(raw, 0, raw.size()));
}

TEST(Synth, MixIsClipped) {
  Voice loud = tone(100, 0.2f);
  loud.volume = 1;
  // Two voices at full volume add up to 2, and the gain of 3 makes that 6, far over the limit. The
  // peak must then be exactly 1.
  const std::vector<float> s = render(Sound{.gain = 3, .voices = {loud, loud}});
  EXPECT_EQ(peak(s, 0, s.size()), 1.0f);
}

TEST(Synth, ReadsSoundsFromJson) {
  const auto json = nlohmann::json::parse(R"({
    "sampleRate": 22050, "gain": 0.9,
    "voices": [{"wave": "noise", "duration": 0.3, "volume": 0.6, "lowpass": 900, "seed": 3,
                "attack": 0.01, "decay": 0.05, "sustain": 0.4, "release": 0.1},
               {"wave": "square", "start": 0.1, "duration": 0.2, "frequency": 110, "frequencyEnd": 55}]})");
  const std::optional<Sound> sound = soundFromJson(json, "Sounds/test/boom");
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->sampleRate, 22050);
  ASSERT_EQ(sound->voices.size(), 2u);
  EXPECT_EQ(sound->voices[0].wave, Wave::Noise);
  EXPECT_EQ(sound->voices[0].seed, 3u);
  EXPECT_FLOAT_EQ(sound->voices[0].envelope.sustain, 0.4f);
  EXPECT_EQ(sound->voices[1].wave, Wave::Square);
  EXPECT_FLOAT_EQ(sound->voices[1].frequencyEnd, 55);
  EXPECT_FLOAT_EQ(sound->voices[1].volume, Voice{}.volume) << "missing fields keep their defaults";
  // The sound lasts until its latest voice ends: both 0 + 0.3 and 0.1 + 0.2 give 0.3 s, or 6615
  // samples.
  EXPECT_EQ(render(*sound).size(), static_cast<std::size_t>(0.3 * 22050));
}

struct BadJson {
  const char* why;
  const char* json;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadJson's namespace.
// Failures then show the label and not the struct's raw bytes.
void PrintTo(const BadJson& c, std::ostream* os) { *os << c.why; }

class BadSoundJson : public ::testing::TestWithParam<BadJson> {};

TEST_P(BadSoundJson, IsRefusedWithALogLine) {
  const int problems = log::problemCount();
  // parse would throw on broken syntax, so each table entry must be well-formed JSON that is wrong
  // only as a sound.
  EXPECT_FALSE(soundFromJson(nlohmann::json::parse(GetParam().json), "Sounds/test/bad"));
  // Exactly one new problem: a refusal must be neither silent nor reported twice.
  EXPECT_EQ(log::problemCount(), problems + 1);
}

// Each entry should hold a single mistake, as the test expects one log line. The "too long" case
// has two acceptable-looking numbers whose sum, 70 s, is what gets refused.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSoundJson,
    ::testing::Values(BadJson{"not an object", "[1, 2]"}, BadJson{"no voices", R"({"gain": 1})"},
                      BadJson{"voices not a list", R"({"voices": {}})"},
                      BadJson{"voice not an object", R"({"voices": [3]})"},
                      BadJson{"unknown wave", R"({"voices": [{"wave": "organ"}]})"},
                      BadJson{"wave not text", R"({"voices": [{"wave": 2}]})"},
                      BadJson{"number as text", R"({"voices": [{"duration": "long"}]})"},
                      BadJson{"negative duration", R"({"voices": [{"duration": -1}]})"},
                      BadJson{"too long", R"({"voices": [{"start": 50, "duration": 20}]})"},
                      BadJson{"bad seed", R"({"voices": [{"seed": -4}]})"},
                      BadJson{"bad rate", R"({"sampleRate": 100, "voices": []})"}));

}  // namespace
}  // namespace engine::synth
