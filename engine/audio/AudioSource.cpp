/*
 * Runs a main voice and a list of one-shots, each with its own id on the device. StartVoice builds
 * the first mix and starts the voice; after that Advance, called once a frame, keeps a clock for
 * each voice next to the device's own, ends those that have run out and sends the mixes that
 * changed. Changes to fields such as volume or pitch, and Pause, therefore take effect at the next
 * Advance, while Play, Stop and SetTime reach the device at once.
 */
#include "engine/audio/AudioSource.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

IRONWAY_COMPONENT(AudioSource) {
    r.field("clip", &AudioSource::clip);
    r.field("volume", &AudioSource::volume);
    r.field("pitch", &AudioSource::pitch);
    r.field("loop", &AudioSource::loop);
    r.field("playOnAwake", &AudioSource::playOnAwake);
    r.field("mute", &AudioSource::mute);
    r.field("spatialBlend", &AudioSource::spatialBlend);
    r.field("minDistance", &AudioSource::minDistance);
    r.field("maxDistance", &AudioSource::maxDistance);
    r.method("Play", &AudioSource::Play);
    r.method("Stop", &AudioSource::Stop);
    r.method("Pause", &AudioSource::Pause);
    r.method("UnPause", &AudioSource::UnPause);
    r.method("PlayOneShot", &AudioSource::PlayOneShot);
}

// The flags are never reset, and Play and PlayOneShot share them, so once one of the two has
// logged a reason the other stays quiet about it.
void AudioSource::LogOnce(bool& flag, const char* what) {
    if (flag) return;
    flag = true;
    LogError(fmt::format("AudioSource on \"{}\": {}", World::PathOf(gameObject()), what));
}

// Works out the whole mix from the current fields and the listener. Both StartVoice and Advance
// use it, so a voice starts with the same values that later frames compare against.
VoiceMix AudioSource::MixFor(const Voice& voice, bool looping,
                             const AudioListener* listener) const {
    VoiceMix mix;
    // A negative pitch counts as 0, which holds the voice in place rather than playing it
    // backwards.
    mix.pitch = std::max(0.0f, pitch);
    mix.loop = looping;
    mix.paused = mPaused || AudioListener::pause();
    // Mute only zeroes the gain; the voice keeps moving, so unmuting lands where the clip would
    // have been.
    float gain = mute ? 0.0f : std::max(0.0f, volume) * voice.scale;
    float blend = math::Clamp01(spatialBlend);
    // Without a listener a spatial source plays at full gain and centred.
    if (blend > 0.0f && listener) {
        Vector3 offset = transform().position() - listener->transform().position();
        float distance = math::Magnitude(offset);
        // Falls off as 1/distance past the minimum, silent past the maximum.
        float attenuation = distance <= minDistance   ? 1.0f
                            : distance >= maxDistance ? 0.0f
                                                      : minDistance / distance;
        // Blends between no falloff and full falloff: minimum 1, distance 4 and blend 0.5 give an
        // attenuation of 0.25 and a factor of 1 - 0.75 * 0.5 = 0.625.
        gain *= 1.0f + (attenuation - 1.0f) * blend;
        mix.pan = blend * glm::dot(math::Normalized(offset), listener->transform().right());
    }
    mix.gain = gain;
    return mix;
}

// Gives the voice a new id on every start, a seek included, so a caller restarting a voice must
// stop the old id first. The clip, time and scale must be set before the call.
void AudioSource::StartVoice(Voice& voice, bool oneShot) {
    auto* audio = world().system<AudioSystem>();
    voice.id = Audio::NextVoiceId();
    voice.sent = MixFor(voice, oneShot ? false : loop, audio ? audio->listener() : nullptr);
    VoiceStart start;
    start.id = voice.id;
    start.clip = voice.clip;
    start.startTime = voice.time;
    // The plain volume, before mute and distance; the gain in the mix has both applied.
    start.volume = volume * voice.scale;
    start.oneShot = oneShot;
    start.source = World::PathOf(gameObject());
    start.mix = voice.sent;
    Audio::device().Start(start);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        LogOnce(mLoggedDisabled, "cannot play while disabled");
        return;
    }
    if (!clip) {
        LogOnce(mLoggedNoClip, "no clip to play");
        return;
    }
    if (mMain.id) Audio::device().Stop(mMain.id);
    // A fresh voice puts the time back to 0. It holds its own clip pointer, so assigning `clip`
    // later changes nothing until the next Play.
    mMain = Voice{};
    mMain.clip = clip;
    mPlaying = true;
    // Cleared before StartVoice, because MixFor reads it and the voice would otherwise start
    // paused.
    mPaused = false;
    StartVoice(mMain, false);
}

