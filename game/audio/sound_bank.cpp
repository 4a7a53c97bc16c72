/*
 * Scans a folder of Ogg Vorbis files into a map of clips and answers lookups by name from it. Each
 * lookup first calls ensure_loaded, which does its work once until set_folder resets it. Clip
 * lengths come from ogg_seconds, which divides the sample count on the last usable page by the
 * rate in the first page's header. Names without a file go to stand_in, which keeps its silent
 * clips in a separate map, so has and names report real files only.
 */
#include "game/audio/sound_bank.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/log/log.h"

namespace ih {

namespace {

// Our clips are small; a "sound file" far bigger than this is not one of ours.
constexpr std::uintmax_t k_max_file_bytes = 64u * 1024u * 1024u;
// The fixed part of an Ogg page header; a segment table of variable length follows it.
constexpr size_t k_page_header_bytes = 27;

// Little-endian: the bytes 44 AC 00 00 (hex) give 0xAC44 = 44100. Each byte is widened before its
// shift, since a high byte shifted by 24 would overflow a signed int.
uint32_t read_u32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

int64_t read_i64(const unsigned char* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return static_cast<int64_t>(v);
}

// The length test comes first, so the later reads of a page's fixed header stay inside the buffer.
bool is_page_start(const std::vector<unsigned char>& bytes, size_t at) {
  return at + k_page_header_bytes <= bytes.size() && std::memcmp(&bytes[at], "OggS", 4) == 0 &&
         bytes[at + 4] == 0;
}

/// Sample rate from the Vorbis identification header on the first page, or 0.
uint32_t vorbis_rate(const std::vector<unsigned char>& bytes) {
  if (!is_page_start(bytes, 0)) return 0;
  // Byte 26 counts the entries of the segment table, one byte each, so with one entry the packet
  // starts at 27 + 1 = 28.
  const size_t segments = bytes[26];
  const size_t packet = k_page_header_bytes + segments;
  // Packet type 1, "vorbis", version (4), channels (1), rate (4).
  if (packet + 16 > bytes.size()) return 0;
  if (bytes[packet] != 1 || std::memcmp(&bytes[packet + 1], "vorbis", 6) != 0) return 0;
  // The rate sits after type (1), name (6), version (4) and channels (1), which is offset 12.
  return read_u32(&bytes[packet + 12]);
}

/// Granule position (samples so far) of the last page that ends a packet, or -1.
int64_t last_granule(const std::vector<unsigned char>& bytes) {
  if (bytes.size() < k_page_header_bytes) return -1;
  // The test lowers at before the body runs, so a file of 100 bytes is searched from 73 down to 0
  // without the unsigned index wrapping.
  for (size_t at = bytes.size() - k_page_header_bytes + 1; at-- > 0;) {
    if (!is_page_start(bytes, at)) continue;
    const int64_t granule = read_i64(&bytes[at + 6]);
    // A page on which no packet ends carries -1, so the search goes on to an earlier page.
    if (granule >= 0) return granule;
  }
  return -1;
}

}  // namespace

SoundBank::SoundBank(Engine&) {}

SoundBank& SoundBank::of(Engine& engine) {
  return engine.service<SoundBank>();
}

void SoundBank::set_folder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  loaded_ = false;
  clips_.clear();
  stand_ins_.clear();
  missing_.clear();
}

std::optional<double> SoundBank::ogg_seconds(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // The size is checked before reading because the whole file is loaded into memory.
  if (ec || size > k_max_file_bytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  const uint32_t rate = vorbis_rate(bytes);
  if (rate == 0) return std::nullopt;
  // A stream without a single sample is as useless as an unreadable one.
  const int64_t samples = last_granule(bytes);
  if (samples <= 0) return std::nullopt;
  // 88200 samples at a rate of 44100 give 2.0 seconds.
  return static_cast<double>(samples) / rate;
}

void SoundBank::ensure_loaded() {
  if (loaded_) return;
  // Set before the scan, so an unreadable folder is tried and logged once, not on every lookup.
  loaded_ = true;
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator it(folder_, ec);
  if (ec) {
    Log::warning("sound bank: cannot read the sound folder " + folder_.string() + " (" +
                 ec.message() + "); every sound stays silent");
    return;
  }
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::path& path = it->path();
    // The comparison is case-sensitive: a file ending in ".OGG" is skipped.
    if (path.extension() != k_extension || !it->is_regular_file(ec)) continue;
    const std::string name = path.stem().string();
    double seconds = k_unreadable_seconds;
    if (const auto length = ogg_seconds(path)) {
      seconds = *length;
    } else {
      Log::warning("sound bank: " + path.string() + " is not a readable Ogg Vorbis file; its " +
                   "length is taken as " + std::to_string(k_unreadable_seconds) + " s");
    }
    clips_[name] = AudioClip::from_file(name, path.string(), seconds);
  }
}

AudioClipRef SoundBank::stand_in(std::string_view name) {
  // Returning the kept clip here is what limits the warning and the missing_ entry to one per
  // name.
  if (auto it = stand_ins_.find(name); it != stand_ins_.end()) return it->second;
  Log::warning("sound bank: no sound \"" + std::string(name) + "\" in " + folder_.string() +
               "; a silent clip of " + std::to_string(k_missing_seconds) + " s stands in");
  missing_.emplace_back(name);
  AudioClipRef silent = AudioClip::create(std::string(name), k_missing_seconds);
  stand_ins_.emplace(std::string(name), silent);
  return silent;
}

AudioClipRef SoundBank::clip(std::string_view name) {
  ensure_loaded();
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  return stand_in(name);
}

std::vector<AudioClipRef> SoundBank::pool(std::string_view stem) {
  ensure_loaded();
  std::vector<AudioClipRef> found;
  for (int n = 1;; ++n) {
    const std::string numbered = std::string(stem) + "_" + std::to_string(n);
    auto it = clips_.find(numbered);
    // Numbering stops at the first gap: with _1, _2 and _4 present the pool holds two clips.
    if (it == clips_.end()) break;
    found.push_back(it->second);
  }
  if (found.empty()) found.push_back(clip(stem));
  return found;
}

bool SoundBank::has(std::string_view name) {
  ensure_loaded();
  return clips_.find(name) != clips_.end();
}

std::vector<std::string> SoundBank::names() {
  ensure_loaded();
  std::vector<std::string> all;
  for (const auto& [name, clip] : clips_) all.push_back(name);
  return all;
}

}  // namespace ih
