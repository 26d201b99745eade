// The sound player: checks, converts and hands WAV sounds to the mixer, holds
// the MIDI file, and opens and closes the one audio output. What it keeps
// lives in the host context.

#include "host/sound/sound_player.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "host/host.h"
#include "host/host_context.h"
#include "host/lifecycle.h"
#include "host/machine.h"
#include "host/sound/mixer.h"
#include "host/sound/sample_decoder.h"

namespace mewlo::host {
namespace {

// Longer sounds are passed over: a bogus rate (1 Hz, say) would otherwise make
// the converted copy grow to gigabytes.
constexpr std::uint64_t kMaxSeconds = 60;  // a cue, not a song: bounds the converted copy
// Rates outside what anything records are passed over too. At 1 Hz a few
// hundred bytes last minutes, whose conversion to the device's rate takes
// seconds and a gigabyte; from 4000 Hz on it stays in proportion to the file.
// Above 4194304 Hz SDL's resampler overflows an int sizing its buffers.
constexpr std::uint32_t kMinRate = 4000;    // Hz, half the lowest in use
constexpr std::uint32_t kMaxRate = 768000;  // Hz, the highest in use
// An open output keeps an audio thread waking every buffer, silence or not:
// after this long without a sound it is closed, and the next sound opens it
// again (a few ms).
constexpr Millis kIdleCloseMs = 3000;

// A sound server that starts after the program, or restarts, comes back: a
// failed open is tried again with a later sound, but not more often than this.
constexpr Millis kRetryOpenMs = 1000;

using Player = HostContext::Sound;

Player& ThePlayer() { return Context().sound; }

void CloseIdleOutput();

void SetStopStep(Player& player) {
  if (player.stop_step_set) return;
  SetShutdownStep(ShutdownStep::StopSounds, [] { StopAllSounds(true); });
  SetBeforeSleep(CloseIdleOutput);
  player.stop_step_set = true;
}

// Before the program sleeps: closes an output that has been silent for a while.
void CloseIdleOutput() {
  Player& player = ThePlayer();
  if (player.output != Player::Output::Open) return;
  player.mixer.FreeFinished();
  if (player.mixer.LiveVoices() > 0) {
    player.silent_since.reset();
    return;
  }
  const Millis now = NowMs();
  if (!player.silent_since) player.silent_since = now;
  if (now - *player.silent_since < kIdleCloseMs) return;
  CurrentPlatform().CloseAudio();
  player.output = Player::Output::Unopened;
  player.silent_since.reset();
  player.mixer.DropAll();
  // The program is at rest now: what the action and its sound freed (decoded
  // samples, frames' file bytes) goes back to the system instead of staying
  // in the heap, where a block still in use above it would pin it.
  TrimHeap();
}

bool StartsWith(ByteView bytes, std::size_t offset, const char (&id)[5]) {
  return bytes.size() >= offset + 4 && std::memcmp(bytes.data() + offset, id, 4) == 0;
}

bool Playable(const WavSound& sound) {
  if (!CanDecode(sound.format) || sound.format.rate < kMinRate || sound.format.rate > kMaxRate) return false;
  const std::uint64_t frames = sound.data.size() / sound.format.block_align;
  return frames > 0 && frames <= kMaxSeconds * sound.format.rate;
}

// Opens the output when a sound needs it. After a failure the sounds stay
// silent, and one of them tries again once kRetryOpenMs have passed: a machine
// without sound is not probed on every click, and one that gets it back is heard.
bool OutputReady(Player& player) {
  const Millis now = NowMs();
  if (player.output == Player::Output::Missing && now - player.missing_since >= kRetryOpenMs)
    player.output = Player::Output::Unopened;
  if (player.output != Player::Output::Unopened) return player.output == Player::Output::Open;
  AudioFormat got;
  Platform& platform = CurrentPlatform();
  if (platform.OpenAudio(player.mixer, got)) {
    if (got.rate > 0 && got.channels > 0) {
      player.output = Player::Output::Open;
      player.device = got;
      if (player.told_missing) std::fprintf(stderr, "mewlo: the sound output is back\n");
      player.told_missing = false;
      return true;
    }
    platform.CloseAudio();
  }
  player.output = Player::Output::Missing;
  player.missing_since = now;
  if (!player.told_missing) {  // once per outage, not once per sound
    std::fprintf(stderr, "mewlo: no sound output; the sounds stay silent until one opens\n");
    player.told_missing = true;
  }
  return false;
}

int PlayWav(Player& player, ByteView bytes, bool loop) {
  const auto sound = ReadWav(bytes);
  if (!sound || !Playable(*sound)) return 0;
  if (!OutputReady(player)) return 1;  // silent, as on a machine without sound
  std::vector<float> samples = ConvertForDevice(*sound, player.device, CurrentPlatform());
  if (samples.empty()) return 0;
  player.mixer.Add(std::move(samples), player.device.channels, loop);
  player.silent_since.reset();
  return 1;
}

}  // namespace

std::vector<float> ConvertForDevice(const WavSound& sound, AudioFormat device, Platform& platform) {
  DecodedSound decoded = DecodeSamples(sound);
  if (decoded.empty() || device.rate <= 0 || device.channels <= 0) return {};
  if (decoded.format.rate == device.rate && decoded.format.channels == device.channels)
    return std::move(decoded.samples);
  return platform.ConvertAudio(decoded.samples, decoded.format, device);
}

int PlaySoundBytes(ByteView bytes, bool loop) {
  Player& player = ThePlayer();
  SetStopStep(player);
  player.mixer.FreeFinished();
  if (bytes.size() > 11 && StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE"))
    return PlayWav(player, bytes, loop);
  if (bytes.size() > 4 && StartsWith(bytes, 0, "MThd")) {
    player.midi.assign(bytes.begin(), bytes.end());  // the previous one stops here
    return 1;
  }
  return 0;
}

int PlaySoundFile(const std::string& path, bool loop) {
  if (path.empty()) return 0;
  const Bytes bytes = ReadFileBytes(path);
  return PlaySoundBytes(bytes, loop);
}

void StopAllSounds(bool wait) {
  Player& player = ThePlayer();
  Bytes().swap(player.midi);
  player.mixer.StopAll();
  if (!wait) return;
  if (player.output == Player::Output::Open) CurrentPlatform().CloseAudio();
  player.output = Player::Output::Unopened;
  player.told_missing = false;  // a fresh start: the next failure is news again
  player.silent_since.reset();
  player.mixer.DropAll();
  player.stop_step_set = false;  // the step has run or is no longer needed
}

int LiveSoundCount() {
  Player& player = ThePlayer();
  player.mixer.FreeFinished();
  return player.mixer.LiveVoices();
}

bool MidiPlaying() { return !ThePlayer().midi.empty(); }

}  // namespace mewlo::host
