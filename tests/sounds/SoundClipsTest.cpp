#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kClipFolder = fs::path(ZENTAVO_GENERATED_ASSETS_DIR) / "Music";
constexpr int kClipCount = 29;
constexpr double kFullScale = 32768.0;
// The clips that loop on their channel: the music and the drag sound.
constexpr int kLoops[] = {0, 7};
// The roulette restarts its tick every 0.14 s; a longer tick would be cut off each time.
constexpr double kRouletteRepeatSeconds = 0.14;

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

uint32_t Read32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

uint16_t Read16(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// A clip read back from its file: what the format chunk says and the samples of the data chunk.
struct WavClip {
  std::string fileName;
  int index = -1;
  uint16_t format = 0, channels = 0, bitsPerSample = 0, blockAlign = 0;
  uint32_t sampleRate = 0, byteRate = 0;
  bool riffSizeMatches = false;
  std::vector<double> samples;  // in [-1, 1)

  double Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
  bool IsLoop() const { return std::find(std::begin(kLoops), std::end(kLoops), index) != std::end(kLoops); }
  double Peak() const {
    double peak = 0;
    for (double s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
  }
  double Rms(size_t from, size_t count) const {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += samples[i] * samples[i];
    return std::sqrt(sum / count);
  }
};

// Parses a RIFF/WAVE file chunk by chunk; nothing when it is not one or has no format and data chunks.
std::optional<WavClip> ParseWav(const std::string& bytes) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return {};
  WavClip clip;
  clip.riffSizeMatches = Read32(bytes, 4) + 8 == bytes.size();
  bool hasFormat = false, hasData = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = Read32(bytes, at + 4);
    if (at + 8 + size > bytes.size()) return {};
    if (bytes.compare(at, 4, "fmt ") == 0 && size >= 16) {
      clip.format = Read16(bytes, at + 8);
      clip.channels = Read16(bytes, at + 10);
      clip.sampleRate = Read32(bytes, at + 12);
      clip.byteRate = Read32(bytes, at + 16);
      clip.blockAlign = Read16(bytes, at + 20);
      clip.bitsPerSample = Read16(bytes, at + 22);
      hasFormat = true;
    } else if (bytes.compare(at, 4, "data") == 0 && hasFormat && clip.bitsPerSample == 16) {
      for (size_t i = 0; i + 1 < size; i += 2) {
        clip.samples.push_back(static_cast<int16_t>(Read16(bytes, at + 8 + i)) / kFullScale);
      }
      hasData = true;
    }
    at += 8 + size + (size & 1);
  }
  if (!hasFormat || !hasData) return {};
  return clip;
}

// The index the game reads from a clip's name: the decimal number before the first "_".
std::optional<int> IndexOf(const std::string& stem) {
  const std::string first = stem.substr(0, stem.find('_'));
  if (first.empty() || !std::all_of(first.begin(), first.end(), ::isdigit)) return {};
  return std::stoi(first);
}

// The strongest frequency between 150 Hz and 5 kHz in the loudest stretch of a clip.
double DominantHz(const WavClip& clip) {
  constexpr size_t kWindow = 2048;
  size_t loudest = 0;
  double loudestEnergy = -1;
  for (size_t at = 0; at + kWindow <= clip.samples.size(); at += kWindow / 4) {
    const double energy = clip.Rms(at, kWindow);
    if (energy > loudestEnergy) loudestEnergy = energy, loudest = at;
  }
  double bestHz = 0, bestPower = -1;
  for (size_t bin = 150 * kWindow / clip.sampleRate; bin < 5000 * kWindow / clip.sampleRate; ++bin) {
    double re = 0, im = 0;
    for (size_t k = 0; k < kWindow; ++k) {
      const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * k / kWindow);
      const double angle = 2 * std::numbers::pi * bin * k / kWindow;
      re += clip.samples[loudest + k] * hann * std::cos(angle);
      im -= clip.samples[loudest + k] * hann * std::sin(angle);
    }
    if (re * re + im * im > bestPower)
      bestPower = re * re + im * im, bestHz = bin * clip.sampleRate / double(kWindow);
  }
  return bestHz;
}

