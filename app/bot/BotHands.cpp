/*
 * Turns the bot's inputs into scenario commands that run at once and are also kept as text. The
 * input methods only choose the words; Send writes the line down and passes the same words to the
 * runner. Frames steps the game straight away but only adds to a count, which the next command
 * writes out ahead of itself.
 */
#include "app/bot/BotHands.h"

#include <fmt/format.h>

#include "app/runner/Scenario.h"

namespace bot {

namespace {

// A backslash goes before each quote or backslash in the text, so neither can end the quoted word
// early.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

engine::Result<void> BotHands::Send(std::vector<std::string> words) {
    // Frames already run come before the command that followed them: three calls of Frames(1) and
    // then a tap give "frames 3" and the tap's line.
    if (mPendingFrames > 0) {
        mLines.push_back(fmt::format("frames {}", mPendingFrames));
        mPendingFrames = 0;
    }
    std::vector<runner::Word> scenarioWords;
    std::string line;
    for (size_t i = 0; i < words.size(); ++i) {
        // Widget paths go quoted, and so does any word with a blank ("Mouse X"), so the line
        // reads back as it was sent.
        const bool path =
            (i == 1 && (words[0] == "tap" || words[0] == "click" || words[0] == "slider" ||
                        words[0] == "press" || words[0] == "release")) ||
            words[i].find(' ') != std::string::npos;
        scenarioWords.push_back({words[i], path});
        if (!line.empty()) line += ' ';
        line += path ? Quoted(words[i]) : words[i];
    }
    // The line is kept before the command runs, so one that returns an error is listed too.
    mLines.push_back(line);
    return mScenario.RunLine(scenarioWords);
}

engine::Result<void> BotHands::Tap(const std::string& path) {
    return Send({"tap", path});
}
engine::Result<void> BotHands::Press(const std::string& path) {
    return Send({"press", path});
}
engine::Result<void> BotHands::Release(const std::string& path) {
    return Send({"release", path});
}
engine::Result<void> BotHands::KeyTap(const std::string& key) {
    return Send({"key.tap", key});
}
engine::Result<void> BotHands::Click(const std::string& path) {
    return Send({"click", path});
}
engine::Result<void> BotHands::Slide(const std::string& path, float value) {
    // The shortest text that reads back as the same float: 0.5f gives "0.5".
    return Send({"slider", path, fmt::format("{}", value)});
}
engine::Result<void> BotHands::KeyDown(const std::string& key) {
    return Send({"key.down", key});
}
engine::Result<void> BotHands::KeyUp(const std::string& key) {
    return Send({"key.up", key});
}
engine::Result<void> BotHands::ButtonDown(const std::string& name) {
    return Send({"button.down", name});
}
engine::Result<void> BotHands::ButtonUp(const std::string& name) {
    return Send({"button.up", name});
}
engine::Result<void> BotHands::Axis(const std::string& name, float value) {
    return Send({"axis", name, fmt::format("{}", value)});
}

void BotHands::Frames(long count) {
    mPendingFrames += count;
    mScenario.Frames(count);
}

}  // namespace bot
