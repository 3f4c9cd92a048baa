// The settings panel's render quality and anti-aliasing. The renderer reads them from the
// display settings every frame; the player's choice is stored under keys of its own and laid
// over the settings file's values at once and after every scene load, so it survives a
// restart. Before the player chose, the settings file's values stand.
#pragma once

#include <array>
#include <string_view>

namespace game {

struct RenderOptions {
    static constexpr const char* kQualityKey = "Options.Quality";  // "low", "medium", "high"
    static constexpr const char* kMsaaKey = "Options.Msaa";        // samples: 0, 2, 4 or 8

    static constexpr std::array<std::string_view, 3> kQualities{"low", "medium", "high"};
    static constexpr std::array<int, 4> kMsaaChoices{0, 2, 4, 8};

    // The quality in force, as an index into kQualities (medium for a name it does not know).
    static int qualityIndex();
    // The multisampling in force: the display setting's own, or the quality's when it leaves
    // the choice to the quality.
    static int msaaSamples();

    // Each stores the choice and applies it at once; indices outside the tables are clamped.
    static void SetQuality(int index);
    static void SetMsaaChoice(int index);

    // The stored choices onto the display settings. A stored value that is not one of the
    // choices (an edited store) is left out with one error line naming the key.
    static void Apply();

    // The labels the panel shows: "LOW", "MEDIUM", "HIGH"; "OFF", "2×", "4×", "8×".
    static const char* QualityLabel(int index);
    static const char* MsaaLabel(int samples);
};

}  // namespace game