class SoundClipsTest : public ::testing::Test {
 protected:
  // Every clip of the folder, read once for all tests, keyed by file name.
  static void SetUpTestSuite() {
    clips_ = new std::map<std::string, WavClip>();
    for (const auto& entry : fs::directory_iterator(kClipFolder)) {
      if (entry.path().extension() != ".wav") continue;
      const std::string name = entry.path().filename().string();
      std::optional<WavClip> clip = ParseWav(ReadFile(entry.path()));
      if (!clip) clip = WavClip{};
      clip->fileName = name;
      clip->index = IndexOf(entry.path().stem().string()).value_or(-1);
      clips_->emplace(name, std::move(*clip));
    }
  }
  static void TearDownTestSuite() {
    delete clips_;
    clips_ = nullptr;
  }

  static const std::map<std::string, WavClip>& Clips() { return *clips_; }
  static const WavClip* ByIndex(int index) {
    for (const auto& [name, clip] : Clips()) {
      if (clip.index == index) return &clip;
    }
    return nullptr;
  }

 private:
  static std::map<std::string, WavClip>* clips_;
};

std::map<std::string, WavClip>* SoundClipsTest::clips_ = nullptr;

TEST_F(SoundClipsTest, EveryIndexFromZeroToTwentyEightIsThereExactlyOnceUnderAWellFormedName) {
  std::map<int, int> count;
  const std::regex form(R"(\d+_[a-z]+\.wav)");
  for (const auto& [name, clip] : Clips()) {
    EXPECT_TRUE(std::regex_match(name, form)) << name;
    ++count[clip.index];
  }
  for (int index = 0; index < kClipCount; ++index) EXPECT_EQ(count[index], 1) << "clip index " << index;
  EXPECT_EQ(count.size(), static_cast<size_t>(kClipCount)) << "indices outside 0 to 28, or unreadable names";
}

TEST_F(SoundClipsTest, EveryFileIsMonoSixteenBitPcmWithAConsistentHeader) {
  for (const auto& [name, clip] : Clips()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(clip.format, 1);
    EXPECT_EQ(clip.channels, 1);
    EXPECT_EQ(clip.bitsPerSample, 16);
    EXPECT_TRUE(clip.sampleRate == 22050 || clip.sampleRate == 44100) << clip.sampleRate;
    EXPECT_EQ(clip.blockAlign, 2);
    EXPECT_EQ(clip.byteRate, clip.sampleRate * 2);
    EXPECT_TRUE(clip.riffSizeMatches);
    EXPECT_FALSE(clip.samples.empty());
  }
}

TEST_F(SoundClipsTest, PeaksStayBelowFullScaleButAreClearlyAudible) {
  for (const auto& [name, clip] : Clips()) {
    SCOPED_TRACE(name);
    const double peakDb = 20 * std::log10(clip.Peak());
    EXPECT_LT(clip.Peak(), 32767 / kFullScale) << "a sample at full scale: the clip is clipped";
    EXPECT_LE(peakDb, -2.5);
    EXPECT_GE(peakDb, -12.0);
  }
}

TEST_F(SoundClipsTest, NoClipCarriesADcOffset) {
  for (const auto& [name, clip] : Clips()) {
    double sum = 0;
    for (double s : clip.samples) sum += s;
    EXPECT_LT(std::fabs(sum / clip.samples.size()), 0.005) << name;
  }
}

TEST_F(SoundClipsTest, OneShotsStartAndEndInSilenceSoTheyNeverClick) {
  for (const auto& [name, clip] : Clips()) {
    if (clip.IsLoop() || clip.samples.empty()) continue;
    SCOPED_TRACE(name);
    EXPECT_LT(std::fabs(clip.samples.front()), 0.005);
    EXPECT_LT(std::fabs(clip.samples.back()), 0.005);
    // A clip cut off while still sounding ends loud even if its last sample happens to be small.
    const size_t tail = clip.sampleRate / 100;
    ASSERT_GT(clip.samples.size(), tail);
    EXPECT_LT(clip.Rms(clip.samples.size() - tail, tail), clip.Peak() * 0.03) << "the last 10 ms still sound";
  }
}

