/*
 * Turns a sound's name into samples in memory and keeps the result for the next request. Find
 * picks the route: names with a known file ending are loaded from the content folder, and other
 * names are parsed by Generated and synthesized by Tone, NoiseBurst or EngineHum. Each route ends
 * in a shared, read-only clip of floats that carries the requested string as its name, so a clip
 * field can be written back as it was read.
 */
#include "engine/audio/AudioClip.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/audio/AudioFileDecoder.h"
#include "engine/core/Content.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;
// Fades at the ends keep generated tones from clicking.
constexpr float kFadeSeconds = 0.005f;

// Little-endian whatever the host's byte order: 44 AC 00 00 gives 44100. The top byte is widened
// to unsigned first, so its shift does not run into an int's sign bit.
uint32_t ReadU32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t ReadU16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Calls `sample` once per index in rising order, which NoiseBurst needs for its running state.
// There is at least one sample, even for zero or negative seconds. The fade is capped at half the
// clip so that the two ramps do not overlap: 100 samples get two ramps of 50, and the first and
// last sample are 0.
std::vector<float> Generate(float seconds, const auto& sample) {
    int64_t count =
        std::max<int64_t>(1, std::llround(std::max(0.0f, seconds) * AudioClip::kGeneratedRate));
    std::vector<float> out(static_cast<size_t>(count));
    int64_t fade =
        std::min<int64_t>(count / 2, std::llround(kFadeSeconds * AudioClip::kGeneratedRate));
    for (int64_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / AudioClip::kGeneratedRate;
        float gain = 1.0f;
        if (fade > 0 && i < fade) gain = static_cast<float>(i) / fade;
        if (fade > 0 && count - 1 - i < fade) gain = static_cast<float>(count - 1 - i) / fade;
        out[static_cast<size_t>(i)] = sample(t, i, count) * gain;
    }
    return out;
}

bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // The whole text must be a number, so "440x" fails, as do "inf" and "nan". `out` may have been
    // written even when this returns false.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// Empty parts are kept ("tone::1" gives three), and there is at least one part even for an empty
// spec, so parts[0] exists.
std::vector<std::string> Split(const std::string& spec) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t colon = spec.find(':', start);
        parts.push_back(spec.substr(start, colon - start));
        if (colon == std::string::npos) return parts;
        start = colon + 1;
    }
}

Result<AudioClipPtr> Generated(const std::string& spec) {
    auto parts = Split(spec);
    auto bad = [&spec](const char* form) {
        return Error{fmt::format("sound \"{}\": expected {}", spec, form)};
    };
    // Generated sounds stay short: a typo must not allocate minutes of samples.
    auto seconds = [](float s) { return s > 0.0f && s <= 60.0f; };
    float a = 0, b = 0;
    if (parts[0] == "tone") {
        // The count is tested first because the later tests index into `parts`.
        if (parts.size() != 4 || (parts[1] != "sine" && parts[1] != "square") ||
            !ParseFloat(parts[2], a) || !ParseFloat(parts[3], b) || a <= 0.0f || !seconds(b)) {
            return bad("tone:sine|square:FREQUENCY:SECONDS");
        }
        return AudioClip::Tone(spec, parts[1] == "sine" ? Waveform::Sine : Waveform::Square, a, b);
    }
    if (parts[0] == "noise") {
        if (parts.size() != 2 || !ParseFloat(parts[1], a) || !seconds(a))
            return bad("noise:SECONDS");
        return AudioClip::NoiseBurst(spec, a);
    }
    if (parts[0] == "hum") {
        // The frequency must be above zero because EngineHum divides by it.
        if (parts.size() != 3 || !ParseFloat(parts[1], a) || !ParseFloat(parts[2], b) ||
            a <= 0.0f || !seconds(b)) {
            return bad("hum:FREQUENCY:SECONDS");
        }
        return AudioClip::EngineHum(spec, a, b);
    }
    return bad("a .wav file of the content folder, tone:..., noise:... or hum:...");
}

}  // namespace

// Rate and channels are raised to at least 1 because length() and frames() divide by them.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : mName(std::move(name)),
      mSampleRate(std::max(1, sampleRate)),
      mChannels(std::max(1, channels)),
      mSamples(std::move(samples)) {}

