// The log: bounded when asked, and every line fit to be written into a dump.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

using namespace engine;

namespace {
struct QuietLog {
    QuietLog() {
        SetLogEcho(false);
        ClearLog();
    }
    ~QuietLog() {
        SetLogLineLimit(0);
        ClearLog();
        SetLogEcho(true);
    }
};
}  // namespace

TEST(Log, ABoundKeepsTheLatestLinesAndUnboundKeepsEvery) {
    QuietLog quiet;
    for (int i = 0; i < 50; ++i) Log("line " + std::to_string(i));
    EXPECT_EQ(LogLines().size(), 50u) << "no bound by default";

    size_t droppedBefore = LogLinesDropped();
    SetLogLineLimit(10);
    EXPECT_EQ(LogLines().size(), 10u);
    EXPECT_EQ(LogLines().front().text, "line 40");
    for (int i = 50; i < 20050; ++i) Log("line " + std::to_string(i));
    EXPECT_EQ(LogLines().size(), 10u);
    EXPECT_EQ(LogLines().front().text, "line 20040");
    EXPECT_EQ(LogLines().back().text, "line 20049");
    EXPECT_EQ(LogLinesDropped() - droppedBefore, 20040u);

    SetLogLineLimit(0);
    for (int i = 0; i < 20; ++i) LogError("more");
    EXPECT_EQ(LogLines().size(), 30u);
}

TEST(Log, TextThatIsNotUtf8IsKeptReplaced) {
    QuietLog quiet;
    LogError(
        "key \"\xff\xfe"
        "coins\" is not a number");
    EXPECT_EQ(LogLines().back().text,
              "key \"\xef\xbf\xbd\xef\xbf\xbd"
              "coins\" is not a number");
}

// The echo is held back and written in blocks, never out of order: an error line goes out at
// once with everything logged before it, the rest when flushed (or the buffer fills, or at exit).
TEST(Log, EchoIsHeldBackInOrderAndAnErrorWritesEverythingBeforeIt) {
    ClearLog();
    FlushLog();
    testing::internal::CaptureStderr();
    Log("first");
    Log("second");
    LogError("broken");
    Log("held");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "first\nsecond\nerror: broken\n");
    EXPECT_EQ(LogLines().size(), 4u) << "every line is kept whatever its echo";

    testing::internal::CaptureStderr();
    FlushLog();
    Log("last");
    SetLogEcho(false);  // silencing writes what was held back first
    Log("unheard");
    SetLogEcho(true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "held\nlast\n");

    std::string expected;
    testing::internal::CaptureStderr();
    for (int i = 0; i < 20000; ++i) {
        Log("line " + std::to_string(i));
        expected += "line " + std::to_string(i) + "\n";
    }
    std::string written = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(written.empty()) << "a full buffer goes out without waiting";
    testing::internal::CaptureStderr();
    FlushLog();
    written += testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, expected);
    ClearLog();
}