TEST_F(SoundClipsTest, LoopsRunFromTheirLastSampleIntoTheirFirstWithoutAJump) {
  for (int index : kLoops) {
    const WavClip* clip = ByIndex(index);
    ASSERT_NE(clip, nullptr) << index;
    SCOPED_TRACE(clip->fileName);
    // Looped, the samples around the seam are: ..., x[n-2], x[n-1], x[0], x[1], ...
    const std::vector<double>& x = clip->samples;
    const size_t n = x.size();
    ASSERT_GE(n, 3u);
    double largestStep = 0, largestBend = 0;
    for (size_t i = 1; i + 1 < n; ++i) {
      largestStep = std::max(largestStep, std::fabs(x[i] - x[i - 1]));
      largestBend = std::max(largestBend, std::fabs(x[i - 1] - 2 * x[i] + x[i + 1]));
    }
    // A jump, or a sudden bend, sharper than any inside the loop is heard as a click on every repeat.
    EXPECT_LE(std::fabs(x[0] - x[n - 1]), largestStep);
    EXPECT_LE(std::fabs(x[n - 2] - 2 * x[n - 1] + x[0]), largestBend);
    EXPECT_LE(std::fabs(x[n - 1] - 2 * x[0] + x[1]), largestBend);
    // And the seam must not be hidden in a gap of silence.
    EXPECT_GT(clip->Rms(0, clip->sampleRate / 100), clip->Peak() * 0.01);
  }
}

TEST_F(SoundClipsTest, DurationsFitHowEachClipIsPlayed) {
  struct Bounds {
    int index;
    double minSeconds, maxSeconds;
  };
  // Everything else is a short effect: long enough to be heard, short enough not to drag on.
  const Bounds kSpecial[] = {
      {0, 20.0, 40.0},                              // the music loop
      {1, 0.02, 0.2},                               // a button click
      {7, 0.3, 0.8},                                // the drag loop
      {16, 0.02, 0.2},                              // the star reward step
      {21, 0.05, 0.4},                              // one coin, played many times in a row
      {24, 0.02, kRouletteRepeatSeconds - 0.0001},  // the roulette tick
  };
  for (const auto& [name, clip] : Clips()) {
    SCOPED_TRACE(name);
    Bounds bounds{clip.index, 0.03, 2.0};
    for (const Bounds& special : kSpecial) {
      if (special.index == clip.index) bounds = special;
    }
    EXPECT_GE(clip.Seconds(), bounds.minSeconds);
    EXPECT_LE(clip.Seconds(), bounds.maxSeconds);
  }
}

TEST_F(SoundClipsTest, StarChimesAndArrivalPlinksClimbInTheOrderTheyPlay) {
  const int kSeries[][3] = {{13, 14, 15}, {17, 18, 19}};
  for (const auto& series : kSeries) {
    double previousHz = 0;
    for (int index : series) {
      const WavClip* clip = ByIndex(index);
      ASSERT_NE(clip, nullptr) << index;
      const double hz = DominantHz(*clip);
      EXPECT_GT(hz, previousHz * 1.05) << clip->fileName << " is not higher than the clip before it";
      previousHz = hz;
    }
  }
}

TEST_F(SoundClipsTest, SynthesisIsReproducibleAndTheClipsInPlaceAreItsCurrentOutput) {
  const fs::path fresh = fs::temp_directory_path() / ("zentavo-sounds-test-" + std::to_string(::getpid()));
  fs::remove_all(fresh);
  const std::string command = std::string("\"") + ZENTAVO_SOUNDS_TOOL + "\" \"" + fresh.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  size_t freshCount = 0;
  for (const auto& entry : fs::directory_iterator(fresh)) {
    ++freshCount;
    const std::string name = entry.path().filename().string();
    ASSERT_TRUE(fs::exists(kClipFolder / name)) << name;
    EXPECT_TRUE(ReadFile(entry.path()) == ReadFile(kClipFolder / name)) << name << " differs";
  }
  EXPECT_EQ(freshCount, Clips().size());
  fs::remove_all(fresh);
}

}  // namespace
