// How much the renderer spends on a frame.
#include "engine/graphics/RenderQuality.h"

#include <fmt/format.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/graphics/DisplaySettings.h"
#include "engine/harness/ScenarioCommands.h"

namespace engine {

namespace {

std::string& OverrideName() {
    static std::string name;
    return name;
}

// Set with a level of one's own; OverrideName() then holds its name.
std::optional<RenderQuality>& OverrideLevel() {
    static std::optional<RenderQuality> level;
    return level;
}

}  // namespace

bool RenderQuality::Named(std::string_view name, RenderQuality& out) {
    RenderQuality q;
    q.name = std::string(name);
    if (name == "low") {
        // Holds the frame rate on a software rasteriser: no shadow pass, no multisampling,
        // light worked out once a vertex, scenery only as far as it shows clearly and
        // sleepers only near the eye.
        q.shadowCascades = 0, q.shadowResolution = 1024, q.shadowDistance = 60.0f,
        q.shadowSoftness = 0;
        q.msaaSamples = 0, q.detailDistance = 80.0f, q.scatterDistance = 400.0f;
        q.smallObjectRatio = 0.008f, q.farTwinRatio = 0.03f, q.maxLamps = 4;
        q.vertexLighting = true, q.fineDetailDistance = 150.0f, q.groundDetailDistance = 300.0f;
        q.trackGroundDetailDistance = 60.0f;
    } else if (name == "medium") {
        q.shadowCascades = 2, q.shadowResolution = 1536, q.shadowDistance = 120.0f,
        q.shadowSoftness = 1;
        q.msaaSamples = 2, q.detailDistance = 150.0f, q.scatterDistance = 900.0f;
    } else if (name == "high") {
        q.shadowCascades = 3, q.shadowResolution = 2048, q.shadowDistance = 220.0f,
        q.shadowSoftness = 1;
        q.msaaSamples = 4, q.detailDistance = 260.0f, q.scatterDistance = 1600.0f;
        q.smallObjectRatio = 0.002f, q.maxLamps = 16;
    } else {
        return false;
    }
    out = q;
    return true;
}

RenderQuality RenderQuality::Current() {
    if (OverrideLevel()) return *OverrideLevel();
    RenderQuality q;
    const std::string& wanted =
        OverrideName().empty() ? DisplaySettings::quality().value() : OverrideName();
    if (!Named(wanted, q)) {
        static std::string reported;
        if (reported != wanted) {
            reported = wanted;
            LogError(fmt::format(
                "display.quality: unknown quality \"{}\" (low, medium, high); using medium",
                wanted));
        }
        Named("medium", q);
    }
    int msaa = DisplaySettings::msaa().value();
    if (OverrideName().empty() && msaa >= 0) {
        if (msaa == 0 || msaa == 2 || msaa == 4 || msaa == 8) {
            q.msaaSamples = msaa;
        } else {
            static int reported = -1;
            if (reported != msaa) {
                reported = msaa;
                LogError(fmt::format("display.msaa: {} is not 0, 2, 4 or 8; using the quality's {}",
                                     msaa, q.msaaSamples));
            }
        }
    }
    return q;
}

bool RenderQuality::Override(std::string_view name) {
    RenderQuality q;
    if (!name.empty() && !Named(name, q)) return false;
    OverrideName() = std::string(name);
    OverrideLevel().reset();
    return true;
}

void RenderQuality::Override(const RenderQuality& quality) {
    OverrideName() = quality.name;
    OverrideLevel() = quality;
}

namespace {
// A level, or a level with its shadows or multisampling changed (so that a run can measure
// what each costs): `render.quality medium shadows off msaa 0`.
[[maybe_unused]] const bool kQualityCommand =
    RegisterScenarioCommand("render.quality", [](const ScenarioArgs& args) -> Result<void> {
        const Error usage{"usage: render.quality low|medium|high [shadows off] [msaa 0|2|4|8]"};
        RenderQuality q;
        if (args.empty() || !RenderQuality::Named(args[0], q)) return usage;
        if (args.size() == 1) {
            RenderQuality::Override(args[0]);
            return {};
        }
        if (args.size() % 2 == 0) return usage;
        for (size_t i = 1; i + 1 < args.size(); i += 2) {
            const std::string &what = args[i], &value = args[i + 1];
            if (what == "shadows" && value == "off") {
                q.shadowCascades = 0;
            } else if (what == "msaa" &&
                       (value == "0" || value == "2" || value == "4" || value == "8")) {
                q.msaaSamples = std::stoi(value);
            } else {
                return usage;
            }
            q.name += " " + what + " " + value;
        }
        RenderQuality::Override(q);
        return {};
    });
}  // namespace

}  // namespace engine
