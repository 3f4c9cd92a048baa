/*
 * Wraps one engine world and steps it by a fixed frame time, so a test decides how much game time
 * passes. The engine's log is shared between worlds, so the constructor notes its length and later
 * log checks start from there.
 */
#include "tests/support/TestWorld.h"

#include <algorithm>

#include "engine/core/Content.h"

namespace testing_support {

FixtureContent::FixtureContent() {
    engine::SetContentDir(std::string(IRONWAY_SOURCE_DIR) + "/tests/fixtures");
}

TestWorld::TestWorld(double frameTime)
    : mWorld(std::make_unique<engine::World>()),
      mFrameTime(frameTime),
      mFirstLogLine(engine::LogLines().size()) {}

TestWorld::~TestWorld() = default;

engine::GameObject* TestWorld::Create(const std::string& name, engine::GameObject* parent) {
    return mWorld->CreateGameObject(name, parent ? &parent->transform() : nullptr);
}

void TestWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) mWorld->Frame(mFrameTime);
}

void TestWorld::Seconds(double seconds) {
    // Rounds to the nearest frame: at 1/60, 0.5 seconds gives 30 even if the division lands just
    // below it.
    int frames = static_cast<int>(seconds / mFrameTime + 0.5);
    Frames(frames);
}

std::vector<std::string> TestWorld::LogTexts() const {
    std::vector<std::string> texts;
    const auto& lines = engine::LogLines();
    for (size_t i = mFirstLogLine; i < lines.size(); ++i) texts.push_back(lines[i].text);
    return texts;
}

bool TestWorld::Logged(const std::string& text) const {
    auto texts = LogTexts();
    // Matches a whole line, not part of one.
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace testing_support
