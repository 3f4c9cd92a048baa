/*
 * Turns a table of voices, keyed by id, into interleaved samples. Start puts a voice in the table,
 * SetMix and Stop change or remove it, and Mix reads each running voice at a fractional position,
 * adds it to the buffer and moves the position on. Nothing here locks, so a caller on another
 * thread must keep these calls apart from Mix.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

void AudioMixer::Start(const VoiceStart& voice) {
    // An empty clip has no frame to read or wrap around to, so it never becomes a voice.
    if (!voice.clip || voice.clip->frames() == 0) return;
    Voice v;
    v.clip = voice.clip;
    v.position = static_cast<double>(voice.startTime) * voice.clip->sampleRate();
    v.mix = voice.mix;
    mVoices[voice.id] = std::move(v);
}

void AudioMixer::SetMix(uint32_t voice, const VoiceMix& mix) {
    auto it = mVoices.find(voice);
    if (it != mVoices.end()) it->second.mix = mix;
}

void AudioMixer::Stop(uint32_t voice) {
    mVoices.erase(voice);
}

void AudioMixer::Mix(float* out, int frames, int channels, int sampleRate) {
    std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
    std::vector<uint32_t> finished;
    for (auto& [id, v] : mVoices) {
        // A held voice stays in the table with its position untouched, so it resumes where it was.
        if (v.mix.paused || v.mix.pitch <= 0.0f) continue;
        const AudioClip& clip = *v.clip;
        const float* samples = clip.samples().data();
        const int64_t length = clip.frames();
        const int inChannels = clip.channels();
        // Clip frames per output frame: a 24000 Hz clip at pitch 1.5 on a 48000 Hz output steps by
        // 0.75.
        const double step = static_cast<double>(clip.sampleRate()) / sampleRate * v.mix.pitch;
        const float pan = std::clamp(v.mix.pan, -1.0f, 1.0f);
        // Pan only dims the far side: 0.5 gives left 0.5 and right 1, and 0 leaves both at full
        // gain.
        const float left = v.mix.gain * mMasterVolume * std::min(1.0f, 1.0f - pan);
        const float right = v.mix.gain * mMasterVolume * std::min(1.0f, 1.0f + pan);
        bool done = false;
        for (int f = 0; f < frames && !done; ++f) {
            int64_t i = static_cast<int64_t>(v.position);
            float frac = static_cast<float>(v.position - static_cast<double>(i));
            // When looping, the last frame blends into the first, so the seam is interpolated too;
            // otherwise it blends with itself instead of reading past the end.
            int64_t next = i + 1 < length ? i + 1 : (v.mix.loop ? 0 : i);
            // A mono clip answers for channel 1 with its only channel, so it reaches both sides.
            auto at = [&](int64_t frame, int channel) {
                return samples[frame * inChannels + std::min(channel, inChannels - 1)];
            };
            float l = at(i, 0) + (at(next, 0) - at(i, 0)) * frac;
            float r = at(i, 1) + (at(next, 1) - at(i, 1)) * frac;
            float* o = out + static_cast<size_t>(f) * channels;
            if (channels == 1) {
                o[0] += (l + r) * 0.5f * v.mix.gain * mMasterVolume;
            } else {
                o[0] += l * left;
                o[1] += r * right;
            }
            v.position += step;
            if (v.position >= static_cast<double>(length)) {
                // The overshoot is kept so that the loop stays in time: in a clip of 100 frames,
                // 100.5 becomes 0.5, not 0.
                if (v.mix.loop)
                    v.position = std::fmod(v.position, static_cast<double>(length));
                else
                    done = true;
            }
        }
        if (done) finished.push_back(id);
    }
    // Erased only now, because erasing inside the loop above would invalidate its iterator.
    for (uint32_t id : finished) mVoices.erase(id);
    for (size_t i = 0; i < static_cast<size_t>(frames) * channels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
