#pragma once
// Clip bytes without a device: which format they are, how long they play
// (the null backend ends sounds by it), and pitched copies of mixer data.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::audio::internal {

enum class ClipFormat { Unknown, Wav, Ogg };

ClipFormat sniffFormat(std::span<const std::uint8_t> bytes);

/// Seconds of audio in a WAV or OGG file; none (and `error`) when it does not decode.
std::optional<double> decodeDuration(std::span<const std::uint8_t> bytes, ClipFormat format, std::string& error);

/// Interleaved signed 16-bit frames played `pitch` times faster (linear interpolation).
std::vector<std::uint8_t> resampleS16(const std::uint8_t* data, std::size_t bytes, int channels, float pitch);

}  // namespace engine::audio::internal
