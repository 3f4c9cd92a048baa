/*
 * Simulates an ad network inside the running world: calls to load, show, click or close an ad put
 * their answers in a queue instead of raising events directly. BeginFrame delivers what is due,
 * ends a full-screen ad that has run its time, then refreshes visible views and syncs the overlay.
 * Units sit in one deque and queued answers look them up again by format and id; load outcomes
 * compare a generation and answers about the showing ad compare a serial, so outdated ones drop
 * out. Loads fail until the start queued by InitializeSdk has been delivered. Fill decisions and
 * revenue share one seeded random sequence.
 */
#include "kits/adsdk/AdSdk.h"

#include "engine/ui/Screen.h"

#include <algorithm>
#include <limits>

#include "engine/core/World.h"
#include "engine/device/Reachability.h"
#include "fmt/format.h"

namespace adsdk {
namespace {

// The bool exists so that the registration runs during static initialisation; the factory then
// builds one AdSdk for the world it is given.
const bool kRegistered = engine::RegisterSystem(
    500, [](engine::World& world) { return std::make_unique<AdSdk>(world); });

constexpr const char* kNetworkName = "Ironway Test Network";

// What an impression pays before the network's spread, in dollars.
double BaseRevenue(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return 0.012;
        case AdFormat::Rewarded:
            return 0.02;
        case AdFormat::RewardedInterstitial:
            return 0.015;
        case AdFormat::Banner:
            return 0.0008;
        case AdFormat::MRec:
            return 0.002;
    }
    // Reached only by a value outside the enum, since each format returns above.
    return 0.0;
}

bool IsRewardedKind(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

}  // namespace

AdSdk::AdSdk(engine::World& world)
    : mWorld(world), mSettings(LoadAdNetworkSettings()), mOverlay(world) {
    Seed(mSettings.seed);
}

AdSdk::~AdSdk() {
    // Its views go with it: the next world's screens have the whole screen again.
    engine::Screen::SetReserved({});
}

AdSdk* AdSdk::current() {
    engine::World* world = engine::World::currentOrNull();
    return world ? world->system<AdSdk>() : nullptr;
}

// Latencies, ad durations and refresh times are all measured on this clock, so slowing or pausing
// scaled game time does not hold them back.
double AdSdk::now() const {
    return mWorld.time().unscaledTime;
}

void AdSdk::SetSdkKey(std::string sdkKey) {
    mSdkKey = std::move(sdkKey);
}

void AdSdk::InitializeSdk() {
    // A call while the start is still queued is dropped, because the pending event will answer it
    // too.
    if (mInitializing) return;
    mOverlay.Ensure();
    // Once started, a further call tells its caller again, for whoever subscribed late.
    const double latency = mInitialized ? 0.0 : mSettings.initializeLatency;
    mInitializing = true;
    Enqueue(latency, [this] {
        // Both flags change before the event is raised, so a handler can load ads or call
        // InitializeSdk again. The privacy flags are read here, at delivery, and so include
        // changes made after the call.
        mInitializing = false;
        mInitialized = true;
        SdkConfiguration configuration;
        configuration.isSuccessfullyInitialized = true;
        configuration.hasUserConsent = mHasUserConsent;
        configuration.doNotSell = mDoNotSell;
        configuration.isAgeRestrictedUser = mAgeRestrictedUser;
        OnSdkInitializedEvent.Raise(configuration);
    });
}

void AdSdk::FailNextLoads(int count, ErrorCode code) {
    // Replaces any failures left from an earlier call rather than adding to them; zero or a
    // negative count cancels them.
    mForcedLoadFailures = std::max(0, count);
    mForcedLoadCode = code;
}

void AdSdk::FailNextDisplays(int count) {
    mForcedDisplayFailures = std::max(0, count);
}

void AdSdk::Seed(uint64_t seed) {
    mRandomState = seed;
}

// SplitMix64: small, fast and the same on every platform.
double AdSdk::NextDraw() {
    // The state moves on by a fixed step and the mixing works on a copy, so the same seed gives
    // the same draws in the same order.
    uint64_t z = (mRandomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Dropping 11 of 64 bits leaves 53, which a double holds exactly. Scaling by 2 to the power
    // -53 gives a value from 0 up to, but not including, 1.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

void AdSdk::Enqueue(double delay, std::function<void()> deliver) {
    // A negative delay counts as zero. The rising sequence number orders answers due at the same
    // time and lets BeginFrame tell new entries from old ones.
    mQueue.push_back({now() + std::max(0.0, delay), ++mSequence, std::move(deliver)});
}

void AdSdk::BeginFrame() {
    const double t = now();
    // Only what was queued before this pass: an answer that asks again waits for a frame.
    const uint64_t lastSequence = mSequence;
    // Each round searches the whole queue again, because a delivered callback may have added
    // entries. The earliest due time goes first and ties go by sequence: entries (due 9.5,
    // sequence 4), (9.0, 7) and (9.0, 5) at time 10 are delivered as 5, 7, 4.
    for (;;) {
        auto next = mQueue.end();
        for (auto it = mQueue.begin(); it != mQueue.end(); ++it) {
            if (it->due > t || it->sequence > lastSequence) continue;
            if (next == mQueue.end() || it->due < next->due ||
                (it->due == next->due && it->sequence < next->sequence)) {
                next = it;
            }
        }
        if (next == mQueue.end()) break;
        // The callback is moved out and its entry erased before it runs. It may call Enqueue,
        // which can reallocate the vector and would invalidate the iterator and a function still
        // stored there.
        std::function<void()> deliver = std::move(next->deliver);
        mQueue.erase(next);
        deliver();
    }

    // Comes after the deliveries, so when one long frame spans the whole ad, the displayed event
    // queued by Show still goes out before the hidden event.
    if (mShowing && mShowing->endsAt <= t) FinishShowing(true);

    // A negative nextRefresh means no refresh is planned. RequestAd only queues its outcome, so no
    // event handler runs inside this loop and adds units to the deque being walked.
    for (AdUnit& unit : mUnits) {
        if (!unit.created || !unit.visible || unit.nextRefresh < 0.0 || unit.nextRefresh > t)
            continue;
        if (unit.state == AdUnitState::Loading) continue;
        // Cleared so that one due time makes one request; the outcome sets the next time if the
        // view is still visible.
        unit.nextRefresh = -1.0;
        RequestAd(unit);
    }
    mOverlay.Sync(*this);
}

void AdSdk::EndFrame() {
    mOverlay.Sync(*this);
}

void AdSdk::ShowMediationDebugger() {
    mDebuggerShowing = true;
    mOverlay.Ensure();
}

AdUnit* AdSdk::FindUnitMutable(AdFormat format, const std::string& adUnitId) {
    for (AdUnit& unit : mUnits) {
        // Format and id together are the key, so the same id under two formats is two separate
        // units.
        if (unit.format == format && unit.id == adUnitId) return &unit;
    }
    return nullptr;
}

const AdUnit* AdSdk::FindUnit(AdFormat format, const std::string& adUnitId) const {
    for (const AdUnit& unit : mUnits) {
        if (unit.format == format && unit.id == adUnitId) return &unit;
    }
    return nullptr;
}

AdUnit& AdSdk::UnitFor(AdFormat format, const std::string& adUnitId) {
    if (AdUnit* unit = FindUnitMutable(format, adUnitId)) return *unit;
    // Adding at the end of a deque leaves references to existing units valid, so a caller may keep
    // its AdUnit& while others are added.
    AdUnit& unit = mUnits.emplace_back();
    unit.format = format;
    unit.id = adUnitId;
    return unit;
}

FullScreenAdEvents& AdSdk::FullScreenEvents(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return Rewarded;
        case AdFormat::RewardedInterstitial:
            return RewardedInterstitial;
        // Callers pass full-screen formats only; a view format would end up with the Interstitial
        // events.
        default:
            return Interstitial;
    }
}

AdViewEvents& AdSdk::ViewEvents(AdFormat format) {
    return format == AdFormat::MRec ? MRec : Banner;
}

// Only Impression passes a revenue; the other events carry the default of 0.0.
AdInfo AdSdk::InfoFor(const AdUnit& unit, const std::string& placement, double revenue) const {
    AdInfo info;
    info.adUnitIdentifier = unit.id;
    info.adFormat = AdFormatName(unit.format);
    info.networkName = kNetworkName;
    info.placement = placement;
    info.revenue = revenue;
    return info;
}

// Asks the network for an ad; the outcome is drawn now and delivered after the latency.
void AdSdk::RequestAd(AdUnit& unit) {
    unit.state = AdUnitState::Loading;
    ++unit.loads;
    // A new generation makes any outcome still queued for this unit outdated. If CreateView runs
    // twice during a load, generation 1 is dropped on delivery and only generation 2 reports.
    const uint64_t generation = ++unit.generation;
    std::optional<ErrorCode> failure;
    // The order decides which error is reported and what is used up. A forced failure is spent
    // only when the SDK is started, the id is not empty and a network is reachable. A draw is
    // taken only for a fill rate between 0 and 1: at 0.75 a draw of 0.74 fills and 0.75 fails.
    if (!mInitialized) {
        failure = ErrorCode::SdkNotInitialized;
    } else if (unit.id.empty()) {
        failure = ErrorCode::InvalidAdUnitId;
    } else if (engine::device::Reachability() == engine::device::NetworkReachability::None) {
        failure = ErrorCode::NoNetwork;
    } else if (mForcedLoadFailures > 0) {
        --mForcedLoadFailures;
        failure = mForcedLoadCode;
    } else if (mSettings.fillRate <= 0.0f ||
               (mSettings.fillRate < 1.0f && NextDraw() >= mSettings.fillRate)) {
        failure = mSettings.noFillCode;
    }
    // Copied by value because the callback runs in a later delivery and finds the unit again by
    // this key.
    const AdFormat format = unit.format;
    const std::string id = unit.id;
    Enqueue(mSettings.loadLatency, [this, format, id, generation, failure] {
        AdUnit* unit = FindUnitMutable(format, id);
        if (!unit || unit->generation != generation || unit->state != AdUnitState::Loading) return;
        const bool view = !IsFullScreen(format);
        if (failure) {
            unit->state = AdUnitState::Failed;
            ++unit->failures;
            // A later fill does not clear this, so the debugger keeps listing the last error.
            unit->hasError = true;
            unit->lastError = *failure;
            ErrorInfo error{*failure,
                            fmt::format("{} ad unit {} failed to load", AdFormatName(format), id)};
            // A view tries again at its next refresh while it is on screen.
            if (view && unit->visible) unit->nextRefresh = now() + mSettings.viewRefreshSeconds;
            if (view)
                ViewEvents(format).OnAdLoadFailedEvent.Raise(id, error);
            else
                FullScreenEvents(format).OnAdLoadFailedEvent.Raise(id, error);
            return;
        }
        // Set before the loaded event, so a handler can show a full-screen ad straight from it.
        unit->state = AdUnitState::Ready;
        ++unit->fills;
        AdInfo info = InfoFor(*unit, "");
        if (view) {
            ViewEvents(format).OnAdLoadedEvent.Raise(id, info);
            // The handler may have hidden the view, so visibility is read afresh; a hidden view
            // keeps its ad without an impression or a refresh time.
            if (AdUnit* still = FindUnitMutable(format, id); still && still->visible) {
                Impression(*still, "");
                still->nextRefresh = now() + mSettings.viewRefreshSeconds;
            }
        } else {
            FullScreenEvents(format).OnAdLoadedEvent.Raise(id, info);
        }
    });
}

void AdSdk::Load(AdFormat format, const std::string& adUnitId) {
    AdUnit& unit = UnitFor(format, adUnitId);
    // One request at a time; the ad on screen is not replaced under the player.
    if (unit.state == AdUnitState::Loading || unit.state == AdUnitState::Showing) return;
    // An ad already waiting is kept; the caller hears again that it is there.
    if (unit.state == AdUnitState::Ready) {
        // The generation stays the same because no new ad is requested. If the waiting ad is shown
        // before the delivery, the state check drops this repeated answer.
        const uint64_t generation = unit.generation;
        Enqueue(mSettings.loadLatency, [this, format, adUnitId, generation] {
            const AdUnit* ready = FindUnit(format, adUnitId);
            if (!ready || ready->generation != generation || ready->state != AdUnitState::Ready)
                return;
            FullScreenEvents(format).OnAdLoadedEvent.Raise(adUnitId, InfoFor(*ready, ""));
        });
        return;
    }
    RequestAd(unit);
}

bool AdSdk::IsReady(AdFormat format, const std::string& adUnitId) const {
    const AdUnit* unit = FindUnit(format, adUnitId);
    // While any full-screen ad is showing this is false even for a loaded unit, matching the
    // refusal in Show.
    return unit && unit->state == AdUnitState::Ready && !mShowing;
}

void AdSdk::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    // An id that was never loaded gets a unit here, so the not-ready failure has somewhere to be
    // recorded.
    AdUnit& unit = UnitFor(format, adUnitId);
    std::optional<ErrorCode> failure;
    // Forced failures are tested last, so they are spent only on a show that would otherwise have
    // worked. The other two failures leave the unit's state alone and a loaded ad stays loaded.
    if (mShowing)
        failure = ErrorCode::FullscreenAdAlreadyShowing;
    else if (unit.state != AdUnitState::Ready)
        failure = ErrorCode::FullscreenAdNotReady;
    else if (mForcedDisplayFailures > 0)
        failure = ErrorCode::DisplayFailed;

    if (failure) {
        if (*failure == ErrorCode::DisplayFailed) {
            // The ad was used up by the failed attempt.
            --mForcedDisplayFailures;
            unit.state = AdUnitState::NotLoaded;
            ++unit.generation;
        }
        unit.hasError = true;
        unit.lastError = *failure;
        ErrorInfo error{*failure, fmt::format("{} ad unit {} failed to display",
                                              AdFormatName(format), adUnitId)};
        AdInfo info = InfoFor(unit, placement);
        Enqueue(0.0, [this, format, adUnitId, error, info] {
            FullScreenEvents(format).OnAdDisplayFailedEvent.Raise(adUnitId, error, info);
        });
        return;
    }

    // State and mShowing change at once, before the displayed event, so a second Show in the same
    // frame is already refused.
    unit.state = AdUnitState::Showing;
    ShowingAd showing;
    showing.format = format;
    showing.adUnitId = adUnitId;
    showing.placement = placement;
    showing.startedAt = now();
    showing.endsAt = now() + mSettings.fullScreenAdSeconds;
    // Each show has its own serial, so a queued answer for one show cannot act on a later show of
    // the same unit.
    showing.serial = ++mShowSerial;
    mShowing = showing;
    const uint64_t serial = showing.serial;
    Enqueue(0.0, [this, format, adUnitId, placement, serial] {
        if (!mShowing || mShowing->serial != serial) return;
        AdUnit* unit = FindUnitMutable(format, adUnitId);
        if (!unit) return;
        FullScreenEvents(format).OnAdDisplayedEvent.Raise(adUnitId, InfoFor(*unit, placement));
        if (AdUnit* still = FindUnitMutable(format, adUnitId)) Impression(*still, placement);
    });
}

void AdSdk::Impression(AdUnit& unit, const std::string& placement) {
    ++unit.impressions;
    // The factor runs from 0.75 to just under 1.25, so an interstitial pays from 0.009 to just
    // under 0.015 dollars. Each impression takes one draw and so shifts the fill decisions that
    // follow.
    const double revenue = BaseRevenue(unit.format) * (0.75 + 0.5 * NextDraw());
    AdInfo info = InfoFor(unit, placement, revenue);
    if (IsFullScreen(unit.format))
        FullScreenEvents(unit.format).OnAdRevenuePaidEvent.Raise(unit.id, info);
    else
        ViewEvents(unit.format).OnAdRevenuePaidEvent.Raise(unit.id, info);
}

// Ends the showing ad: run to its end (a rewarded kind grants its reward) or closed early.
void AdSdk::FinishShowing(bool completed) {
    if (!mShowing) return;
    // Copied and cleared before any event, so a handler of the reward or hidden event can load or
    // show the next ad. The reward comes before the hidden event.
    const ShowingAd showing = *mShowing;
    mShowing.reset();
    AdUnit& unit = UnitFor(showing.format, showing.adUnitId);
    unit.state = AdUnitState::NotLoaded;
    ++unit.generation;
    AdInfo info = InfoFor(unit, showing.placement);
    FullScreenAdEvents& events = FullScreenEvents(showing.format);
    if (completed && IsRewardedKind(showing.format) && mSettings.grantRewards) {
        events.OnAdReceivedRewardEvent.Raise(showing.adUnitId, Reward{"coins", 1}, info);
    }
    events.OnAdHiddenEvent.Raise(showing.adUnitId, info);
}

bool AdSdk::CloseShowingAd() {
    if (!mShowing) return false;
    const uint64_t serial = mShowing->serial;
    // The close lands with the next delivery, like every other answer of the SDK.
    Enqueue(0.0, [this, serial] {
        // After two taps on close, the first delivery ends the ad and the second finds no matching
        // serial.
        if (mShowing && mShowing->serial == serial) FinishShowing(false);
    });
    // Nothing may complete the ad between the tap and the delivery.
    mShowing->endsAt = std::numeric_limits<double>::infinity();
    return true;
}

bool AdSdk::ClickShowingAd() {
    if (!mShowing) return false;
    const ShowingAd showing = *mShowing;
    Enqueue(0.0, [this, showing] {
        // A click queued behind a close is dropped, because the ad has ended by then.
        if (!mShowing || mShowing->serial != showing.serial) return;
        const AdUnit* unit = FindUnit(showing.format, showing.adUnitId);
        if (!unit) return;
        FullScreenEvents(showing.format)
            .OnAdClickedEvent.Raise(showing.adUnitId, InfoFor(*unit, showing.placement));
    });
    return true;
}

bool AdSdk::ClickView(AdFormat format) {
    for (const AdUnit& unit : mUnits) {
        // The last ad stays on screen while the next one loads.
        if (unit.format != format || !unit.created || !unit.visible || unit.fills == 0) continue;
        const std::string id = unit.id;
        Enqueue(0.0, [this, format, id] {
            const AdUnit* u = FindUnit(format, id);
            if (u) ViewEvents(format).OnAdClickedEvent.Raise(id, InfoFor(*u, ""));
        });
        // Only the first matching view, in order of creation, gets the tap.
        return true;
    }
    return false;
}

void AdSdk::CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) {
    AdUnit& unit = UnitFor(format, adUnitId);
    // Creating an existing view again hides it, moves it and requests a new ad even during a load;
    // its counters and background colour stay.
    unit.created = true;
    unit.visible = false;
    unit.position = position;
    unit.nextRefresh = -1.0;
    RequestAd(unit);
}