void AudioSource::Stop() {
    if (mMain.id) Audio::device().Stop(mMain.id);
    mMain = Voice{};
    mPlaying = false;
    mPaused = false;
}

void AudioSource::Pause() {
    mPaused = true;
}
void AudioSource::UnPause() {
    mPaused = false;
}

void AudioSource::SetTime(float seconds) {
    // Play sets this clip and Stop clears it, so a seek before the first Play or after the end
    // does nothing.
    if (!mMain.clip) return;
    float t = math::Clamp(seconds, 0.0f, mMain.clip->length());
    if (mPlaying) {
        // The device seeks by starting the voice again at the new place.
        Audio::device().Stop(mMain.id);
        // Goes through StartVoice and not Play, which would reset the time and the pause: a paused
        // clip seeks and stays paused.
        mMain.time = t;
        StartVoice(mMain, false);
    } else {
        mMain.time = t;
    }
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        LogOnce(mLoggedDisabled, "cannot play while disabled");
        return;
    }
    if (!oneShot) {
        LogOnce(mLoggedNoClip, "PlayOneShot without a clip");
        return;
    }
    Voice voice;
    voice.clip = std::move(oneShot);
    voice.scale = volumeScale;
    StartVoice(voice, true);
    // Stored only after StartVoice has filled in the id and the sent mix, which Advance and
    // StopAll need.
    mOneShots.push_back(std::move(voice));
}

void AudioSource::OnEnable() {
    if (auto* audio = world().system<AudioSystem>()) audio->AddSource(this);
    // Runs on each enable, not just the first. Play refuses a component that is not active and
    // enabled, so that state has to be set before this hook is called.
    if (playOnAwake && clip) Play();
}

void AudioSource::StopAll() {
    Stop();
    for (const Voice& v : mOneShots) Audio::device().Stop(v.id);
    mOneShots.clear();
}

void AudioSource::OnDisable() {
    StopAll();
    if (auto* audio = world().system<AudioSystem>()) audio->RemoveSource(this);
}

void AudioSource::OnDestroy() {
    StopAll();
}

// Moves the clocks first and sends mixes afterwards, so a voice that ends this frame gets no
// further update. One-shots follow the source's pause and pitch just like the main clip.
void AudioSource::Advance(float dt, const AudioListener* listener) {
    bool paused = mPaused || AudioListener::pause();
    float step = paused ? 0.0f : dt * std::max(0.0f, pitch);
    if (mPlaying) {
        mMain.time += step;
        float length = mMain.clip->length();
        if (mMain.time >= length) {
            // Wrapping keeps the remainder: 2.1 s in a clip of 2 s becomes 0.1 s. A clip of zero
            // length is stopped even when looping, since fmod by 0 gives NaN.
            if (loop && length > 0.0f)
                mMain.time = std::fmod(mMain.time, length);
            else
                Stop();
        }
    }
    std::erase_if(mOneShots, [&](Voice& v) {
        v.time += step;
        if (v.time < v.clip->length()) return false;
        // The device may have dropped the voice at its end already; stopping an id it no longer
        // has does nothing.
        Audio::device().Stop(v.id);
        return true;
    });
    // Compares with the last mix sent, so a source whose mix is unchanged makes no device call,
    // which on a sound card would take the audio lock.
    auto send = [&](Voice& v, bool looping) {
        VoiceMix mix = MixFor(v, looping, listener);
        if (mix.gain != v.sent.gain || mix.pitch != v.sent.pitch || mix.pan != v.sent.pan ||
            mix.loop != v.sent.loop || mix.paused != v.sent.paused) {
            v.sent = mix;
            Audio::device().SetMix(v.id, mix);
        }
    };
    if (mPlaying) send(mMain, loop);
    for (Voice& v : mOneShots) send(v, false);
}

}  // namespace engine
