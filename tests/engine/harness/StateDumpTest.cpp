// The dump written line by line is the dump built whole, byte for byte.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/harness/StateDump.h"
#include "tests/support/Holder.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::Holder;
using testing_support::TestWorld;

TEST(StateDump, WrittenStateIsTheBuiltStateAndNeverThrowsOnBadText) {
    TestWorld w;
    auto expectSame = [&] {
        std::ostringstream written;
        WriteState(w.world(), written);
        EXPECT_EQ(written.str(),
                  DumpState(w.world()).dump(2, ' ', false, json::error_handler_t::replace) + "\n");
        return written.str();
    };
    ClearLog();
    expectSame();  // an empty log
    Holder* holder = w.CreateWith<Holder>("Stage");
    w.Create("Prop", &holder->gameObject());
    SetLogEcho(false);
    Log("one");
    LogError("two, with \"quotes\" and a tab\t");
    w.Frames(2);
    Log("three");
    SetLogEcho(true);
    std::string text = expectSame();
    EXPECT_EQ(DumpState(w.world()).dump(2) + "\n", text) << "valid text dumps exactly as before";

    // Text that never passed the door (a component's own string) is replaced, not thrown.
    holder->label = "bad \xff";
    text = expectSame();
    EXPECT_NE(text.find("bad \xef\xbf\xbd"), std::string::npos);
}
