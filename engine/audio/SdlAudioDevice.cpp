/*
 * Connects the mixer to SDL. Open starts the audio subsystem if needed, opens a device and lets
 * its callback run; from then on SDL's audio thread calls Mix, while the game's commands change
 * the same mixer under the device lock.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <fmt/format.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Holds SDL's device lock for one command.
class Locked {
public:
    explicit Locked(uint32_t device) : mDevice(device) {
        // Device 0 means none was opened, so there is no callback to keep out.
        if (mDevice) SDL_LockAudioDevice(mDevice);
    }
    ~Locked() {
        if (mDevice) SDL_UnlockAudioDevice(mDevice);
    }

private:
    uint32_t mDevice;
};

}  // namespace

bool Audio::UseSdlDevice() {
    auto device = std::make_unique<SdlAudioDevice>();
    const AudioSettings settings = AudioSettings::Declared();
    // The new device is installed only once it has opened; on failure it is destroyed here and the
    // current one stays in use.
    if (!device->Open(settings.sampleRate, settings.bufferFrames)) return false;
    UseDevice(std::move(device));
    return true;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing ends the callback while the mixer it uses still exists, as members are destroyed
    // after this body.
    if (mDevice) SDL_CloseAudioDevice(mDevice);
    if (mOwnsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Open(int sampleRate, int bufferFrames) {
    // A subsystem that was already running belongs to someone else, so the destructor shuts it
    // down only if it was started here.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            LogError(
                fmt::format("audio: SDL audio did not start ({}); staying silent", SDL_GetError()));
            return false;
        }
        mOwnsSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    // Only the frequency may differ from the request; SDL converts the rest, so the callback can
    // count on float samples and two channels.
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!mDevice) {
        LogError(fmt::format("audio: no sound device ({}); staying silent", SDL_GetError()));
        return false;
    }
    // Mixing at the rate actually granted keeps the pitch right. SDL opens devices paused, so both
    // values are in place before the callback first runs.
    mSampleRate = got.freq;
    mChannels = got.channels;
    SDL_PauseAudioDevice(mDevice, 0);
    return true;
}

// SDL already holds the device lock while it calls this, so no Locked is needed.
void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // For example, 4096 bytes are 1024 floats, or 512 stereo frames.
    int frames = bytes / static_cast<int>(sizeof(float)) / device->mChannels;
    device->mMixer.Mix(reinterpret_cast<float*>(stream), frames, device->mChannels,
                       device->mSampleRate);
}

void SdlAudioDevice::Start(const VoiceStart& voice) {
    Locked lock(mDevice);
    mMixer.Start(voice);
}

void SdlAudioDevice::SetMix(uint32_t voice, const VoiceMix& mix) {
    Locked lock(mDevice);
    mMixer.SetMix(voice, mix);
}

void SdlAudioDevice::Stop(uint32_t voice) {
    Locked lock(mDevice);
    mMixer.Stop(voice);
}

void SdlAudioDevice::SetMasterVolume(float volume) {
    Locked lock(mDevice);
    mMixer.SetMasterVolume(volume);
}

}  // namespace engine