Result<AudioClipPtr> AudioClip::LoadWav(const std::string& path, std::string name) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Error{fmt::format("sound {}: cannot open the file", path)};
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
    auto bad = [&path](const std::string& what) {
        return Error{fmt::format("sound {}: {}", path, what)};
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return bad("not a RIFF/WAVE file");
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    // Walks the chunks after the 12-byte header, each with a 4-byte id and a 4-byte size. Unknown
    // chunks are stepped over, and samples are decoded only after the walk, so "fmt " may also
    // follow "data".
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = ReadU32(&bytes[at + 4]);
        size_t body = at + 8;
        if (size > bytes.size() - body)
            size = static_cast<uint32_t>(bytes.size() - body);  // cut short
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
            format = ReadU16(&bytes[body]);
            channels = ReadU16(&bytes[body + 2]);
            rate = static_cast<int>(ReadU32(&bytes[body + 4]));
            bits = ReadU16(&bytes[body + 14]);
            // The extensible form keeps the real format code in the first two bytes of its
            // sub-format, at offset 24, hence the minimum of 26.
            if (format == 0xFFFE && size >= 26) format = ReadU16(&bytes[body + 24]);  // extensible
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            data = &bytes[body];
            dataSize = size;
        }
        // Chunks are padded to an even length: a body of 5 bytes takes up 6.
        at = body + size + (size & 1);
    }
    if (!format) return bad("no fmt chunk");
    if (!data) return bad("no data chunk");
    if (channels < 1 || channels > 2)
        return bad(fmt::format("{} channels (mono or stereo only)", channels));
    if (rate < 1000 || rate > 192000) return bad(fmt::format("sample rate {}", rate));
    bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool floats = format == 3 && bits == 32;
    if (!pcm && !floats)
        return bad(fmt::format("format {} with {} bits is not supported", format, bits));

    size_t width = static_cast<size_t>(bits / 8);
    size_t count = dataSize / width;
    // Drops an incomplete last frame: 10 bytes of 16-bit stereo are 5 samples, of which 4 are
    // kept.
    count -= count % static_cast<size_t>(channels);
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = data + i * width;
        float v = 0.0f;
        if (floats) {
            uint32_t raw = ReadU32(p);
            std::memcpy(&v, &raw, 4);
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128; the wider ones are signed.
            v = (static_cast<int>(p[0]) - 128) / 128.0f;
        } else if (bits == 16) {
            v = static_cast<int16_t>(ReadU16(p)) / 32768.0f;
        } else if (bits == 24) {
            // Moves the 24 bits to the top of the int so that shifting back down copies the sign:
            // FF FF FF becomes -1, not 16777215.
            int32_t s = (p[0] | p[1] << 8 | p[2] << 16) << 8;
            v = static_cast<float>(s >> 8) / 8388608.0f;
        } else {
            v = static_cast<float>(static_cast<int32_t>(ReadU32(p))) / 2147483648.0f;
        }
        // Matters for float files, which can hold values beyond 1, infinities or NaN; the PCM
        // conversions already land in range.
        samples[i] = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
    return AudioClipPtr(
        std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(samples)));
}

AudioClipPtr AudioClip::Tone(std::string name, Waveform wave, float frequency, float seconds,
                             float amplitude) {
    auto samples = Generate(seconds, [&](float t, int64_t, int64_t) {
        float s = std::sin(kTwoPi * frequency * t);
        // The square wave takes the sine's sign, so both shapes share the same period.
        if (wave == Waveform::Square) s = s >= 0.0f ? 1.0f : -1.0f;
        return s * amplitude;
    });
    return std::make_shared<AudioClip>(std::move(name), kGeneratedRate, 1, std::move(samples));
}

AudioClipPtr AudioClip::NoiseBurst(std::string name, float seconds, float amplitude,
                                   uint32_t seed) {
    // Seed 0 is replaced by 1, so both give the same noise.
    uint32_t state = seed ? seed : 1;
    auto samples = Generate(seconds, [&](float, int64_t i, int64_t count) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 span 0 to just under 2, shifted to -1 to just under 1.
        // The decay below falls from 1 to about 0.018 (e^-4) at the end.
        float white = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        float decay = std::exp(-4.0f * static_cast<float>(i) / static_cast<float>(count));
        return white * amplitude * decay;
    });
    return std::make_shared<AudioClip>(std::move(name), kGeneratedRate, 1, std::move(samples));
}

AudioClipPtr AudioClip::EngineHum(std::string name, float frequency, float seconds,
                                  float amplitude) {
    // Whole cycles only, so the loop point does not click.
    float cycles = std::max(1.0f, std::round(frequency * seconds));
    // The length is adjusted to fit the cycles: 55.3 Hz for 0.1 s is 5.53 cycles, rounded to 6,
    // which lasts about 0.108 s. Generate is not used here, since its fades would make a dip at
    // each loop.
    float length = cycles / frequency;
    int64_t count = std::max<int64_t>(1, std::llround(length * kGeneratedRate));
    std::vector<float> samples(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        float phase = kTwoPi * cycles * static_cast<float>(i) / static_cast<float>(count);
        // The overtones are whole multiples of the base, so they close at the loop point too.
        // Dividing by 1.75, the sum of the weights, keeps the peak within `amplitude`.
        float s = std::sin(phase) + 0.5f * std::sin(2.0f * phase) + 0.25f * std::sin(3.0f * phase);
        samples[static_cast<size_t>(i)] = s / 1.75f * amplitude;
    }
    return std::make_shared<AudioClip>(std::move(name), kGeneratedRate, 1, std::move(samples));
}

// Repeated requests share one clip, which the map keeps for the rest of the process. Failures are
// not stored, so a missing file is tried again on the next call.
Result<AudioClipPtr> AudioClip::Find(const std::string& spec) {
    static std::map<std::string, AudioClipPtr> loaded;
    auto it = loaded.find(spec);
    if (it != loaded.end()) return it->second;
    auto endsWith = [&](std::string_view end) {
        // Strictly longer, so a bare ".wav" does not count as a file and ends in Generated's
        // error.
        return spec.size() > end.size() &&
               spec.compare(spec.size() - end.size(), end.size(), end) == 0;
    };
    const bool isWav = endsWith(".wav");
    const bool isFile = isWav || endsWith(".ogg") || endsWith(".flac");
    if (isFile && (spec.find("..") != std::string::npos || spec.front() == '/')) {
        return Error{
            fmt::format("sound \"{}\": a path inside the content folder is expected", spec)};
    }
    Result<AudioClipPtr> clip = !isFile ? Generated(spec)
                                : isWav ? LoadWav(ContentPath(spec), spec)
                                        : DecodeSoundFile(ContentPath(spec), spec);
    if (clip) loaded[spec] = clip.value();
    return clip;
}

}  // namespace engine
