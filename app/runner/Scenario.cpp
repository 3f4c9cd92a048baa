/*
 * Plays scenario text against a live world, one line at a time. RunText cuts the text into lines,
 * SplitWords turns each into words, and RunLine takes `replay` and `frame` itself and leaves the
 * rest to RunCommand, which tries the built-in commands and then the registered handlers. Failures
 * come back as Result values, and RunText puts the source and line number in front. Frames pass
 * through RunFrame, so a recorder sees them whichever command asked for them. For a replay,
 * ApplyReplayHead has to come first, and its line count goes to SkipLines so that the run does not
 * apply the head again.
 */
#include "app/runner/Scenario.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>

#include "app/runner/Recorder.h"
#include "engine/core/Component.h"
#include "engine/core/IndexedName.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideData.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/harness/ScenarioCommands.h"
#include "engine/harness/StateDump.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

namespace runner {
namespace {

using engine::Error;
using engine::json;
using engine::Result;

// Field values and method arguments resolve object paths in the running world.
class LiveContext final : public engine::FieldContext {
public:
    explicit LiveContext(engine::World& world) : mWorld(world) {}
    // The lookup happens at once and `assign` is called before this returns. A path that finds
    // nothing throws, and Call and Set catch that FieldError and make it the line's error.
    void ResolveObject(const std::string& path, std::function<void(engine::GameObject*)> assign) override {
        engine::GameObject* object = mWorld.FindByPath(path);
        if (!object) throw engine::FieldError(fmt::format("no object at \"{}\"", path));
        assign(object);
    }
    // Unlike ResolveObject, a missing object is no error here: the caller gets the null.
    engine::GameObject* FindNow(const std::string& path) override { return mWorld.FindByPath(path); }

private:
    engine::World& mWorld;
};

// stoll stops at the first character it can't use, so the count of characters used must match the
// whole word: "12x" uses 2 of 3 and is refused. Empty text and values outside long long make stoll
// throw, which ends in the same error.
Result<long long> WholeNumber(const Word& w) {
    try {
        size_t used = 0;
        long long v = std::stoll(w.text, &used);
        if (used == w.text.size()) return v;
    } catch (const std::exception&) {
    }
    return Error{fmt::format("expected a whole number, got \"{}\"", w.text)};
}

Result<double> Number(const Word& w) {
    try {
        size_t used = 0;
        double v = std::stod(w.text, &used);
        // stod also reads "inf" and "nan", so the finite check is what keeps them out of times and
        // arguments.
        if (used == w.text.size() && std::isfinite(v)) return v;
    } catch (const std::exception&) {
    }
    return Error{fmt::format("expected a number, got \"{}\"", w.text)};
}

// An unquoted word is read as JSON when it is JSON (numbers, true/false, null, arrays);
// anything else, and every quoted word, is a string. JSON that is too deep or holds a number
// out of range is refused rather than taken for text.
Result<json> WordValue(const Word& w) {
    // Quotes force text: `"5"` gives the string 5, while a bare `5` gives a number.
    if (w.quoted) return json(w.text);
    engine::JsonFault fault;
    Result<json> parsed = engine::ParseJsonText(w.text, "value", &fault);
    if (parsed) return parsed;
    // Other faults mean the word simply isn't JSON, so it falls through to plain text below.
    if (fault.kind == engine::JsonFault::Kind::Range ||
        fault.kind == engine::JsonFault::Kind::Depth) {
        return Error{fmt::format(
            "\"{}\": {}", w.text.size() > 40 ? w.text.substr(0, 40) + "..." : w.text, fault.what)};
    }
    return json(w.text);
}

// A method argument shaped by the parameter's declared kind.
Result<json> ArgumentFor(const std::string& kind, const Word& w) {
    // An enum argument is given by its number; a name is refused by WholeNumber.
    if (kind == "int" || kind == "enum") {
        auto v = WholeNumber(w);
        if (!v) return Error{v.error()};
        return json(v.value());
    }
    if (kind == "float") {
        auto v = Number(w);
        if (!v) return Error{v.error()};
        return json(v.value());
    }
    if (kind == "bool") {
        if (w.text == "true" || w.text == "1") return json(true);
        if (w.text == "false" || w.text == "0") return json(false);
        return Error{fmt::format("expected true or false, got \"{}\"", w.text)};
    }
    // These kinds take the word as it stands, quoted or not, so a bare `12` for a string parameter
    // stays the text "12" and is not read as a number.
    if (kind == "string" || kind == "object" || kind == "component") return json(w.text);
    return WordValue(w);
}

// "Type" or "Type[1]" on an object.
Result<engine::Component*> FindComponent(engine::GameObject& object, const std::string& spec) {
    Result<engine::IndexedName> parsed = engine::ParseIndexedName(spec);
    // Brackets that hold no index a component list could have are a typing error here.
    if (!parsed || (!parsed->indexed && spec.find('[') != std::string::npos)) {
        return Error{fmt::format("bad component index in \"{}\"", spec)};
    }
    const std::string name(parsed->name);
    const int index = parsed->index;
    // A type name the registry doesn't know and a known type this object lacks give different
    // errors, so a typing slip can be told from a wrong object.
    const engine::TypeInfo* type = engine::Registry::Get().Find(name);
    if (!type) return Error{fmt::format("unknown component type \"{}\"", name)};
    engine::Component* c = object.GetComponent(*type, index);
    if (!c) return Error{fmt::format("\"{}\" has no {}", engine::World::PathOf(object), spec)};
    return c;
}

// "Type.Member" -> {"Type", "Member"}; the component part may carry an index.
Result<std::pair<std::string, std::string>> SplitMember(const Word& w) {
    // The last dot splits the word, so "A[1].B" gives "A[1]" and "B". A dot at either end would
    // leave one part empty and is refused.
    size_t dot = w.text.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == w.text.size()) {
        return Error{fmt::format("expected Component.Member, got \"{}\"", w.text)};
    }
    return std::make_pair(w.text.substr(0, dot), w.text.substr(dot + 1));
}

// The component and member named by `"PATH" Component.Member`.
struct MemberTarget {
    // The pointer is borrowed from the world, so a target is used within its own command and not
    // kept. `type` is what the component itself reports, and `member` is still unchecked text that
    // Call looks up as a method and Set as a field.
    engine::Component* component;
    const engine::TypeInfo* type;
    std::string member;
};

// Checks run from the outside in (object, spelling of the member word, component), and the first
// failure is the one reported.
Result<MemberTarget> FindMember(engine::World& world, const Word& path, const Word& memberWord) {
    engine::GameObject* object = world.FindByPath(path.text);
    if (!object) return Error{fmt::format("no object at \"{}\"", path.text)};
    auto member = SplitMember(memberWord);
    if (!member) return Error{member.error()};
    auto component = FindComponent(*object, member.value().first);
    if (!component) return Error{component.error()};
    return MemberTarget{component.value(), component.value()->type(), member.value().second};
}

}  // namespace

