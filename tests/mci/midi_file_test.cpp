// The MIDI file checker's clock: lengths and seek points through tempo changes, SMPTE time and
// several tracks, which the sequencer's status and seek rely on.
#include "mmsystem/midi_file.h"

#include <gtest/gtest.h>

#include <string>

using win16::mm::MidiMsToTick;
using win16::mm::MidiTickToMs;
using win16::mm::ParseMidiFile;

namespace {

std::string Be(uint32_t v, int bytes) {
  std::string s;
  for (int i = bytes - 1; i >= 0; --i) s += char(v >> (8 * i));
  return s;
}

std::string Track(const std::string& events) {
  return "MTrk" + Be(uint32_t(events.size()) + 4, 4) + events + std::string("\x00\xff\x2f\x00", 4);
}

std::string Smf(int format, uint16_t division, const std::vector<std::string>& tracks) {
  std::string s =
      "MThd" + Be(6, 4) + Be(format, 2) + Be(uint32_t(tracks.size()), 2) + Be(division, 2);
  for (const std::string& t : tracks) s += Track(t);
  return s;
}

std::string Tempo(uint32_t us) { return std::string("\xff\x51\x03", 3) + Be(us, 3); }

TEST(MidiFile, TempoChangesShapeTheClock) {
  // 192 ticks at 120 bpm (1 s), then 192 ticks at 240 bpm (0.5 s); 96 ticks a quarter.
  std::string events = std::string(1, '\0') + Tempo(500000) + std::string("\x00\x90\x3c\x40", 4) +
                       std::string("\x81\x40", 2) + Tempo(250000) +
                       std::string("\x81\x40\x80\x3c\x00", 5);
  std::string image = Smf(0, 96, {events});
  auto file = ParseMidiFile(reinterpret_cast<const uint8_t*>(image.data()), image.size());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->ticks, 384u);
  EXPECT_EQ(file->lengthMs, 1500u);
  const struct {
    uint32_t ms, tick;
  } points[] = {{0, 0}, {500, 96}, {1000, 192}, {1250, 288}, {1500, 384}, {99999, 384}};
  for (const auto& p : points) {
    EXPECT_EQ(MidiMsToTick(*file, p.ms), p.tick) << p.ms;
    if (p.ms <= 1500) {
      EXPECT_EQ(MidiTickToMs(*file, p.tick), p.ms) << p.tick;
    }
  }
}

TEST(MidiFile, SmpteTimeAndTheLongestTrack) {
  // -25 frames a second, 40 ticks a frame: 1000 ticks a second. The second track is longer.
  std::string shortTrack = std::string("\x83\x60\x90\x3c\x40", 5);  // 480 ticks
  std::string longTrack = std::string("\x8f\x50\x90\x3c\x40", 5);   // 2000 ticks
  std::string image = Smf(1, 0xe728, {shortTrack, longTrack});
  auto file = ParseMidiFile(reinterpret_cast<const uint8_t*>(image.data()), image.size());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->lengthMs, 2000u);
  EXPECT_EQ(MidiMsToTick(*file, 750), 750u);
}

TEST(MidiFile, RefusesWhatIsNotWhole) {
  std::string good = Smf(0, 96, {std::string("\x00\x90\x3c\x40\x10\x80\x3c\x00", 8)});
  const struct {
    const char* what;
    std::string image;
  } cases[] = {
      {"format 0 with two tracks", Smf(0, 96, {"", ""})},
      {"format 3", Smf(3, 96, {""})},
      {"no tracks", Smf(1, 96, {})},
      {"zero division", Smf(0, 0, {""})},
      {"data byte without a status", Smf(0, 96, {std::string("\x00\x3c\x40", 3)})},
      {"five-byte delta", Smf(0, 96, {std::string("\x81\x81\x81\x81\x01\x90\x3c\x40", 8)})},
      {"meta longer than its track", Smf(0, 96, {std::string("\x00\xff\x01\x7f", 4)})},
      {"a track missing", good.substr(0, 14)},
      {"track cut short", good.substr(0, good.size() - 1)},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(ParseMidiFile(reinterpret_cast<const uint8_t*>(c.image.data()), c.image.size()))
        << c.what;
  EXPECT_TRUE(ParseMidiFile(reinterpret_cast<const uint8_t*>(good.data()), good.size()));
}

}  // namespace
