// A world with the ad service on an object and a fast, answering local ad network.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/ads/QuorvaneSDK.h"
#include "kits/adsdk/AdSdk.h"
#include "tests/support/TestWorld.h"

namespace ads_testing {

// Remembers the order in which reward listeners were called.
class RewardListener : public engine::Component {
public:
    void RewardedAdReward() { calls->push_back(gameObject().name()); }
    std::vector<std::string>* calls = nullptr;
};

class AdServiceFixture {
public:
    static constexpr double kFrame = 0.05;

    AdServiceFixture() : world(kFrame), firstLine(engine::LogLines().size()) {
        sdk = world.world().system<adsdk::AdSdk>();
        sdk->settings().loadLatency = 0.0f;
        sdk->settings().initializeLatency = 0.0f;
        sdk->settings().fullScreenAdSeconds = 1.0f;
        service = world.CreateWith<game::QuorvaneSDK>("QuorvaneSDK");
    }

    // Starts the service and lets the network answer the first loads.
    void StartAds() {
        service->InitializeAds();
        world.Frames(3);
    }

    RewardListener* AddListener(const std::string& name) {
        auto* listener = world.CreateWith<RewardListener>(name);
        listener->calls = &rewardCalls;
        service->OnRewardedAdReward.AddListener(listener, &RewardListener::RewardedAdReward);
        return listener;
    }

    // Runs frames until the rewarded ad on screen has closed (run to its end or closed).
    void RunUntilNoAdShows() {
        for (int i = 0; i < 200 && sdk->showingAd(); ++i) world.Frames(1);
        world.Frames(2);
    }

    std::vector<engine::LogLine> Lines() const {
        const auto& all = engine::LogLines();
        return {all.begin() + static_cast<long>(firstLine), all.end()};
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& line : Lines()) texts.push_back(line.text);
        return texts;
    }
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& t : Texts()) n += t == text;
        return n;
    }
    // Forget what was logged so far.
    void MarkLog() { firstLine = engine::LogLines().size(); }

    testing_support::TestWorld world;
    size_t firstLine;
    adsdk::AdSdk* sdk = nullptr;
    game::QuorvaneSDK* service = nullptr;
    std::vector<std::string> rewardCalls;
};

}  // namespace ads_testing
