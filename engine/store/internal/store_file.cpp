/*
 * Turns a set of typed values into an encrypted save store and back. seal() writes a plain header,
 * encodes the values and appends their AES-256-GCM ciphertext and tag, using a key derived from
 * the password, salt and iteration count. open() checks the header, derives the same key and
 * decodes the values only after the tag has matched. The header is authenticated as additional
 * data, so a change to its fields makes opening fail. Derived keys are cached for the life of the
 * process behind a mutex.
 */
#include "engine/store/internal/store_file.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <tuple>

#include "engine/core/utf8.h"

namespace engine::store_file {
namespace {

constexpr std::uint8_t kMagic[4] = {'H', 'L', 'S', 'V'};

void putU16(Bytes& out, std::uint16_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}

void putU32(Bytes& out, std::uint32_t v) {
  // Lowest byte first, whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(v >> shift));
}

void putBytes(Bytes& out, std::span<const std::uint8_t> bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

void putText(Bytes& out, std::string_view text) {
  // The length goes first and there is no terminator, so texts may contain zero bytes. "ab"
  // becomes 02 00 00 00 61 62.
  putU32(out, std::uint32_t(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

// Reads little-endian fields front to back; any read past the end fails the
// whole reader, so the decoder checks once at the end of each step.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint32_t u32() {
    if (!need(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(bytes_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return v;
  }
  std::uint8_t u8() { return need(1) ? bytes_[pos_++] : 0; }
  std::string text() {
    std::uint32_t size = u32();
    // The length comes from the data, so it is checked against what remains before a string of
    // that size is allocated.
    if (!need(size)) return {};
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), size);
    pos_ += size;
    return s;
  }
  std::size_t remaining() const { return bytes_.size() - pos_; }
  bool failed() const { return failed_; }

 private:
  bool need(std::size_t n) {
    // Comparing with the remaining size avoids the overflow that adding n to pos_ could cause.
    // Once set, the failure stays, and later reads return zero or empty text.
    if (failed_ || remaining() < n) failed_ = true;
    return !failed_;
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

}  // namespace

// Writes a count, then type byte, key and value for each entry. A single integer under the key
// "hp" takes 4 + 1 + (4 + 2) + 4 = 15 bytes. decodeValues must read in the same order.
Bytes encodeValues(const Values& values) {
  Bytes out;
  putU32(out, std::uint32_t(values.size()));
  for (const auto& [key, value] : values) {
    out.push_back(std::uint8_t(saveTypeOf(value)));
    putText(out, key);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      putU32(out, std::uint32_t(*i));
    } else if (const auto* f = std::get_if<float>(&value)) {
      std::uint32_t bits;
      // Copies the bit pattern, so the float comes back exactly, without rounding through text.
      std::memcpy(&bits, f, sizeof bits);
      putU32(out, bits);
    } else {
      putText(out, std::get<std::string>(value));
    }
  }
  return out;
}

namespace {

// Keys and texts are UTF-8; malformed bytes (another tool's writing, a
// foreign store under our password) read as U+FFFD and are counted.
std::string repairedText(std::string text, int& repaired) {
  if (utf8::isValid(text)) return text;
  ++repaired;
  return utf8::sanitized(text);
}

}  // namespace

// On false, values may hold the entries read so far, so the caller has to discard them.
bool decodeValues(std::span<const std::uint8_t> plain, Values& values, int& repaired) {
  Reader in(plain);
  std::uint32_t count = in.u32();
  // Testing the reader as well as the count ends the loop early when a count promises more entries
  // than the data holds.
  for (std::uint32_t i = 0; i < count && !in.failed(); ++i) {
    auto type = SaveType(in.u8());
    std::string raw = in.text();
    std::string key = repairedText(raw, repaired);
    // Two different raw keys, such as "a" with byte FF and "a" with byte FE, can both be repaired
    // to "a" with U+FFFD. This flag tells such a collision from a plain repeat.
    const bool keyRepaired = key != raw;
    SaveValue value;
    switch (type) {
      case SaveType::Int: value = std::int32_t(in.u32()); break;
      case SaveType::Float: {
        std::uint32_t bits = in.u32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        value = f;
        break;
      }
      case SaveType::Text: value = repairedText(in.text(), repaired); break;
      // The size of an unknown type's value is not known, so the entry cannot be skipped and
      // decoding stops.
      default: return false;
    }
    if (in.failed()) return false;
    // Two keys may meet once repaired; the first stays. Any other repeat
    // is not something the store writes.
    if (!values.emplace(std::move(key), std::move(value)).second && !keyRepaired) return false;
  }
  // Bytes left over after the last entry also make the contents malformed.
  return !in.failed() && in.remaining() == 0;
}

namespace {

Bytes encodeHeader(std::uint32_t iterations, std::span<const std::uint8_t> salt,
                   std::span<const std::uint8_t> nonce) {
  Bytes out;
  out.reserve(kHeaderSize);
  // open() reads these fields at fixed offsets: version at 4, the two algorithm bytes at 6 and 7,
  // iterations at 8, salt at 12 and the nonce after it. Change both together.
  putBytes(out, kMagic);
  putU16(out, kVersion);
  out.push_back(kKdfPbkdf2Sha256);
  out.push_back(kCipherAes256Gcm);
  putU32(out, iterations);
  putBytes(out, salt);
  putBytes(out, nonce);
  return out;
}

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// Starts an AES-256-GCM operation and feeds the additional authenticated data.
CipherCtx startGcm(bool encrypt, const Key& key, std::span<const std::uint8_t> nonce,
                   std::span<const std::uint8_t> aad) {
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  auto init = encrypt ? EVP_EncryptInit_ex : EVP_DecryptInit_ex;
  auto update = encrypt ? EVP_EncryptUpdate : EVP_DecryptUpdate;
  int len = 0;
  // The order matters: choose the cipher, set the nonce length, and only then pass key and nonce.
  // An update without an output buffer feeds the additional data, which has to come before the
  // text.
  if (!ctx || init(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(nonce.size()), nullptr) != 1 ||
      init(ctx.get(), nullptr, nullptr, key.data(), nonce.data()) != 1 ||
      update(ctx.get(), nullptr, &len, aad.data(), int(aad.size())) != 1) {
    return nullptr;
  }
  return ctx;
}

// Appends the ciphertext of `plain` and its tag to `out`.
bool encryptGcm(const Key& key, std::span<const std::uint8_t> nonce,
                std::span<const std::uint8_t> aad, std::span<const std::uint8_t> plain,
                Bytes& out) {
  CipherCtx ctx = startGcm(true, key, nonce, aad);
  if (!ctx) return false;
  std::size_t start = out.size();
  // GCM ciphertext is as long as its plaintext, so one resize makes room for it and the tag. The
  // pointers are taken afterwards, since resizing may move the buffer.
  out.resize(start + plain.size() + kTagSize);
  std::uint8_t* tag = out.data() + start + plain.size();
  int len = 0;
  return EVP_EncryptUpdate(ctx.get(), out.data() + start, &len, plain.data(),
                           int(plain.size())) == 1 &&
         EVP_EncryptFinal_ex(ctx.get(), tag, &len) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(kTagSize), tag) == 1;
}

// Decrypts ciphertext-and-tag `sealed` into `plain`; false unless the tag
// authenticates both the ciphertext and `aad`.
bool decryptGcm(const Key& key, std::span<const std::uint8_t> nonce,
                std::span<const std::uint8_t> aad, std::span<const std::uint8_t> sealed,
                Bytes& plain) {
  CipherCtx ctx = startGcm(false, key, nonce, aad);
  if (!ctx) return false;
  // Needs at least kTagSize bytes in sealed; open() checks the file size before calling.
  auto body = sealed.first(sealed.size() - kTagSize);
  std::array<std::uint8_t, kTagSize> tag{};
  std::memcpy(tag.data(), sealed.data() + body.size(), kTagSize);
  plain.resize(body.size());
  int len = 0;
  // The decrypted bytes are unverified until the final call accepts the tag, so plain must not be
  // used when this returns false.
  return EVP_DecryptUpdate(ctx.get(), plain.data(), &len, body.data(), int(body.size())) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTagSize), tag.data()) == 1 &&
         EVP_DecryptFinal_ex(ctx.get(), tag.data(), &len) == 1;
}

std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return Reader(bytes.subspan(at, 4)).u32();
}

}  // namespace

const Key& derivedKey(std::string_view password, std::span<const std::uint8_t> salt,
                      std::uint32_t iterations) {
  using CacheKey = std::tuple<std::string, Bytes, std::uint32_t>;
  static std::mutex mutex;
  static std::map<CacheKey, Key> cache;
  // Held during the derivation too, so a second caller asking for the same key waits and finds it
  // cached instead of repeating the slow work.
  std::lock_guard lock(mutex);
  CacheKey id{std::string(password), Bytes(salt.begin(), salt.end()), iterations};
  auto it = cache.find(id);
  if (it == cache.end()) {
    Key key{};
    // PBKDF2 fails only on allocation failure; the zero key then simply
    // fails authentication, which reads as an unreadable store.
    PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt.data(), int(salt.size()),
                      int(iterations), EVP_sha256(), int(key.size()), key.data());
    it = cache.emplace(std::move(id), key).first;
  }
  // The reference outlives the lock: std::map does not move its entries on insertion, and nothing
  // here erases them.
  return it->second;
}

