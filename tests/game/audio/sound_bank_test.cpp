#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/audio/sound_bank.h"

namespace ih::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Writes v lowest byte first, so 0x1234 in 4 bytes becomes 34 12 00 00. Past the eighth byte it
// writes zeros, because shifting a 64-bit value by 64 or more is undefined; the 12-byte bit rate
// field relies on this.
void put_le(Bytes& b, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(i < 8 ? v >> (8 * i) : 0));
}

/// One Ogg page holding one packet (the checksum is not checked by the reader).
Bytes ogg_page(int64_t granule, const Bytes& packet, unsigned char type) {
  Bytes b = {'O', 'g', 'g', 'S', 0, type};
  put_le(b, static_cast<uint64_t>(granule), 8);
  put_le(b, 0x1234, 4);  // stream serial
  put_le(b, 0, 4);       // page sequence
  put_le(b, 0, 4);       // checksum
  // One segment, whose length is the next byte. A packet must stay under 255 bytes, since an entry
  // of 255 means the packet goes on in another segment; the longest here is 40. The packet itself
  // starts at offset 28.
  b.push_back(1);
  b.push_back(static_cast<unsigned char>(packet.size()));
  b.insert(b.end(), packet.begin(), packet.end());
  return b;
}

/// A minimal Ogg Vorbis stream: identification header, a data page, the last page.
Bytes vorbis_file(uint32_t rate, int64_t samples) {
  Bytes id = {1, 'v', 'o', 'r', 'b', 'i', 's'};
  put_le(id, 0, 4);     // version
  id.push_back(1);      // channels
  put_le(id, rate, 4);
  put_le(id, 0, 12);    // bit rates
  id.push_back(0xb8);   // block sizes
  id.push_back(1);      // framing
  // Type 2 marks the first page of a stream, 4 the last, and 0 a page in between.
  Bytes file = ogg_page(0, id, 2);
  // The middle page carries half the final position, so a reader that stopped here would report
  // 1.0 s for 44100 samples at 22050 Hz instead of 2.0.
  const Bytes middle = ogg_page(samples / 2, Bytes(40, 0x55), 0);
  file.insert(file.end(), middle.begin(), middle.end());
  const Bytes last = ogg_page(samples, Bytes(20, 0x66), 4);
  file.insert(file.end(), last.begin(), last.end());
  return file;
}

class SoundBankTest : public ::testing::Test {
 protected:
  SoundBankTest() : engine(EngineOptions::quiet()) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::temp_directory_path() /
             ("ih_sounds_" + std::to_string(::getpid()) + "_" + info->name());
    // A run that ended early may have left a folder of this name behind, and process ids are
    // reused.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~SoundBankTest() override { fs::remove_all(folder); }

  void write(const std::string& name, const Bytes& bytes) const {
    // Truncating lets a loop reuse one file name for its cases. The stream closes on return, so
    // the file is complete before the bank reads it.
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void write(const std::string& name, const std::string& text) const {
    write(name, Bytes(text.begin(), text.end()));
  }
  SoundBank& bank() {
    SoundBank& b = SoundBank::of(engine);
    b.set_folder(folder);
    return b;
  }

  Engine engine;
  fs::path folder;
};

TEST_F(SoundBankTest, LengthComesFromTheSampleRateAndTheLastPage) {
  struct Case {
    uint32_t rate;
    int64_t samples;
    double seconds;
  };
  for (const Case c : {Case{22050, 44100, 2.0}, Case{44100, 11025, 0.25}, Case{8000, 1, 0.000125}}) {
    SCOPED_TRACE(c.rate);
    write("clip.ogg", vorbis_file(c.rate, c.samples));
    const auto seconds = SoundBank::ogg_seconds(folder / "clip.ogg");
    ASSERT_TRUE(seconds.has_value());
    EXPECT_DOUBLE_EQ(*seconds, c.seconds);
  }
}

TEST_F(SoundBankTest, FilesThatAreNotOggVorbisHaveNoLength) {
  Bytes not_vorbis = vorbis_file(22050, 100);
  // The packet's type byte is at offset 28, so 29 is the 'v'.
  not_vorbis[29] = 'O';  // "Oorbis": some other codec
  Bytes zero_rate = vorbis_file(0, 100);
  Bytes no_end = vorbis_file(22050, 100);
  no_end.resize(60);  // cut inside the first page's packet
  Bytes only_header = vorbis_file(22050, 100);
  // 27 header bytes, 1 segment length and the 30-byte packet: the cut falls exactly where the
  // second page would start, so the rate is there but no later page gives a length.
  only_header.resize(27 + 1 + 30);  // the identification page alone: no sound at all
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o'}},
      {"other codec", not_vorbis},
      {"zero rate", zero_rate},
      {"truncated header", no_end},
      {"header only", only_header},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write("bad.ogg", c.bytes);
    EXPECT_FALSE(SoundBank::ogg_seconds(folder / "bad.ogg").has_value());
  }
  EXPECT_FALSE(SoundBank::ogg_seconds(folder / "absent.ogg").has_value());
}

