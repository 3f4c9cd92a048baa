/*
 * Keeps the process's one audio device in a function-local static that starts out silent and is
 * replaced as a whole, and reads the sound card's settings.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/SilentAudioDevice.h"
#include "engine/settings/Setting.h"

namespace engine {
namespace {

std::unique_ptr<AudioDevice>& Current() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    return device;
}

const Setting<int> kSampleRate{"audio.sampleRate", 48000,
                               "sample rate of the sound card's stream, Hz"};
const Setting<int> kBufferFrames{
    "audio.bufferFrames", 1024,
    "frames per sound card callback: fewer react sooner, more are safer"};

}  // namespace

// A setting out of range is ignored, not clamped: a rate of 400000 leaves 48000.
AudioSettings AudioSettings::Declared() {
    AudioSettings s;
    if (kSampleRate.value() >= 8000 && kSampleRate.value() <= 192000)
        s.sampleRate = kSampleRate.value();
    if (kBufferFrames.value() >= 64 && kBufferFrames.value() <= 16384)
        s.bufferFrames = kBufferFrames.value();
    return s;
}

AudioDevice& Audio::device() {
    return *Current();
}

void Audio::UseDevice(std::unique_ptr<AudioDevice> device) {
    // Null is ignored, which keeps device() free to dereference.
    if (device) Current() = std::move(device);
}

SilentAudioDevice& Audio::UseSilentDevice() {
    auto silent = std::make_unique<SilentAudioDevice>();
    // Taken before the move empties `silent`; valid until the device is replaced.
    SilentAudioDevice& raw = *silent;
    Current() = std::move(silent);
    return raw;
}

SilentAudioDevice* Audio::silent() {
    return dynamic_cast<SilentAudioDevice*>(Current().get());
}

// Starts at 1, leaving 0 as VoiceStart's unset id.
uint32_t Audio::NextVoiceId() {
    static uint32_t next = 0;
    return ++next;
}

}  // namespace engine
