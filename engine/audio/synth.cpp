/*
 * Turns a sound description into mono samples and WAV bytes. soundFromJson validates the data,
 * render sizes one buffer to the latest voice end and adds each voice into it, and encodeWav packs
 * the clipped mix behind a 44-byte header. Phase, filter and noise state live inside one
 * renderVoice call, so voices meet only in the sum.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"

namespace engine::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Level at t seconds into the voice: rise to 1, fall to sustain, hold, then fade from sustain to 0
// at duration.
float envelopeAt(const Envelope& e, float t, float duration) {
  float a = std::max(e.attack, 0.0f), d = std::max(e.decay, 0.0f), r = std::max(e.release, 0.0f);
  const float total = a + d + r;
  if (total > duration && total > 0) {
    // Attack 0.1, decay 0.1 and release 0.2 in a 0.2 s voice give k = 0.5, so the stages become
    // 0.05, 0.05 and 0.1 with no hold.
    const float k = duration / total;
    a *= k, d *= k, r *= k;
  }
  const float s = std::clamp(e.sustain, 0.0f, 1.0f);
  // A stage of length 0 fails its own test, so its division by zero is never reached.
  if (t < a) return t / a;
  if (t < a + d) return 1.0f - (1.0f - s) * (t - a) / d;
  if (t < duration - r) return s;
  return r > 0 ? s * std::max(0.0f, duration - t) / r : 0.0f;
}

// render sizes the buffer with this and sampleCount, and renderVoice writes by the same two;
// rounding differently in one place would let writes run past the end.
std::size_t firstSample(const Voice& v, int rate) {
  return static_cast<std::size_t>(std::max(0.0, std::round(double(v.start) * rate)));
}

std::size_t sampleCount(const Voice& v, int rate) {
  return static_cast<std::size_t>(std::max(0.0, std::round(double(v.duration) * rate)));
}

// Adds one voice to the mix. The buffer must already hold first + count samples, since nothing
// here grows it.
void renderVoice(const Voice& v, int rate, std::vector<float>& out) {
  const std::size_t first = firstSample(v, rate);
  const std::size_t count = sampleCount(v, rate);
  if (count == 0) return;
  const double f0 = std::max(0.0f, v.frequency);
  const double f1 = v.frequencyEnd > 0 ? v.frequencyEnd : f0;
  // Share of the gap to the new sample that the filter closes per step: 1000 Hz at a rate of 44100
  // gives about 0.133. A share of 1 passes the sample through unchanged.
  const double lowpass = v.lowpass > 0 ? 1.0 - std::exp(-kTwoPi * v.lowpass / rate) : 1.0;
  // Xorshift never leaves 0, so seed 0 plays the same noise as seed 1.
  std::uint32_t noise = v.seed ? v.seed : 1;
  double phase = 0;  // cycles, 0..1
  double filtered = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = double(i) / rate;
    const double progress = double(i) / double(count);
    double sample = 0;
    switch (v.wave) {
      case Wave::Sine: sample = std::sin(kTwoPi * phase); break;
      case Wave::Square: sample = phase < 0.5 ? 1.0 : -1.0; break;
      // Rises from -1 at phase 0 to 1 at phase 0.5, then falls back.
      case Wave::Triangle: sample = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; break;
      case Wave::Saw: sample = 2.0 * phase - 1.0; break;
      case Wave::Noise:
        // xorshift32: the same seed gives the same burst everywhere.
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        // The generator yields 1 to 4294967295, which this maps onto about -1 to 1.
        sample = double(noise) / 2147483647.5 - 1.0;
        break;
    }
    // Exponential slide: equal musical steps per second.
    const double f = (f0 > 0 && f1 > 0) ? f0 * std::pow(f1 / f0, progress) : f0;
    // Phase is accumulated rather than computed from t, so a changing f bends the pitch without a
    // jump in the wave. A slide from 220 to 880 is at 440 halfway.
    phase += f / rate;
    // The wave shapes above need a phase within one cycle; floor also handles an f above the
    // sample rate.
    phase -= std::floor(phase);
    filtered += lowpass * (sample - filtered);
    const float level = envelopeAt(v.envelope, static_cast<float>(t), v.duration) * std::clamp(v.volume, 0.0f, 1.0f);
    out[first + i] += static_cast<float>(filtered) * level;
  }
}

// Low byte first, as WAV requires, whatever the byte order of the machine.
void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xff));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  put16(b, static_cast<std::uint16_t>(v & 0xffff));
  put16(b, static_cast<std::uint16_t>(v >> 16));
}

void putTag(std::vector<std::uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// An absent key counts as success and leaves the default in out; only a present value of another
// type fails.
bool readNumber(const nlohmann::json& obj, const char* key, float& out, std::string_view where) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_number()) {
    log::warn(where, std::string("sound field \"") + key + "\" is not a number");
    return false;
  }
  out = it->get<float>();
  return true;
}

}  // namespace

std::vector<float> render(const Sound& sound) {
  const int rate = std::max(sound.sampleRate, 1);
  std::size_t length = 0;
  for (const Voice& v : sound.voices) length = std::max(length, firstSample(v, rate) + sampleCount(v, rate));
  std::vector<float> out(length, 0.0f);
  for (const Voice& v : sound.voices) renderVoice(v, rate, out);
  // Clipping waits until all voices are summed: two peaks of 0.8 make 1.6, which a gain of 0.5
  // brings back to 0.8 unclipped.
  for (float& s : out) s = std::clamp(s * sound.gain, -1.0f, 1.0f);
  return out;
}

std::vector<std::uint8_t> encodeWav(std::span<const float> samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(std::max(sampleRate, 1));
  std::vector<std::uint8_t> b;
  b.reserve(44 + dataBytes);
  putTag(b, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the data.
  put32(b, 36 + dataBytes);
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  put32(b, 16);
  put16(b, 1);         // PCM
  put16(b, 1);         // mono
  put32(b, rate);
  put32(b, rate * 2);  // bytes per second
  put16(b, 2);         // bytes per frame
  put16(b, 16);        // bits per sample
  putTag(b, "data");
  put32(b, dataBytes);
  for (float s : samples) {
    // Scaling by 32767 keeps both ends in 16 bits: 1 becomes 32767 and -1 becomes -32767.
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    put16(b, static_cast<std::uint16_t>(v));
  }
  return b;
}

// render and encodeWav both raise a rate below 1 to 1, so the header matches the rendered samples.
std::vector<std::uint8_t> renderWav(const Sound& sound) {
  const std::vector<float> samples = render(sound);
  return encodeWav(samples, sound.sampleRate);
}

// All or nothing: the first bad field rejects the whole sound, so no partly read description is
// returned.
std::optional<Sound> soundFromJson(const nlohmann::json& json, std::string_view where) {
  if (!json.is_object()) {
    log::warn(where, "a sound is a JSON object");
    return std::nullopt;
  }
  Sound sound;
  // Goes through a float because readNumber fills floats; the accepted range is held exactly for
  // whole rates, and a fraction is cut off below.
  float rate = static_cast<float>(sound.sampleRate);
  if (!readNumber(json, "sampleRate", rate, where) || !readNumber(json, "gain", sound.gain, where))
    return std::nullopt;
  if (rate < 8000 || rate > 192000) {
    log::warn(where, "sampleRate must be between 8000 and 192000");
    return std::nullopt;
  }
  sound.sampleRate = static_cast<int>(rate);
  auto voices = json.find("voices");
  if (voices == json.end() || !voices->is_array()) {
    log::warn(where, "a sound needs a \"voices\" array");
    return std::nullopt;
  }
  static constexpr std::pair<std::string_view, Wave> kWaves[] = {
      {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle},
      {"saw", Wave::Saw},   {"noise", Wave::Noise}};
  for (const auto& item : *voices) {
    if (!item.is_object()) {
      log::warn(where, "each voice is a JSON object");
      return std::nullopt;
    }
    Voice v;
    if (auto w = item.find("wave"); w != item.end()) {
      const auto* name = w->get_ptr<const std::string*>();
      // get_ptr gives null when the value is not a string, so a wave of 5 matches nothing and is
      // reported as unknown.
      auto found = std::find_if(std::begin(kWaves), std::end(kWaves),
                                [&](const auto& p) { return name && p.first == *name; });
      if (found == std::end(kWaves)) {
        log::warn(where, "unknown wave " + w->dump() + " (sine, square, triangle, saw, noise)");
        return std::nullopt;
      }
      v.wave = found->second;
    }
    if (!readNumber(item, "start", v.start, where) || !readNumber(item, "duration", v.duration, where) ||
        !readNumber(item, "frequency", v.frequency, where) ||
        !readNumber(item, "frequencyEnd", v.frequencyEnd, where) || !readNumber(item, "volume", v.volume, where) ||
        !readNumber(item, "attack", v.envelope.attack, where) || !readNumber(item, "decay", v.envelope.decay, where) ||
        !readNumber(item, "sustain", v.envelope.sustain, where) ||
        !readNumber(item, "release", v.envelope.release, where) || !readNumber(item, "lowpass", v.lowpass, where))
      return std::nullopt;
    // Read apart from the other fields because a float holds only 24 significant bits and would
    // alter large seeds. Negative or fractional numbers are refused.
    if (auto seed = item.find("seed"); seed != item.end()) {
      if (!seed->is_number_unsigned() || seed->get<std::uint64_t>() > 0xffffffffu) {
        log::warn(where, "a voice's seed is a whole number from 0 to 4294967295");
        return std::nullopt;
      }
      v.seed = seed->get<std::uint32_t>();
    }
    // Bounded so that a typo cannot ask for hours of samples.
    if (v.start < 0 || v.duration < 0 || v.start + v.duration > 60) {
      log::warn(where, "a voice lies between 0 and 60 seconds");
      return std::nullopt;
    }
    sound.voices.push_back(v);
  }
  return sound;
}

}  // namespace engine::synth
