/*
 * Turns a JSON book of sound descriptions into WAV bytes and template text, then writes them out
 * or compares them with the files on disk. readBook walks the sounds and splits a "{n}" path into
 * one sound per variant; renderEntry expands repeated voices, has the synthesiser parse and render
 * the result, and builds the template. One bad entry fails the whole book, and writeBook touches
 * no output until every sound has rendered.
 */
#include "tools/sounds/sound_book.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace engine::sounds {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr int kDefaultRate = 22050;
constexpr std::string_view kVariantMark = "{n}";
// The AudioSource fields a sound's "template" may set.
constexpr const char* kTemplateFields[] = {"volume", "pitch", "loop", "spatial", "minDistance", "maxDistance"};
// The synthesiser skips keys it does not know; a typo would pass in silence.
constexpr const char* kSoundKeys[] = {"comment", "template", "variants", "voices", "gain", "sampleRate"};
constexpr const char* kVoiceKeys[] = {"wave",  "start",  "duration", "frequency", "frequencyEnd", "volume", "attack",
                                      "decay", "sustain", "release", "lowpass",   "seed",         "repeat"};
constexpr const char* kRepeatKeys[] = {"count", "every", "frequencyScale", "volumeScale"};

// N is deduced from the array passed in, so a key list can grow without a count to update. The
// check stops at the first unknown key.
template <std::size_t N>
bool knownKeys(const Json& obj, const char* const (&keys)[N], const std::string& where) {
  for (auto& [key, value] : obj.items()) {
    bool known = false;
    for (const char* k : keys) known = known || key == k;
    if (!known) {
      log::warn(where, "unknown key \"" + key + "\"");
      return false;
    }
  }
  return true;
}

