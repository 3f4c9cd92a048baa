// The advertising SDK's value types: formats, positions, error codes, and what events carry.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace adsdk {

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, Banner, MRec };
const char* AdFormatName(AdFormat format);
bool IsFullScreen(AdFormat format);

enum class AdViewPosition {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Centered,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};
const char* AdViewPositionName(AdViewPosition position);

enum class ErrorCode {
    Unspecified,
    NoFill,
    AdLoadFailed,
    NetworkError,
    NetworkTimeout,
    NoNetwork,
    InvalidAdUnitId,
    SdkNotInitialized,
    FullscreenAdAlreadyShowing,
    FullscreenAdNotReady,
    DisplayFailed,
};
// The printable name ("NoFill"), as the ad service writes it after its failure lines.
const char* ErrorCodeName(ErrorCode code);
std::optional<ErrorCode> ErrorCodeFromName(std::string_view name);

struct ErrorInfo {
    ErrorCode code = ErrorCode::Unspecified;
    std::string message;
};

struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    std::string placement;
    double revenue = 0.0;  // what this impression paid, in dollars
};

struct Reward {
    std::string label;
    int amount = 0;
};

struct SdkConfiguration {
    bool isSuccessfullyInitialized = false;
    bool hasUserConsent = false;
    bool doNotSell = false;
    bool isAgeRestrictedUser = false;
};

// Colours are r, g, b, a in 0..1.
struct AdColor {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

}  // namespace adsdk
