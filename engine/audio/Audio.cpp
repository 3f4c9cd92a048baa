#include "engine/audio/Audio.h"

#include "engine/audio/SilentAudioDevice.h"

namespace engine {
namespace {

std::unique_ptr<AudioDevice>& Current() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    return device;
}

}  // namespace

AudioSettings& AudioSettings::Defaults() {
    static AudioSettings settings;
    return settings;
}

AudioDevice& Audio::device() { return *Current(); }

void Audio::UseDevice(std::unique_ptr<AudioDevice> device) {
    if (device) Current() = std::move(device);
}

SilentAudioDevice& Audio::UseSilentDevice() {
    auto silent = std::make_unique<SilentAudioDevice>();
    SilentAudioDevice& raw = *silent;
    Current() = std::move(silent);
    return raw;
}

SilentAudioDevice* Audio::silent() { return dynamic_cast<SilentAudioDevice*>(Current().get()); }

uint32_t Audio::NextVoiceId() {
    static uint32_t next = 0;
    return ++next;
}

}  // namespace engine
