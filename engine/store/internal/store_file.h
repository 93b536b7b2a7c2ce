#pragma once
// The bytes of a store file: header, PBKDF2 key derivation, AES-256-GCM
// sealing and the encoding of the typed values (layout in docs/save-store.md).
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/store.h"

namespace engine::store_file {

inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::uint8_t kKdfPbkdf2Sha256 = 1;
inline constexpr std::uint8_t kCipherAes256Gcm = 1;
/// PBKDF2 rounds for new stores: ~85 ms once per process on a desktop core.
inline constexpr std::uint32_t kDefaultIterations = 200000;
/// Rounds accepted from a file; beyond them a foreign file could stall start-up.
inline constexpr std::uint32_t kMinIterations = 1000;
inline constexpr std::uint32_t kMaxIterations = 10000000;
inline constexpr std::size_t kSaltSize = 16;
inline constexpr std::size_t kNonceSize = 12;
inline constexpr std::size_t kTagSize = 16;
inline constexpr std::size_t kHeaderSize = 40;
inline constexpr std::size_t kKeySize = 32;

using Bytes = std::vector<std::uint8_t>;
using Values = std::map<std::string, SaveValue, std::less<>>;
using Key = std::array<std::uint8_t, kKeySize>;

/// The key for (password, salt, iterations); PBKDF2 runs once per distinct
/// triple in the process and the result is kept.
const Key& derivedKey(std::string_view password, std::span<const std::uint8_t> salt,
                      std::uint32_t iterations);

/// Fills `out` from the system's secure random source; false if it failed.
bool randomBytes(std::span<std::uint8_t> out);

/// A whole store file for `values`, sealed under a fresh random nonce.
/// Empty when the random source or the cipher failed.
Bytes seal(const Values& values, std::string_view password, std::span<const std::uint8_t> salt,
           std::uint32_t iterations);

struct Opened {
  bool ok = false;
  const char* problem = "";  ///< why the file was refused, for the log
  Values values;
  Bytes salt;
  std::uint32_t iterations = 0;
  int repairedTexts = 0;  ///< keys and texts that were not valid UTF-8
};

/// Decodes the plaintext of a store (the value list); false when malformed.
/// Malformed UTF-8 in keys and texts is replaced and counted in `repaired`.
bool decodeValues(std::span<const std::uint8_t> plain, Values& values, int& repaired);

/// The plaintext of `values`, as sealed into a file.
Bytes encodeValues(const Values& values);

/// Checks, decrypts and decodes a whole store file.
Opened open(std::span<const std::uint8_t> file, std::string_view password);

}  // namespace engine::store_file