// A key that is present but not a number gives the fallback too, without a warning.
double number(const Json& j, const char* key, double fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

// A voice with "repeat": {"count", "every", "frequencyScale", "volumeScale"}
// stands for `count` copies, each `every` seconds after the last, its pitch
// and volume scaled again at each step and its noise seed moved on by one.
bool expandRepeat(const Json& voice, Json& out, const std::string& where) {
  auto rep = voice.find("repeat");
  if (!voice.is_object() || !knownKeys(voice, kVoiceKeys, where)) return false;
  if (rep == voice.end()) {
    out.push_back(voice);
    return true;
  }
  if (!rep->is_object() || !(*rep)["count"].is_number_unsigned() || !(*rep)["every"].is_number()) {
    log::warn(where, "\"repeat\" needs a whole \"count\" and an \"every\" in seconds");
    return false;
  }
  if (!knownKeys(*rep, kRepeatKeys, where)) return false;
  const auto count = (*rep)["count"].get<unsigned>();
  if (count == 0 || count > 400) {
    log::warn(where, "\"repeat\" count is 1..400");
    return false;
  }
  const double every = (*rep)["every"].get<double>();
  const double fs = number(*rep, "frequencyScale", 1), vs = number(*rep, "volumeScale", 1);
  // Each copy is computed from the original voice, not from the copy before it, so rounding does
  // not build up. With frequency 400, frequencyScale 0.5, every 0.1 and count 3, the copies start
  // at 0, 0.1 and 0.2 seconds at 400, 200 and 100. Copy 0 has factors of 1 and keeps the voice's
  // own pitch and volume.
  for (unsigned i = 0; i < count; ++i) {
    Json v = voice;
    v.erase("repeat");
    v["start"] = number(voice, "start", 0) + every * i;
    // Pitch keys are written only when the voice has them; an absent one stays absent for the
    // synthesiser to deal with.
    if (voice.contains("frequency")) v["frequency"] = number(voice, "frequency", 440) * std::pow(fs, i);
    if (voice.contains("frequencyEnd")) v["frequencyEnd"] = number(voice, "frequencyEnd", 0) * std::pow(fs, i);
    v["volume"] = number(voice, "volume", 0.8) * std::pow(vs, i);
    v["seed"] = voice.value("seed", 1u) + i;
    out.push_back(std::move(v));
  }
  return true;
}

// One variant of a sound: its pitches and filters scaled, its noise reseeded.
Json variantOf(const Json& voices, double scale, unsigned index) {
  // Works on the voices before their repeats are expanded, so the variant's scale and the repeat's
  // scale multiply.
  Json out = voices;
  for (Json& v : out) {
    for (const char* key : {"frequency", "frequencyEnd", "lowpass"})
      if (v.contains(key) && v[key].is_number()) v[key] = v[key].get<double>() * scale;
    // Variant 0 keeps the book's seed. The wide step keeps variants of one voice apart: a repeat
    // moves the seed on by at most 399, so a voice with seed 1 uses 1 to 400 in variant 0 and
    // starts at 7920 in variant 1.
    v["seed"] = v.value("seed", 1u) + 7919u * index;
  }
  return out;
}

bool makeTemplate(const Json& spec, const std::string& path, std::string& text, const std::string& where) {
  if (!spec.is_object()) {
    log::warn(where, "\"template\" is an object of AudioSource fields");
    return false;
  }
  // The clip and playOnAwake are fixed here; neither is in kTemplateFields, so the key check stops
  // a book from overriding them.
  Json fields = Json::object();
  fields["clip"] = path;
  fields["playOnAwake"] = true;
  if (!knownKeys(spec, kTemplateFields, where)) return false;
  for (auto& [key, value] : spec.items()) fields[key] = value;
  Json components = Json::array({{{"type", "AudioSource"}, {"fields", fields}}});
  // A looping sound never ends; it lives as long as whoever placed it.
  if (!spec.value("loop", false)) components.push_back({{"type", "PlayAndDestroy"}});
  const std::string name = path.substr(path.rfind('/') + 1);
  // The indentation and the closing newline are part of the result, since the file is compared
  // byte for byte; changing them makes every committed template differ.
  text = Json{{"name", name}, {"components", components}}.dump(2) + "\n";
  return true;
}

bool renderEntry(const std::string& path, const Json& desc, int rate, std::vector<BookEntry>& out,
                 const std::string& where) {
  Json voices = Json::array();
  if (!knownKeys(desc, kSoundKeys, where)) return false;
  if (!desc.contains("voices") || !desc["voices"].is_array()) {
    log::warn(where, "a sound needs a \"voices\" array");
    return false;
  }
  for (const Json& v : desc["voices"])
    if (!expandRepeat(v, voices, where)) return false;
  // The copy handed to the synthesiser loses the keys that only the book uses. A sound's own
  // sampleRate wins over the book's rate.
  Json sound = desc;
  sound.erase("template");
  sound.erase("variants");
  sound.erase("comment");
  if (!sound.contains("sampleRate")) sound["sampleRate"] = rate;
  sound["voices"] = voices;
  const std::optional<synth::Sound> parsed = synth::soundFromJson(sound, where);
  if (!parsed) return false;
  BookEntry e;
  e.path = path;
  e.wav = synth::renderWav(*parsed);
  // Leaves out the 44 bytes ahead of the samples and counts two bytes per sample: 44144 bytes at a
  // rate of 22050 make 22050 samples, or 1 second.
  e.seconds = double(e.wav.size() - 44) / 2.0 / parsed->sampleRate;
  if (desc.contains("template") && !makeTemplate(desc["template"], path, e.templateText, where)) return false;
  // Added last, so a sound whose template is refused leaves no half-filled entry in the list.
  out.push_back(std::move(e));
  return true;
}

// A file that cannot be opened counts as different, so a missing one is written, or reported when
// checking. Binary mode keeps line endings from being translated.
bool sameBytes(const fs::path& file, std::string_view bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::string have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return have == bytes;
}

}  // namespace

