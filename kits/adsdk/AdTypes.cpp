/*
 * Turns the SDK's enums into printable names, reads error codes back from their names, and splits
 * the formats into full-screen ads and views. Both error lookups walk one table, so the two
 * directions agree.
 */
#include "kits/adsdk/AdTypes.h"

#include <array>
#include <utility>

namespace adsdk {

// These are the network-style labels carried in AdInfo and messages, not the enumerator names:
// Interstitial gives INTER.
const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::RewardedInterstitial:
            return "REWARDED_INTER";
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::MRec:
            return "MREC";
    }
    return "UNKNOWN";
}

bool IsFullScreen(AdFormat format) {
    // Picks between the full-screen and view events in AdSdk; a format not listed here is treated
    // as a view.
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded ||
           format == AdFormat::RewardedInterstitial;
}

const char* AdViewPositionName(AdViewPosition position) {
    switch (position) {
        case AdViewPosition::TopLeft:
            return "TopLeft";
        case AdViewPosition::TopCenter:
            return "TopCenter";
        case AdViewPosition::TopRight:
            return "TopRight";
        case AdViewPosition::CenterLeft:
            return "CenterLeft";
        case AdViewPosition::Centered:
            return "Centered";
        case AdViewPosition::CenterRight:
            return "CenterRight";
        case AdViewPosition::BottomLeft:
            return "BottomLeft";
        case AdViewPosition::BottomCenter:
            return "BottomCenter";
        case AdViewPosition::BottomRight:
            return "BottomRight";
    }
    return "Unknown";
}

namespace {
// The size must match the number of rows: extra rows do not compile, but missing ones leave null
// names that ErrorCodeFromName would then compare against.
constexpr std::array<std::pair<ErrorCode, const char*>, 11> kErrorNames{{
    {ErrorCode::Unspecified, "Unspecified"},
    {ErrorCode::NoFill, "NoFill"},
    {ErrorCode::AdLoadFailed, "AdLoadFailed"},
    {ErrorCode::NetworkError, "NetworkError"},
    {ErrorCode::NetworkTimeout, "NetworkTimeout"},
    {ErrorCode::NoNetwork, "NoNetwork"},
    {ErrorCode::InvalidAdUnitId, "InvalidAdUnitId"},
    {ErrorCode::SdkNotInitialized, "SdkNotInitialized"},
    {ErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
    {ErrorCode::FullscreenAdNotReady, "FullscreenAdNotReady"},
    {ErrorCode::DisplayFailed, "DisplayFailed"},
}};
}  // namespace

const char* ErrorCodeName(ErrorCode code) {
    for (const auto& [c, name] : kErrorNames) {
        if (c == code) return name;
    }
    // A code without a row reads the same as ErrorCode::Unspecified.
    return "Unspecified";
}

std::optional<ErrorCode> ErrorCodeFromName(std::string_view name) {
    for (const auto& [c, n] : kErrorNames) {
        // The match is exact and case-sensitive: "NoFill" gives its code, while "nofill" gives no
        // value, which the caller has to handle.
        if (name == n) return c;
    }
    return std::nullopt;
}

}  // namespace adsdk
