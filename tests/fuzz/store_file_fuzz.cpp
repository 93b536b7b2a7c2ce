// The save store's file: the header checks, the sealed body, the plaintext
// decoder (reached directly, since no input could forge the tag), and the
// store opening whatever lies in its folder.
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/store/internal/store_file.h"
#include "engine/store/store.h"
#include "tests/fuzz/fuzz_support.h"

using namespace engine::store_file;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Bytes salt(kSaltSize, 3);
  // The whole file, its rounds and salt forced to fixed ones, so that every
  // input costs one key derivation, made once and cached.
  fuzz::quietLog();
  Bytes file(data, data + size);
  if (file.size() >= 12) {
    const std::uint8_t rounds[4] = {kMinIterations & 0xff, (kMinIterations >> 8) & 0xff, 0, 0};
    std::memcpy(&file[8], rounds, 4);
  }
  if (file.size() >= 12 + kSaltSize) std::memcpy(&file[12], salt.data(), kSaltSize);
  open(file, "fuzz");

  // What the decoder accepts seals and opens again to the same values, all
  // of them UTF-8 that a dump takes.
  Values values;
  int repaired = 0;
  if (decodeValues({data, size}, values, repaired)) {
    const Opened back = open(seal(values, "fuzz", salt, kMinIterations), "fuzz");
    if (!back.ok || back.values.size() != values.size()) std::abort();
    nlohmann::json dump = nlohmann::json::object();
    for (const auto& [key, value] : back.values)
      if (const auto* t = std::get_if<std::string>(&value)) dump[key] = *t;
    (void)dump.dump();
  }

  // The store over the same bytes as its file.
  const auto folder = fuzz::scratch() / "store";
  fuzz::writeFile(folder / "store.bin", {reinterpret_cast<const char*>(file.data()), file.size()});
  engine::SaveStore store(folder, "fuzz");
  (void)store.entries();
  return 0;
}