bool randomBytes(std::span<std::uint8_t> out) {
  return RAND_bytes(out.data(), int(out.size())) == 1;
}

Bytes seal(const Values& values, std::string_view password, std::span<const std::uint8_t> salt,
           std::uint32_t iterations) {
  // Each call draws a new nonce, because the key repeats for the same password, salt and
  // iterations, and GCM must not see one nonce twice under one key.
  std::array<std::uint8_t, kNonceSize> nonce{};
  if (!randomBytes(nonce)) return {};
  // The salt must be kSaltSize bytes long, since open() cuts it out at a fixed length.
  Bytes file = encodeHeader(iterations, salt, nonce);
  Bytes plain = encodeValues(values);
  const Key& key = derivedKey(password, salt, iterations);
  // A copy is needed because encryptGcm resizes file, which could leave a span into it dangling.
  Bytes aad = file;
  if (!encryptGcm(key, nonce, aad, plain, file)) return {};
  return file;
}

Opened open(std::span<const std::uint8_t> file, std::string_view password) {
  Opened result;
  // With this minimum, the fixed offsets below and the tag split in decryptGcm stay inside the
  // file.
  if (file.size() < kHeaderSize + kTagSize) {
    result.problem = "too short to be a save store";
    return result;
  }
  if (std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
    result.problem = "not a save store";
    return result;
  }
  std::uint16_t version = std::uint16_t(file[4] | (file[5] << 8));
  if (version != kVersion || file[6] != kKdfPbkdf2Sha256 || file[7] != kCipherAes256Gcm) {
    result.problem = "unknown store version or cipher";
    return result;
  }
  std::uint32_t iterations = readU32(file, 8);
  // The count is read before anything has been authenticated, so it is bounded before it decides
  // how long the derivation runs.
  if (iterations < kMinIterations || iterations > kMaxIterations) {
    result.problem = "key derivation rounds out of range";
    return result;
  }
  auto header = file.first(kHeaderSize);
  auto salt = header.subspan(12, kSaltSize);
  auto nonce = header.subspan(12 + kSaltSize, kNonceSize);
  Bytes plain;
  if (!decryptGcm(derivedKey(password, salt, iterations), nonce, header,
                  file.subspan(kHeaderSize), plain)) {
    result.problem = "authentication failed (damaged, or written under another password)";
    return result;
  }
  if (!decodeValues(plain, result.values, result.repairedTexts)) {
    // Drops the entries decoded before the fault, so a failed open does not hand out a partial
    // set.
    result.values.clear();
    result.problem = "malformed contents";
    return result;
  }
  result.ok = true;
  // With the salt and count returned, a later seal under the same password can reuse them and find
  // its key in the cache.
  result.salt.assign(salt.begin(), salt.end());
  result.iterations = iterations;
  return result;
}

}  // namespace engine::store_file
