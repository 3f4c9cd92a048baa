// A sound: samples in memory, loaded from a sound file of the content folder (WAV, Ogg Vorbis
// or FLAC) or generated (tones, noise bursts, an engine hum). Clip fields in scene files name
// them by a string: "sounds/horn.ogg", "sounds/click.flac", "sounds/x.wav",
// "tone:sine:440:0.5", "tone:square:220:0.2", "noise:0.3", "hum:55:2".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldTraits.h"
#include "engine/core/Result.h"

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

enum class Waveform { Sine, Square };

class AudioClip {
public:
    static constexpr int kGeneratedRate = 44100;

    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& name() const { return mName; }
    int sampleRate() const { return mSampleRate; }
    int channels() const { return mChannels; }
    // Interleaved, -1..1.
    const std::vector<float>& samples() const { return mSamples; }
    int64_t frames() const { return static_cast<int64_t>(mSamples.size()) / mChannels; }
    float length() const { return static_cast<float>(frames()) / static_cast<float>(mSampleRate); }

    // 8, 16, 24 or 32-bit PCM or 32-bit float, mono or stereo. Errors name the file.
    static Result<AudioClipPtr> LoadWav(const std::string& path, std::string name);
    static AudioClipPtr Tone(std::string name, Waveform wave, float frequency, float seconds,
                             float amplitude = 0.5f);
    // White noise fading out over its length (shots, impacts); the same seed, the same noise.
    static AudioClipPtr NoiseBurst(std::string name, float seconds, float amplitude = 0.5f,
                                   uint32_t seed = 1);
    // A loopable low hum of a few harmonics (engines, machinery).
    static AudioClipPtr EngineHum(std::string name, float frequency, float seconds,
                                  float amplitude = 0.4f);

    // A clip by its name in scene files (see the top of this file); loaded or made once.
    static Result<AudioClipPtr> Find(const std::string& spec);

private:
    std::string mName;
    int mSampleRate;
    int mChannels;
    std::vector<float> mSamples;
};

// Clip fields read and write the clip's name.
template <>
struct HasOwnTraits<AudioClipPtr> : std::true_type {};
template <>
struct FieldTraits<AudioClipPtr> {
    static constexpr bool kHasReferences = false;
    static const char* Name() { return "audioClip"; }
    static json ToJson(const AudioClipPtr& clip) {
        return clip ? json(clip->name()) : json(nullptr);
    }
    static void FromJson(AudioClipPtr& clip, const json& j, FieldContext&) {
        if (j.is_null()) {
            clip = nullptr;
            return;
        }
        if (!j.is_string())
            throw FieldError("expected a sound name or null, got " + JsonKindName(j));
        auto found = AudioClip::Find(j.get<std::string>());
        if (!found) throw FieldError(found.error());
        clip = found.value();
    }
    static void Remap(AudioClipPtr&, const RemapTable&) {}
};

}  // namespace engine
