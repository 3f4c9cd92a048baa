// Object paths: one step's name and index, and the world's look-ups built on them.
#include <gtest/gtest.h>

#include "engine/core/IndexedName.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

TEST(Paths, AStepReadsItsNameAndIndexAndRefusesOnesPastAnyList) {
    struct Case {
        const char* text;
        const char* name;
        int index;
        bool indexed;
    };
    // Malformed brackets are no error: the whole text becomes the name, with index 0 and indexed
    // false. The flag is needed because a bare name has index 0 too.
    const Case read[] = {
        {"Wheel", "Wheel", 0, false},
        {"Wheel[1]", "Wheel", 1, true},
        {"Wheel[007]", "Wheel", 7, true},
        {"Wheel[999999999]", "Wheel", 999'999'999, true},
        {"Wheel[0000000002]", "Wheel", 2, true},  // leading zeros are no larger number
        {"Wheel[]", "Wheel[]", 0, false},
        {"Wheel[x1]", "Wheel[x1]", 0, false},
        {"[3]", "[3]", 0, false},  // nothing before the bracket: a plain name
        {"Cab[2]/Seat", "Cab[2]/Seat", 0, false},
    };
    for (const Case& c : read) {
        Result<IndexedName> parsed = ParseIndexedName(c.text);
        ASSERT_TRUE(parsed) << c.text << ": " << parsed.error();
        EXPECT_EQ(parsed->name, c.name) << c.text;
        EXPECT_EQ(parsed->index, c.index) << c.text;
        EXPECT_EQ(parsed->indexed, c.indexed) << c.text;
    }
    // The largest index read above is 999999999, and these begin one past it. 4294967296 is 2^32,
    // which 32 bits would turn into 0, and the last has too many digits even for 64 bits.
    for (const char* tooLarge :
         {"A[1000000000]", "A[4294967296]", "A[99999999999]", "A[99999999999999999999999999999]"}) {
        Result<IndexedName> parsed = ParseIndexedName(tooLarge);
        ASSERT_FALSE(parsed) << tooLarge << " wrapped to " << parsed->index;
        EXPECT_NE(parsed.error().find(tooLarge), std::string::npos) << parsed.error();
    }
}

TEST(Paths, AnIndexThatDoesNotFitNamesNothingInsteadOfAnotherObject) {
    TestWorld w;
    // Indices count objects of one name in creation order from zero, so first is A[0] and second
    // is A[1]. Just second has a Wheel below it.
    GameObject* first = w.Create("A");
    GameObject* second = w.Create("A");
    GameObject* wheel = w.Create("Wheel", second);
    EXPECT_EQ(w.world().FindByPath("A"), first);
    EXPECT_EQ(w.world().FindByPath("A[1]"), second);
    EXPECT_EQ(w.world().FindByPath("A[1]/Wheel"), wheel);
    EXPECT_EQ(World::FindRelative(*second, "./Wheel[0]"), wheel);
    // 2^32 and 2^32 + 1 would wrap to the first and second A in a 32-bit count.
    for (const char* path :
         {"A[4294967296]", "A[4294967297]", "A[99999999999]", "A[1]/Wheel[4294967296]", "A[2]"}) {
        // A[2] is a readable index, but the world holds just A[0] and A[1]. The nested path must
        // fail at its last step, where a wrapped index would find Wheel[0].
        EXPECT_EQ(w.world().FindByPath(path), nullptr) << path;
    }
}
