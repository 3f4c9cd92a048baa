/*
 * Decodes a sound file through libsndfile into a mono or stereo clip, checking its header before
 * memory is set aside for the samples.
 */
#include "engine/audio/AudioFileDecoder.h"

#include <fmt/format.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {
namespace {

struct CloseFile {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

Result<AudioClipPtr> DecodeSoundFile(const std::string& path, std::string name) {
    SF_INFO info{};
    // The owner closes the file on every return below.
    std::unique_ptr<SNDFILE, CloseFile> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) {
        // A failed open leaves no handle, so the error is asked for with null.
        return Error{
            fmt::format("sound file \"{}\" could not be read: {}", path, sf_strerror(nullptr))};
    }
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 1) {
        return Error{fmt::format("sound file \"{}\" holds no sound", path)};
    }
    // Divided as double, so a fraction of a second past the limit still counts.
    if (static_cast<double>(info.frames) / info.samplerate > kLongestDecodedSeconds) {
        return Error{
            fmt::format("sound file \"{}\" is longer than {} s", path, kLongestDecodedSeconds)};
    }
    std::vector<float> decoded(static_cast<size_t>(info.frames) * info.channels);
    const sf_count_t frames = sf_readf_float(file.get(), decoded.data(), info.frames);
    if (frames < 1) {
        return Error{fmt::format("sound file \"{}\" could not be decoded: {}", path,
                                 sf_strerror(file.get()))};
    }
    // Fewer frames may be decoded than the header announced; the rest is cut off and not left as
    // silence.
    decoded.resize(static_cast<size_t>(frames) * info.channels);

    const int channels = std::min(info.channels, 2);
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    for (sf_count_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            // Channels past the second fold into the side they alternate with.
            float sum = 0.0f;
            int count = 0;
            // Averages every source channel of this side: with six channels, left takes 0, 2 and 4
            // and right takes 1, 3 and 5. Mono and stereo pass through, one source each.
            for (int source = c; source < info.channels; source += channels) {
                sum += decoded[static_cast<size_t>(f) * info.channels + source];
                ++count;
            }
            float v = sum / static_cast<float>(count);
            samples[static_cast<size_t>(f) * channels + c] =
                std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        }
    }
    return AudioClipPtr(std::make_shared<AudioClip>(std::move(name), info.samplerate, channels,
                                                    std::move(samples)));
}

}  // namespace engine