Result<std::vector<Word>> SplitWords(const std::string& line) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // `#` starts a comment only where a new word would begin; within an unquoted word it is an
        // ordinary character, so `a#b` is one word.
        if (c == '#') break;
        Word w;
        // A quote opens a quoted word only at the word's start. `""` gives an empty word that
        // still counts as an argument, and text right after the closing quote starts another word.
        if (c == '"') {
            w.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash keeps the next character as it is, so `\"` gives a quote and `\n`
                // gives the letter n, not a line break. The bound check stops a backslash at the
                // very end of the line from reading past it.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    w.text += line[i + 1];
                    i += 2;
                    continue;
                }
                if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                w.text += line[i++];
            }
            if (!closed) return Error{"unterminated quote"};
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                w.text += line[i++];
            }
        }
        words.push_back(std::move(w));
    }
    return words;
}

Result<void> ScenarioRunner::RunFile(const std::string& path) {
    Result<std::string> text = engine::ReadDataFile(path, engine::kScenarioFileMaxBytes);
    if (!text) return Error{text.error()};
    return RunText(text.value(), path);
}

Result<void> ScenarioRunner::RunText(const std::string& text, const std::string& source) {
    size_t start = 0;
    int lineNumber = 0;
    // The skip count is used up here, so it applies to one text and the next one runs from its
    // first line.
    const int skip = mSkipLines;
    mSkipLines = 0;
    // Skipped lines were a replay's head, so both flags start as if `replay 1` had run here: a
    // second `replay` is refused and the cut-off check below is on.
    mAnyCommand = skip > 0;
    mReplay = skip > 0;
    // `<=` lets the empty piece after a final line break go round once more; it has no words and
    // RunLine ignores it.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        ++lineNumber;
        // Skipped lines are still counted, so errors name the line's real place in the file.
        if (lineNumber <= skip) {
            if (end == std::string::npos) break;
            start = end + 1;
            continue;
        }
        Result<std::vector<Word>> words =
            engine::IsValidUtf8(line)
                ? SplitWords(line)
                : Result<std::vector<Word>>(Error{"the line is not valid UTF-8"});
        // The recorder ends every line; a last one without its end was cut off mid-write.
        if (mReplay && end == std::string::npos &&
            line.find_first_not_of(" \t\r") != std::string::npos) {
            // This replaces even a line that split well, because a cut line can still look whole:
            // `frame 12 0.0166` cut to `frame 12 0.01` would run with the wrong time.
            words = Error{
                "the line is cut short (no end of line): the replay was not written to its end"};
        }
        Result<void> done = words ? RunLine(words.value()) : Result<void>(Error{words.error()});
        if (!done) return Error{fmt::format("{}:{}: {}", source, lineNumber, done.error())};
        // The game quit (its exit button, say): the run ends here, as the game would.
        if (engine::device::quitRequested()) {
            engine::Log(fmt::format("{}:{}: the game quit; the rest of the scenario is skipped", source,
                                    lineNumber));
            break;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

// The quit flag is checked before each frame, so a game that quits during frame 3 of 100 gets no
// fourth. A count of 0 or less runs nothing.
void ScenarioRunner::Frames(long count) {
    for (long i = 0; i < count && !engine::device::quitRequested(); ++i) RunFrame(mFrameTime);
}

void ScenarioRunner::RunFrame(double seconds) {
    if (mRecorder) mRecorder->BeforeFrame();
    mWorld.Frame(seconds);
    // The frame count is read after the world has run, so the recorded number is the one Frame
    // expects as `frameCount + 1` when the replay reaches the same point.
    if (mRecorder) mRecorder->Frame(mWorld.time().frameCount, seconds);
}

Result<void> ScenarioRunner::RunLine(const std::vector<Word>& words) {
    if (words.empty()) return {};
    // Blank and comment lines return before this, so they may stand above `replay`. The flag is
    // set before the command runs, so a command that fails counts too.
    const bool first = !mAnyCommand;
    mAnyCommand = true;
    const std::string& command = words[0].text;
    if (command == "replay") {
        if (!first) return Error{"replay: only the first command of a file says it is a replay"};
        return Replay(words);
    }
    if (command == "frame") return Frame(words);
    // Frames record themselves as they run, and a dump changes nothing the replay needs.
    const bool recorded = command != "frames" && command != "seconds" && command != "dump";
    Result<void> done = RunCommand(words);
    // A line is recorded after it succeeds, so one that failed never enters the replay.
    if (done && recorded && mRecorder) mRecorder->Line(words);
    return done;
}

Result<void> ScenarioRunner::RunCommand(const std::vector<Word>& words) {
    // Built-in names are compared first, so a registered command with the same name would not be
    // reached.
    const std::string& command = words[0].text;
    if (command == "load") return Load(words);
    if (command == "frames") {
        if (words.size() != 2) return Error{"usage: frames N"};
        auto n = WholeNumber(words[1]);
        if (!n || n.value() < 0) return Error{"frames expects a whole number of at least 0"};
        if (n.value() > kMaxFrames) return Error{fmt::format("frames expects at most {}", kMaxFrames)};
        Frames(n.value());
        return {};
    }
    if (command == "seconds") {
        if (words.size() != 2) return Error{"usage: seconds S"};
        auto s = Number(words[1]);
        if (!s || s.value() < 0) return Error{"seconds expects a number of at least 0"};
        const double frames = s.value() / mFrameTime;
        // Written as a negated `<=` so that a NaN, such as 0 seconds over a frame time of 0, is
        // refused as well. It must come before lround, which needs a value that fits a long.
        if (!(frames <= static_cast<double>(kMaxFrames))) {
            return Error{fmt::format("seconds expects at most {:.0f} seconds ({} frames)",
                                     kMaxFrames * mFrameTime, kMaxFrames)};
        }
        // Rounds to the nearest frame: at 1/60 of a second a frame, 0.03 seconds is 1.8 frames and
        // runs 2, while 0.02 is 1.2 and runs 1.
        Frames(std::lround(frames));
        return {};
    }
    if (command == "call") return Call(words);
    if (command == "set") return Set(words);
    if (command == "destroy") return Destroy(words);
    if (command == "dump") return Dump(words);
    if (const engine::ScenarioHandler* handler = engine::FindScenarioCommand(command)) {
        std::vector<std::string> args;
        // Handlers get the bare text; whether a word was quoted is lost here.
        for (size_t i = 1; i < words.size(); ++i) args.push_back(words[i].text);
        return (*handler)(args);
    }
    return Error{fmt::format("unknown command \"{}\"", command)};
}

Result<void> ScenarioRunner::Replay(const std::vector<Word>& words) {
    if (words.size() != 2 || words[1].text != "1") {
        return Error{"replay: expected \"replay 1\" (this game reads replays of version 1)"};
    }
    // From the next line on, RunText refuses a last line that has no line break.
    mReplay = true;
    return {};
}

Result<void> ScenarioRunner::Frame(const std::vector<Word>& words) {
    if (words.size() != 3) return Error{"usage: frame N SECONDS"};
    auto n = WholeNumber(words[1]);
    if (!n) return Error{fmt::format("frame: {}", n.error())};
    const long next = mWorld.time().frameCount + 1;
    // With 41 frames run, only `frame 42` is accepted. A missing or repeated line therefore stops
    // the replay at once instead of letting it drift from the recording.
    if (n.value() != next) {
        return Error{
            fmt::format("frame {} is out of order: the world's next frame is {}", n.value(), next)};
    }
    auto s = Number(words[2]);
    if (!s || s.value() < 0 || s.value() > 3600) {
        return Error{"frame: expected the frame's seconds, a number from 0 to 3600"};
    }
    // After a quit the line still succeeds but runs no frame. RunText stops by itself, so this
    // matters to callers that use RunLine directly.
    if (!engine::device::quitRequested()) RunFrame(s.value());
    return {};
}

Result<void> ScenarioRunner::Load(const std::vector<Word>& words) {
    if (words.size() != 2) return Error{"usage: load INDEX | load \"Scene Name\""};
    auto& scenes = engine::SceneManager::current();
    const engine::SceneInfo* scene = nullptr;
    // An unquoted number is tried as a build index first, and if no scene has it, as a name. A
    // quoted `"2"` is only ever a name.
    if (!words[1].quoted) {
        auto index = WholeNumber(words[1]);
        // An index outside int names no scene: never a wrapped, smaller one.
        if (index && index.value() >= 0 && index.value() <= INT32_MAX) {
            scene = scenes.Find(static_cast<int>(index.value()));
        }
    }
    if (!scene) scene = scenes.Find(words[1].text);
    if (!scene) return Error{fmt::format("no scene \"{}\" in the build table", words[1].text)};
    return scenes.LoadSceneNow(*scene);
}

Result<void> ScenarioRunner::Call(const std::vector<Word>& words) {
    if (words.size() < 3) return Error{"usage: call \"PATH\" Component.Method [ARGS...]"};
    auto target = FindMember(mWorld, words[1], words[2]);
    if (!target) return Error{target.error()};
    const engine::TypeInfo* type = target->type;
    // The command, path and member take three words, so `call "A" B.C 1 2` has five words and an
    // arity of 2. Methods are looked up by name and this count together.
    int arity = static_cast<int>(words.size()) - 3;
    const engine::MethodInfo* method = type->FindMethod(target->member, arity);
    if (!method) {
        return Error{fmt::format("{} has no method {} taking {} argument(s)", type->name,
                                 target->member, arity)};
    }
    // All arguments are converted before the call, so a bad one leaves the method uncalled.
    // Indexing `parameterTypes` relies on FindMethod having matched the count.
    std::vector<json> args;
    for (int i = 0; i < arity; ++i) {
        auto arg = ArgumentFor(method->parameterTypes[i], words[3 + i]);
        if (!arg) return Error{fmt::format("argument {}: {}", i + 1, arg.error())};
        args.push_back(arg.value());
    }
    LiveContext ctx(mWorld);
    try {
        method->call(type->self(target->component), args, ctx);
    } catch (const engine::FieldError& e) {
        return Error{fmt::format("{}.{}: {}", type->name, method->name, e.what())};
    }
    return {};
}

Result<void> ScenarioRunner::Set(const std::vector<Word>& words) {
    if (words.size() != 4) return Error{"usage: set \"PATH\" Component.Field VALUE"};
    auto target = FindMember(mWorld, words[1], words[2]);
    if (!target) return Error{target.error()};
    const engine::TypeInfo* type = target->type;
    Result<json> value = WordValue(words[3]);
    if (!value) return Error{value.error()};
    // `enabled` is handled before the field lookup so that it goes through SetEnabled. WordValue
    // makes a bare `true` a boolean, but a quoted `"true"` stays text and is refused.
    if (target->member == "enabled") {
        if (!value->is_boolean()) return Error{"enabled expects true or false"};
        target->component->SetEnabled(value->get<bool>());
        return {};
    }
    const engine::FieldInfo* field = type->FindField(target->member);
    if (!field) return Error{fmt::format("{} has no field \"{}\"", type->name, target->member)};
    LiveContext ctx(mWorld);
    try {
        field->set(type->self(target->component), value.value(), ctx);
    } catch (const engine::FieldError& e) {
        return Error{fmt::format("{}.{}: {}", type->name, field->name, e.what())};
    }
    return {};
}

Result<void> ScenarioRunner::Destroy(const std::vector<Word>& words) {
    if (words.size() != 2) return Error{"usage: destroy \"PATH\""};
    engine::GameObject* object = mWorld.FindByPath(words[1].text);
    if (!object) return Error{fmt::format("no object at \"{}\"", words[1].text)};
    mWorld.Destroy(object);
    return {};
}

Result<void> ScenarioRunner::Dump(const std::vector<Word>& words) {
    if (words.size() != 2) return Error{"usage: dump FILE (or - for standard output)"};
    if (words[1].text == "-") {
        engine::WriteState(mWorld, std::cout);
        std::cout << std::flush;
        return {};
    }
    // Binary mode keeps line ends the same on each platform, so dumps can be compared byte for
    // byte. An existing file is emptied first.
    std::ofstream out(words[1].text, std::ios::binary | std::ios::trunc);
    if (!out) return Error{fmt::format("{}: cannot be written", words[1].text)};
    engine::WriteState(mWorld, out);
    // Flushing before the check brings out a failure, such as a full disk, that would otherwise
    // stay hidden in the buffer.
    out.flush();
    if (!out) return Error{fmt::format("{}: write failed", words[1].text)};
    return {};
}

// Walks the text until a line that doesn't belong to the head. With `replay 1`, `seed 7`, `screen
// 800 600` and `load 0` it applies the seed and the screen and returns 3 lines and seed 7.
// Handlers are called directly, not through RunLine, so nothing here is recorded. A failing line
// returns an error, but the lines before it stay applied.
Result<ReplayHead> ApplyReplayHead(const std::string& text, const std::string& source) {
    // A command not listed here ends the head and is left to the run, so a new head command must
    // be added here to take effect before the world is built.
    static const std::vector<std::string> kHeadCommands = {
        "seed",      "setting",     "screen",       "prefs.clear",
        "prefs.int", "prefs.float", "prefs.string", "net"};
    ReplayHead head;
    bool replay = false;
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without its end is left to the run, which refuses it.
        if (end == std::string::npos) break;
        std::string line = text.substr(start, end - start);
        ++lineNumber;
        Result<std::vector<Word>> words = engine::IsValidUtf8(line)
                                              ? SplitWords(line)
                                              : Result<std::vector<Word>>(Error{"bad line"});
        // A line that can't be split ends the head without an error; the run reaches it later and
        // reports it with its line number.
        if (!words) break;
        if (!words->empty()) {
            const std::string& command = words->front().text;
            if (!replay) {
                if (command != "replay" || words->size() != 2 || (*words)[1].text != "1") break;
                replay = true;
            } else {
                if (std::find(kHeadCommands.begin(), kHeadCommands.end(), command) ==
                    kHeadCommands.end()) {
                    break;
                }
                const engine::ScenarioHandler* handler = engine::FindScenarioCommand(command);
                if (!handler)
                    return Error{
                        fmt::format("{}:{}: unknown command \"{}\"", source, lineNumber, command)};
                std::vector<std::string> args;
                for (size_t i = 1; i < words->size(); ++i) args.push_back((*words)[i].text);
                Result<void> done = (*handler)(args);
                if (!done) return Error{fmt::format("{}:{}: {}", source, lineNumber, done.error())};
                if (command == "seed") {
                    head.seeded = true;
                    // The seed handler has already accepted these arguments, so `args[0]` exists
                    // and fits 64 bits. If `seed` is repeated, the last one wins.
                    head.seed = std::stoull(args[0]);
                }
            }
        }
        // Reached only by lines that were taken, blank and comment lines included. Each break
        // above leaves earlier, so the line that ended the head is not skipped by the run.
        head.lines = lineNumber;
        start = end + 1;
    }
    // Comments above an ordinary script's first command were counted too. Returning an empty head
    // drops that count, since a skip above 0 would make RunText treat the script as a replay.
    if (!replay) return ReplayHead{};
    return head;
}

}  // namespace runner
