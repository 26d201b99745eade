// Sounds played from memory. A WAV is copied, decoded and converted to the audio
// output's format once, then mixed with whatever else is playing: sounds overlap and
// none cuts another off. The output opens with the first sound; without a device the
// program runs silently. All of this runs on the user-interface thread.
#pragma once

#include <string>
#include <vector>

#include "host/files.h"
#include "host/platform.h"
#include "host/sound/wav_reader.h"

namespace mewlo::host {

// Starts a sound and returns at once; the caller may free `bytes` right after.
// "RIFF"/"WAVE" bytes are played as WAV (1 when it started, 0 when the file is
// malformed or its samples cannot be played); without an audio device a playable
// WAV still gives 1 and nothing is heard. A buffer of more than 4 bytes starting
// with "MThd" is taken as the one MIDI file playing, replacing the previous one,
// and gives 1 (MIDI is never made audible). Anything else gives 0. With `loop` the
// WAV starts over after its last sample until StopAllSounds.
int PlaySoundBytes(ByteView bytes, bool loop = false);
// The same for a file, read whole first; an empty path or file gives 0.
int PlaySoundFile(const std::string& path, bool loop = false);

// Stops the MIDI file and every WAV. With `wait`, returns only once the audio
// thread no longer touches any sound (the output is closed, to reopen with the
// next sound). Runs as the StopSounds shutdown step once any sound was played.
void StopAllSounds(bool wait);

// WAV sounds that are still playing.
int LiveSoundCount();
// Whether a MIDI file counts as playing.
bool MidiPlaying();

// The WAV's samples decoded and converted to the device's format, ready to mix;
// empty when they cannot be played. Used by the player; open for measuring.
std::vector<float> ConvertForDevice(const WavSound& sound, AudioFormat device, Platform& platform);

}  // namespace mewlo::host
