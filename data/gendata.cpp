// Writes Tinko's data files, the same bytes on every run:
//   gendata SOUNDDIR RESDIR
//   SOUNDDIR/TONE01.WAV .. TONE12.WAV   the default event sounds (22050 Hz, 16-bit mono)
//   RESDIR/tinkosnd.wav                 the About box sound (exactly 4486 bytes, 8-bit)
//   RESDIR/tinko.ico                    the program icon (32x32, 16 and 2 colours)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "icon.h"
#include "wavfile.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 22050;

enum class Timbre { Bell, Marimba, Soft, Glass, Wood, Buzz };

struct Note {
  double start;  // seconds
  double freq;   // Hz
  double gain;
};

struct Tone {
  const char* file;
  double length;  // seconds
  Timbre timbre;
  std::vector<Note> notes;
  double glide = 0;  // relative pitch rise over a note (question mark)
};

struct Partial {
  double ratio, amp, decay;  // decay in 1/s
};

std::vector<Partial> PartialsOf(Timbre t) {
  switch (t) {
    case Timbre::Bell: return {{1, 1, 4}, {2.76, 0.45, 7}, {5.4, 0.2, 12}, {8.93, 0.08, 18}};
    case Timbre::Marimba: return {{1, 1, 9}, {3.93, 0.35, 28}, {9.2, 0.08, 50}};
    case Timbre::Soft: return {{1, 1, 5}, {2, 0.25, 8}, {3, 0.1, 12}};
    case Timbre::Glass: return {{1, 1, 6}, {2.32, 0.3, 10}, {4.25, 0.15, 16}};
    case Timbre::Wood: return {{1, 1, 35}, {2.57, 0.5, 60}, {4.1, 0.2, 90}};
    case Timbre::Buzz: return {{1, 1, 6}, {3, 0.33, 7}, {5, 0.2, 8}, {7, 0.14, 9}};
  }
  return {};
}

// Sums decaying partials for each note, with a short attack so nothing clicks.
std::vector<double> Render(const Tone& tone, int rate) {
  size_t count = size_t(tone.length * rate);
  std::vector<double> out(count, 0.0);
  auto partials = PartialsOf(tone.timbre);
  for (const Note& n : tone.notes) {
    size_t first = size_t(n.start * rate);
    double phase[8] = {};
    for (size_t i = first; i < count; ++i) {
      double t = double(i - first) / rate;
      double attack = std::min(1.0, t / 0.006);
      double pitch = n.freq * (1.0 + tone.glide * std::min(1.0, t / 0.12));
      double v = 0;
      for (size_t p = 0; p < partials.size(); ++p) {
        phase[p] += 2 * kPi * pitch * partials[p].ratio / rate;
        v += partials[p].amp * std::exp(-partials[p].decay * t) * std::sin(phase[p]);
      }
      out[i] += n.gain * attack * v;
    }
  }
  // Fade the last 30 ms to silence and normalise to a comfortable level.
  size_t fade = std::min(count, size_t(0.03 * rate));
  for (size_t i = 0; i < fade; ++i) out[count - 1 - i] *= double(i) / fade;
  double peak = 1e-9;
  for (double v : out) peak = std::max(peak, std::fabs(v));
  for (double& v : out) v *= 0.7 / peak;
  return out;
}

double Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

const std::vector<Tone>& Tones() {
  static const std::vector<Tone> tones = {
      {"TONE01.WAV", 0.55, Timbre::Bell, {{0, Hz(72), 1}, {0.1, Hz(76), 0.9}, {0.2, Hz(79), 0.9}}},
      {"TONE02.WAV", 0.35, Timbre::Glass, {{0, Hz(79), 1}, {0.12, Hz(72), 0.9}}},
      {"TONE03.WAV", 0.35, Timbre::Marimba, {{0, Hz(69), 1}, {0.1, Hz(76), 1}}},
      {"TONE04.WAV", 0.35, Timbre::Marimba, {{0, Hz(76), 1}, {0.1, Hz(69), 1}}},
      {"TONE05.WAV", 0.3, Timbre::Glass, {{0, Hz(74), 1}, {0.08, Hz(86), 0.7}}},
      {"TONE06.WAV", 0.3, Timbre::Soft, {{0, Hz(67), 1}, {0.07, Hz(74), 0.8}}},
      {"TONE07.WAV", 0.18, Timbre::Wood, {{0, Hz(84), 1}, {0.07, Hz(79), 0.9}}},
      {"TONE08.WAV", 0.6, Timbre::Bell, {{0, Hz(79), 1}, {0.12, Hz(76), 0.9}, {0.24, Hz(72), 1}}},
      {"TONE09.WAV", 0.45, Timbre::Buzz, {{0, Hz(57), 1}, {0.0, Hz(58), 0.8}, {0.2, Hz(52), 0.9}}},
      {"TONE10.WAV", 0.45, Timbre::Bell, {{0, Hz(65), 1}, {0.16, Hz(60), 1}}},
      {"TONE11.WAV", 0.4, Timbre::Soft, {{0, Hz(72), 1}, {0.13, Hz(77), 1}}, 0.03},
      {"TONE12.WAV", 0.3, Timbre::Glass, {{0, Hz(88), 0.8}, {0.06, Hz(95), 0.7}}},
  };
  return tones;
}

std::vector<uint8_t> AboutSound() {
  // Exactly 4442 unsigned 8-bit samples: a quick "tin-ko" of two bell notes.
  Tone tone{"", 4442.0 / kRate, Timbre::Bell, {{0, Hz(84), 1}, {0.09, Hz(79), 0.9}}};
  std::vector<double> s = Render(tone, kRate);
  s.resize(4442, 0.0);
  std::vector<uint8_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[i] = uint8_t(std::lround(128 + 127 * s[i]));
  return out;
}

bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gendata SOUNDDIR RESDIR\n");
    return 2;
  }
  std::string soundDir = argv[1], resDir = argv[2];
  bool ok = true;
  for (const Tone& t : Tones()) {
    std::vector<double> s = Render(t, kRate);
    std::vector<int16_t> pcm(s.size());
    for (size_t i = 0; i < s.size(); ++i) pcm[i] = int16_t(std::lround(s[i] * 32767));
    ok &= WriteAll(soundDir + "/" + t.file, gendata::Wave16(pcm, kRate));
  }
  ok &= WriteAll(resDir + "/tinkosnd.wav", gendata::Wave8(AboutSound(), kRate));
  ok &= WriteAll(resDir + "/tinko.ico", gendata::BellIcon());
  if (!ok) std::fprintf(stderr, "gendata: cannot write the data files\n");
  return ok ? 0 : 1;
}
