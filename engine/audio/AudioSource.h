// Plays clips at its object: one main clip (play, stop, pause, loop, a position in it) and any
// number of overlapping one-shots, at its volume and pitch, heard in 3D as far as
// `spatialBlend` says.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioListener;

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float spatialBlend = 0.0f;   // 0: heard the same everywhere; 1: fades and pans with distance
    float minDistance = 1.0f;    // full volume up to here
    float maxDistance = 500.0f;  // silent beyond

    // Starts `clip` from its beginning (the main clip restarts if it was playing).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever plays already; the main clip is not affected.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
    // The main clip is playing (one-shots do not count).
    bool isPlaying() const { return mPlaying && !mPaused; }
    // Seconds into the main clip.
    float time() const { return mMain.time; }
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // One frame of real time; called by the audio system.
    void Advance(float dt, const AudioListener* listener);

private:
    struct Voice {
        uint32_t id = 0;
        AudioClipPtr clip;
        float time = 0.0f;
        float scale = 1.0f;
        VoiceMix sent;
    };
    VoiceMix MixFor(const Voice& voice, bool looping, const AudioListener* listener) const;
    void StartVoice(Voice& voice, bool oneShot);
    void StopAll();
    void LogOnce(bool& flag, const char* what);

    Voice mMain;
    bool mPlaying = false;
    bool mPaused = false;
    std::vector<Voice> mOneShots;
    bool mLoggedNoClip = false;
    bool mLoggedDisabled = false;
};

}  // namespace engine
