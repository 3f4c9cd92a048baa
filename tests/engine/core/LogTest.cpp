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