std::optional<std::vector<BookEntry>> readBook(const Json& book, std::string_view where) {
  const std::string at(where);
  if (!book.is_object() || !book.contains("sounds") || !book["sounds"].is_object()) {
    log::warn(at, "the book is an object with a \"sounds\" object");
    return std::nullopt;
  }
  const int rate = static_cast<int>(number(book, "sampleRate", kDefaultRate));
  std::vector<BookEntry> out;
  // nlohmann's objects sort their keys, so the order is the paths' order.
  for (auto& [path, desc] : book["sounds"].items()) {
    const std::string here = at + ": " + path;
    if (!desc.is_object() || path.rfind("Sounds/", 0) != 0) {
      log::warn(here, "each sound is an object under a \"Sounds/...\" path");
      return std::nullopt;
    }
    const size_t mark = path.find(kVariantMark);
    if (mark == std::string::npos) {
      if (desc.contains("variants")) {
        log::warn(here, "\"variants\" needs a \"{n}\" in the path");
        return std::nullopt;
      }
      if (!renderEntry(path, desc, rate, out, here)) return std::nullopt;
      continue;
    }
    if (!desc.contains("variants") || !desc["variants"].is_array() || desc["variants"].empty()) {
      log::warn(here, "a \"{n}\" path needs a \"variants\" array of pitch scales");
      return std::nullopt;
    }
    const Json& scales = desc["variants"];
    for (unsigned n = 0; n < scales.size(); ++n) {
      if (!scales[n].is_number() || scales[n].get<double>() <= 0) {
        log::warn(here, "variant pitch scales are positive numbers");
        return std::nullopt;
      }
      std::string variantPath = path;
      // The variant's index, not its scale, goes into the name: "Sounds/step{n}" with scales [1,
      // 1.1] gives Sounds/step0 and Sounds/step1.
      variantPath.replace(mark, kVariantMark.size(), std::to_string(n));
      Json one = desc;
      if (one.contains("voices") && one["voices"].is_array())
        one["voices"] = variantOf(one["voices"], scales[n].get<double>(), n);
      if (!renderEntry(variantPath, one, rate, out, at + ": " + variantPath)) return std::nullopt;
    }
  }
  return out;
}

// A failed write ends the run at once and leaves the files written before it in place.
std::optional<int> writeBook(const std::string& bookFile, const std::string& root, bool check) {
  std::ifstream in(bookFile, std::ios::binary);
  if (!in) {
    log::error(bookFile, "cannot open the sound book");
    return std::nullopt;
  }
  // The false turns parse exceptions off; bad JSON comes back as a discarded value, tested next.
  const Json book = Json::parse(in, nullptr, false);
  if (book.is_discarded()) {
    log::error(bookFile, "the sound book is not JSON");
    return std::nullopt;
  }
  const auto entries = readBook(book, bookFile);
  if (!entries) return std::nullopt;
  int count = 0;
  for (const BookEntry& e : *entries) {
    // The views point into `entries`, which must outlive this array.
    const std::pair<std::string, std::string_view> files[] = {
        {e.path + ".wav", std::string_view(reinterpret_cast<const char*>(e.wav.data()), e.wav.size())},
        {e.path + ".tpl.json", e.templateText}};
    for (const auto& [name, bytes] : files) {
      if (bytes.empty()) continue;
      const fs::path file = fs::path(root) / name;
      // Files that already match are neither rewritten nor counted, so a second run on an
      // unchanged book returns 0.
      if (sameBytes(file, bytes)) continue;
      ++count;
      if (check) {
        log::warn(file.string(), "differs from the sound book");
        continue;
      }
      std::error_code ec;
      // The error code is not read: if the folder cannot be made, the file fails to open and the
      // stream test below reports it.
      fs::create_directories(file.parent_path(), ec);
      std::ofstream outFile(file, std::ios::binary | std::ios::trunc);
      outFile.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!outFile) {
        log::error(file.string(), "cannot write");
        return std::nullopt;
      }
    }
  }
  return count;
}

}  // namespace engine::sounds