TEST_F(SoundBankTest, HandsOutOneClipPerFileWithItsLength) {
  write("boom.ogg", vorbis_file(22050, 33075));
  write("readme.txt", std::string("not a sound"));
  SoundBank& b = bank();
  const AudioClipRef boom = b.clip("boom");
  ASSERT_TRUE(boom);
  EXPECT_DOUBLE_EQ(boom->length(), 1.5);
  EXPECT_EQ(fs::path(boom->path()), folder / "boom.ogg");
  EXPECT_EQ(b.clip("boom"), boom);  // loaded once, shared
  EXPECT_EQ(b.names(), std::vector<std::string>{"boom"});
  EXPECT_TRUE(b.missing().empty());
}

TEST_F(SoundBankTest, MissingSoundIsLoggedOnceAndStandsInAsASilentClip) {
  SoundBank& b = bank();
  const AudioClipRef silent = b.clip("nothing_here");
  ASSERT_TRUE(silent);
  EXPECT_DOUBLE_EQ(silent->length(), SoundBank::k_missing_seconds);
  EXPECT_TRUE(silent->path().empty());  // a backend has nothing to decode
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "nothing_here"));
  // Cleared so that the check below sees only what the second request logs.
  engine.log().clear();
  EXPECT_EQ(b.clip("nothing_here"), silent);
  EXPECT_FALSE(engine.log().contains("nothing_here"));
  EXPECT_EQ(b.missing(), std::vector<std::string>{"nothing_here"});
}

// An unreadable file is not a missing one: its clip keeps the path, and its name stays out of
// missing().
TEST_F(SoundBankTest, UnreadableFileIsLoggedAndKeptWithADefaultLength) {
  write("broken.ogg", std::string("garbage, not a sound"));
  SoundBank& b = bank();
  const AudioClipRef broken = b.clip("broken");
  ASSERT_TRUE(broken);
  EXPECT_DOUBLE_EQ(broken->length(), SoundBank::k_unreadable_seconds);
  EXPECT_FALSE(broken->path().empty());
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "broken.ogg"));
  EXPECT_TRUE(b.missing().empty());
}

TEST_F(SoundBankTest, PoolsCollectNumberedVariantsInOrder) {
  // Written out of order, so the order of the pool has to come from the numbers. There is no
  // cry_4, so cry_5 is left out.
  for (const char* name : {"cry_2.ogg", "cry_1.ogg", "cry_3.ogg", "cry_5.ogg", "solo.ogg"}) {
    write(name, vorbis_file(22050, 22050));
  }
  SoundBank& b = bank();
  const std::vector<AudioClipRef> cries = b.pool("cry");
  ASSERT_EQ(cries.size(), 3u);  // numbering stops at the first gap
  EXPECT_EQ(cries[0]->name(), "cry_1");
  EXPECT_EQ(cries[2]->name(), "cry_3");
  const std::vector<AudioClipRef> solo = b.pool("solo");
  ASSERT_EQ(solo.size(), 1u);
  EXPECT_EQ(solo[0], b.clip("solo"));
  const std::vector<AudioClipRef> none = b.pool("none");
  ASSERT_EQ(none.size(), 1u);
  EXPECT_TRUE(none[0]->path().empty());
  // Only the name asked for is recorded; a number without a file, such as cry_4, doesn't count as
  // missing.
  EXPECT_EQ(b.missing(), std::vector<std::string>{"none"});
}

TEST_F(SoundBankTest, MissingFolderLeavesEverySoundSilentWithoutACrash) {
  SoundBank& b = SoundBank::of(engine);
  b.set_folder(folder / "no_such_folder");
  EXPECT_TRUE(b.names().empty());
  EXPECT_DOUBLE_EQ(b.clip("click")->length(), SoundBank::k_missing_seconds);
  EXPECT_TRUE(engine.log().contains(LogLevel::Warning, "no_such_folder"));
}

TEST(ShippedSounds, EveryFileIsSmallMonoOggVorbisOfASensibleLength) {
  const fs::path shipped = fs::path(IRONHOLLOW_SOURCE_DIR) / "data" / "audio";
  std::uintmax_t total = 0;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(shipped)) {
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(entry.path().extension(), ".ogg");
    const auto seconds = SoundBank::ogg_seconds(entry.path());
    ASSERT_TRUE(seconds.has_value());
    EXPECT_GT(*seconds, 0.02);
    EXPECT_LT(*seconds, 30.0);
    total += entry.file_size();
    ++files;
  }
  // An empty folder would pass the loop above without checking anything.
  EXPECT_GT(files, 0);
  EXPECT_LT(total, 3u * 1024u * 1024u);
}

}  // namespace
}  // namespace ih::test