void AdSdk::SetBannerBackgroundColor(const std::string& adUnitId, AdColor color) {
    // Does nothing for an unknown id, so the banner has to be created before its colour is set.
    if (AdUnit* unit = FindUnitMutable(AdFormat::Banner, adUnitId)) unit->background = color;
}

void AdSdk::SetViewVisible(AdFormat format, const std::string& adUnitId, bool visible) {
    AdUnit* unit = FindUnitMutable(format, adUnitId);
    // A view that was never created has nothing to show.
    if (!unit || !unit->created) return;
    const bool wasVisible = unit->visible;
    unit->visible = visible;
    if (!visible) {
        unit->nextRefresh = -1.0;
        return;
    }
    // Showing a visible view again must neither count another impression nor push its refresh
    // back.
    if (wasVisible) return;
    // An ad loaded while hidden earns its impression now. If a load is still running, its delivery
    // does this instead; otherwise a new ad is requested.
    if (unit->state == AdUnitState::Ready) {
        const uint64_t generation = unit->generation;
        Enqueue(0.0, [this, format, adUnitId, generation] {
            AdUnit* shown = FindUnitMutable(format, adUnitId);
            // Hidden again before it reached the screen: no impression.
            if (shown && shown->visible && shown->generation == generation) Impression(*shown, "");
        });
        unit->nextRefresh = now() + mSettings.viewRefreshSeconds;
    } else if (unit->state != AdUnitState::Loading) {
        RequestAd(*unit);
    }
}

std::vector<std::string> AdSdk::MediationDebuggerLines() const {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("Mediation debugger - {}", kNetworkName));
    // Reports only whether a key is set, so the key itself does not reach the panel.
    lines.push_back(fmt::format("SDK {}, key {}", mInitialized ? "initialised" : "not initialised",
                                hasSdkKey() ? "set" : "not set"));
    lines.push_back(fmt::format("Consent {}, do not sell {}, age restricted {}",
                                mHasUserConsent ? "yes" : "no", mDoNotSell ? "yes" : "no",
                                mAgeRestrictedUser ? "yes" : "no"));
    if (mUnits.empty()) lines.push_back("No ad units");
    for (const AdUnit& unit : mUnits) {
        std::string line = fmt::format("{} \"{}\": {}", AdFormatName(unit.format), unit.id,
                                       AdUnitStateName(unit.state));
        if (!IsFullScreen(unit.format)) line += unit.visible ? ", shown" : ", hidden";
        line += fmt::format(" (loads {}, fills {}, failures {}, impressions {}", unit.loads,
                            unit.fills, unit.failures, unit.impressions);
        if (unit.hasError) line += fmt::format(", last error {}", ErrorCodeName(unit.lastError));
        line += ")";
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace adsdk
