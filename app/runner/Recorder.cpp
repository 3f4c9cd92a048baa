/*
 * Records a session as the text of a replay scenario. Begin makes the recorder the current one and
 * writes the head: seed, changed settings, screen size, stored preferences and network state.
 * After that, commands, scene loads, input events and frames are added in the order they are
 * reported. Each line goes through Write, which keeps the text in memory and also sends it to a
 * file if Begin opened one. SaveTo and SaveNext can therefore write out the session so far at any
 * moment.
 */
#include "app/runner/Recorder.h"

#include <fmt/format.h>

#include <filesystem>

#include "app/runner/Scenario.h"
#include "engine/device/Device.h"
#include "engine/device/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/settings/Setting.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Screen.h"
#include "kits/touch/InputEvent.h"

namespace runner {
namespace {

using T = touch::InputEvent::Type;

const engine::Setting<std::string> kReplayFolder{
    "replay.folder", "",
    "folder where the pause menu saves replays as ironway-replay-N.scenario (empty: the folder "
    "the game runs in)"};

// Holds the one current recorder without owning it. It returns a reference so that Begin and the
// destructor can assign to it.
Recorder*& Current() {
    static Recorder* recorder = nullptr;
    return recorder;
}

// These names become the second word of an `input` line. A type without a case here would be
// written as KeyDown, so a new type needs its own case.
const char* TypeName(T type) {
    switch (type) {
        case T::KeyDown:
            return "KeyDown";
        case T::KeyUp:
            return "KeyUp";
        case T::ButtonDown:
            return "ButtonDown";
        case T::ButtonUp:
            return "ButtonUp";
        case T::Axis:
            return "Axis";
        case T::MouseMove:
            return "MouseMove";
        case T::MouseWheel:
            return "MouseWheel";
        case T::TouchDown:
            return "TouchDown";
        case T::TouchMove:
            return "TouchMove";
        case T::TouchUp:
            return "TouchUp";
        case T::TouchCancel:
            return "TouchCancel";
        case T::ReleaseAll:
            return "ReleaseAll";
    }
    return "KeyDown";
}

const char* SourceName(touch::InputSource source) {
    switch (source) {
        case touch::kScenarioSource:
            return "scenario";
        case touch::kTouchMouseSource:
            return "touchmouse";
        default:
            return "desktop";
    }
}

// The reachability as the `net` command sets it; empty for a carrier network, which only the
// settings give (and the replay's settings give again).
std::string NetWord() {
    switch (engine::device::Reachability()) {
        case engine::device::NetworkReachability::None:
            return "offline";
        case engine::device::NetworkReachability::Wifi:
            return "online";
        case engine::device::NetworkReachability::Carrier:
            return "";
    }
    return "";
}

}  // namespace

// Returns text as one scenario word. Jump stays as it is, while say "hi" becomes "say \"hi\"".
// Empty text becomes a pair of quotes, since otherwise the word would vanish from the line. With
// `forceQuotes` even plain text is quoted, which marks it as a string.
std::string QuoteWord(const std::string& text, bool forceQuotes) {
    bool plain =
        !forceQuotes && !text.empty() && text.find_first_of(" \t\r\"#\\") == std::string::npos;
    if (plain) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

Recorder::~Recorder() {
    // If another recorder has begun since, the saver belongs to that one and must stay. Otherwise
    // it has to be removed, because it captures this object's address.
    if (Current() != this) return;
    Current() = nullptr;
    engine::device::SetReplaySaver(nullptr);
}

Recorder* Recorder::current() {
    return Current();
}

// An empty path records in memory only. A file that cannot be opened returns the error before this
// recorder becomes current or replaces the replay saver.
engine::Result<void> Recorder::Begin(uint64_t seed, const std::string& path) {
    if (!path.empty()) {
        mFile.open(path, std::ios::binary | std::ios::trunc);
        if (!mFile) return engine::Error{fmt::format("{}: cannot be written", path)};
        mPath = path;
    }
    mRecording = true;
    Current() = this;
    engine::device::SetReplaySaver([this] { return SaveNext(); });
    Write("replay 1");
    Write(fmt::format("seed {}", seed));
    for (const engine::SettingBase* setting : engine::Settings::All()) {
        nlohmann::json value = setting->valueJson();
        // A setting at its default gets no line, which keeps the head short.
        if (value == setting->defaultJson()) continue;
        // Strings are always quoted so that the text "5" stays apart from the number 5. Other
        // values are written as JSON and quoted only when needed: true stays bare, but a list
        // holding strings contains quotes and is escaped.
        std::string word =
            value.is_string() ? QuoteWord(value.get<std::string>(), true) : QuoteWord(value.dump());
        Write(fmt::format("setting {} {}", setting->name(), word));
    }
    // The size is remembered so that BeforeFrame writes a new line only after a change.
    mScreenWidth = engine::Screen::width();
    mScreenHeight = engine::Screen::height();
    Write(fmt::format("screen {} {}", mScreenWidth, mScreenHeight));
    // The store the session started from, whatever file it came from.
    Write("prefs.clear");
    // Held here: a range over the items of a temporary would outlive the temporary.
    const nlohmann::json entries = engine::PlayerPrefs::Entries();
    for (const auto& [key, entry] : entries.items()) {
        const std::string kind = entry["kind"].get<std::string>();
        const nlohmann::json& value = entry["value"];
        std::string text;
        if (kind == "int") text = std::to_string(value.get<long long>());
        if (kind == "float") {
            // A float already held as text is copied as it stands. A number is narrowed to float
            // first, so 0.1f is written as 0.1 and not as the longer 0.10000000149011612 of its
            // double form.
            text = value.is_string() ? value.get<std::string>()
                                     : fmt::format("{}", static_cast<float>(value.get<double>()));
        }
        if (kind == "string") text = QuoteWord(value.get<std::string>(), true);
        Write(fmt::format("prefs.{} {} {}", kind, QuoteWord(key), text));
    }
    mNet = NetWord();
    if (!mNet.empty()) Write("net " + mNet);
    return {};
}

void Recorder::Line(const std::vector<Word>& words) {
    if (!mRecording || words.empty()) return;
    std::string line;
    for (const Word& w : words) {
        if (!line.empty()) line += ' ';
        // An unquoted word goes back as it was written: quoting it would make it a string.
        line += w.quoted ? QuoteWord(w.text, true) : w.text;
    }
    Write(line);
}

void Recorder::Load(int buildIndex) {
    if (mRecording) Write(fmt::format("load {}", buildIndex));
}

// Writes the type, the source and then only the fields that type uses, so a button named Jump
// gives `input ButtonDown desktop Jump`. The order of the fields is part of the replay format.
void Recorder::Input(const touch::InputEvent& e) {
    if (!mRecording) return;
    std::string line = fmt::format("input {} {}", TypeName(e.type), SourceName(e.source));
    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp:
            line += fmt::format(" {}", touch::KeyCodeName(e.key));
            break;
        case T::ButtonDown:
        case T::ButtonUp:
            line += " " + QuoteWord(e.name);
            break;
        case T::Axis:
            line += fmt::format(" {} {}", QuoteWord(e.name), e.value);
            break;
        case T::MouseMove:
            line += fmt::format(" {} {} {} {}", e.position.x, e.position.y, e.delta.x, e.delta.y);
            break;
        case T::MouseWheel:
            line += fmt::format(" {}", e.value);
            break;
        case T::TouchDown:
        case T::TouchMove:
        case T::TouchUp:
        case T::TouchCancel:
            line += fmt::format(" {} {} {}", e.id, e.position.x, e.position.y);
            break;
        case T::ReleaseAll:
            break;
    }
    Write(line);
}

// Has to run before the frame's own line is written, so that a changed screen or network state
// stands ahead of the frame it applies to.
void Recorder::BeforeFrame() {
    if (!mRecording) return;
    if (engine::Screen::width() != mScreenWidth || engine::Screen::height() != mScreenHeight) {
        mScreenWidth = engine::Screen::width();
        mScreenHeight = engine::Screen::height();
        Write(fmt::format("screen {} {}", mScreenWidth, mScreenHeight));
    }
    std::string net = NetWord();
    if (net != mNet) {
        // The state is remembered even when it has no word. Going from online to a carrier network
        // writes nothing, but coming back then counts as a change and writes `net online` again.
        mNet = net;
        if (!net.empty()) Write("net " + net);
    }
}

void Recorder::Frame(long number, double seconds) {
    if (!mRecording) return;
    Write(fmt::format("frame {} {}", number, seconds));
    // Often enough that a run which ends badly still leaves most of its replay.
    if (mFile.is_open() && ++mFramesSinceFlush >= 60) {
        mFramesSinceFlush = 0;
        mFile.flush();
    }
}

// Writes the whole text from the head on, so a save made in mid-session is a complete replay up to
// that point.
engine::Result<void> Recorder::SaveTo(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << mText;
    // Flushing before the test brings out write errors that would otherwise stay hidden in the
    // buffer. A failed open is caught by the same test.
    out.flush();
    if (!out) return engine::Error{fmt::format("{}: cannot be written", path)};
    return {};
}

engine::Result<std::string> Recorder::SaveNext() const {
    namespace fs = std::filesystem;
    fs::path folder =
        kReplayFolder.value().empty() ? fs::path(".") : fs::path(kReplayFolder.value());
    std::error_code error;
    // Takes the lowest free number: with files 1 and 3 present, the next save is 2. Existing
    // replays are passed over, not overwritten.
    for (int n = 1; n < 100000; ++n) {
        fs::path file = folder / fmt::format("ironway-replay-{}.scenario", n);
        // With the error code argument a failed lookup returns false and does not throw, so the
        // save is tried and reports the problem itself.
        if (fs::exists(file, error)) continue;
        engine::Result<void> saved = SaveTo(file.string());
        if (!saved) return engine::Error{saved.error()};
        // In the default folder the bare file name is returned, without the leading "./".
        return kReplayFolder.value().empty() ? file.filename().string() : file.string();
    }
    return engine::Error{fmt::format("{}: every replay name is taken", folder.string())};
}

// Everything recorded passes through here, which keeps the memory copy and the file in step line
// by line.
void Recorder::Write(const std::string& line) {
    mText += line;
    mText += '\n';
    if (mFile.is_open()) mFile << line << '\n';
}

}  // namespace runner
