// The door for outside data: which files are read at all, and how JSON that would crash or
// exhaust a loader is refused with its place.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/OutsideData.h"

using namespace engine;

namespace {

// The process id keeps test runs going on at the same time from sharing files.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("ironway_outside_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

// Nested(3) is "[[[]]]": well-formed at any depth above zero, so only the depth cap can refuse it.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

}  // namespace

TEST(OutsideData, OnlyRegularFilesOfBoundedSizeAreRead) {
    const std::string file = TempPath("small.json");
    std::ofstream(file) << "{\"a\": 1}";
    const std::string link = TempPath("link.json");
    // Clears what an earlier run may have left, since creating a link or a FIFO fails when the
    // name is taken. Removing a name that does not exist is no error.
    std::filesystem::remove(link);
    std::filesystem::create_symlink(file, link);
    const std::string fifo = TempPath("fifo");
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    EXPECT_EQ(ReadDataFile(file, 64).value(), "{\"a\": 1}");
    EXPECT_EQ(ReadDataFile(link, 64).value(), "{\"a\": 1}")
        << "a link to a regular file is that file";
    struct Case {
        std::string path;
        size_t cap;
        const char* mentions;
    };
    // The first three get a generous cap of 1 MiB, so it is the kind of file that refuses them and
    // not its size. The small file holds 8 bytes, which fits in 64 but not in 4.
    const Case cases[] = {
        {"/dev/zero", 1 << 20, "not a regular file"},
        {fifo, 1 << 20, "not a regular file"},  // would block forever if opened for reading
        {std::filesystem::temp_directory_path().string(), 1 << 20, "not a regular file"},
        {file, 4, "larger than 4 bytes"},
        {TempPath("missing.json"), 64, "cannot be read"},
    };
    for (const Case& c : cases) {
        Result<std::string> text = ReadDataFile(c.path, c.cap);
        ASSERT_FALSE(text) << c.path;
        // An error must give both the path and the reason.
        EXPECT_NE(text.error().find(c.path), std::string::npos) << text.error();
        EXPECT_NE(text.error().find(c.mentions), std::string::npos) << text.error();
    }
    std::filesystem::remove(file);
    std::filesystem::remove(link);
    std::filesystem::remove(fifo);
}

TEST(OutsideData, JsonThatWouldThrowOrRecurseIsRefusedWithItsPlace) {
    using Kind = JsonFault::Kind;
    // The last member is how the error must begin: source name, line and, where given, column.
    struct Case {
        std::string text;
        Kind kind;
        const char* where;
    };
    const Case cases[] = {
        {"{\"position\": [0,\n 1e999, 0]}", Kind::Range, "in:2:"},
        {"[-1e400]", Kind::Range, "in:1:"},
        {Nested(10000), Kind::Depth, "in:1:65:"},
        {Nested(kMaxJsonDepth + 1), Kind::Depth, "in:1:65:"},
        {"{\"name\": \"\xff\xfe\"}", Kind::Encoding, "in:1:"},
        {"{\"name\": \"\xed\xa0\x80\"}", Kind::Encoding, "in:1:"},  // a lone surrogate
        {"{\"a\": 1,}", Kind::Syntax, "in:1:9:"},
        {"", Kind::Syntax, "in:1:1:"},
    };
    for (const Case& c : cases) {
        JsonFault fault;
        Result<json> doc = ParseJsonText(c.text, "in", &fault);
        // Only the first 40 characters are shown, as one of these texts is 20000 brackets long.
        ASSERT_FALSE(doc) << c.text.substr(0, 40);
        EXPECT_EQ(fault.kind, c.kind) << doc.error();
        // rfind from position 0 can match only at the start, so this asks whether the message
        // begins with the place.
        EXPECT_EQ(doc.error().rfind(c.where, 0), 0u) << doc.error();
        // The JSON library's own exception prefix must not show through in the message.
        EXPECT_EQ(doc.error().find("[json.exception"), std::string::npos) << doc.error();
    }
    EXPECT_TRUE(ParseJsonText(Nested(kMaxJsonDepth), "in")) << "the cap itself is allowed";
    EXPECT_TRUE(ParseJsonText("[\"[[[[\", 1.5e300, 18446744073709551615]", "in"))
        << "brackets in strings do not count; large numbers that fit are numbers";
}

TEST(OutsideData, WholeNumbersAndRealsAreRangeCheckedNeverWrapped) {
    EXPECT_EQ(JsonInteger<int>(json(2147483647)), 2147483647);
    EXPECT_EQ(JsonInteger<int>(json(-2147483648LL)), -2147483648);
    // One past the largest int. The next value is 2^32 + 3, which would come out as a
    // harmless-looking 3 if it were cut to 32 bits.
    EXPECT_FALSE(JsonInteger<int>(json(2147483648LL)));
    EXPECT_FALSE(JsonInteger<int>(json(4294967299ULL)));
    EXPECT_FALSE(JsonInteger<int>(json(-2147483649LL)));
    EXPECT_FALSE(JsonInteger<unsigned>(json(-1)));
    // A number written as a real is refused as an integer, even when it is whole.
    EXPECT_FALSE(JsonInteger<int>(json(1.0)));
    // The largest unsigned 64-bit value would turn into -1 if it were wrapped.
    EXPECT_FALSE(JsonInteger<int64_t>(json(18446744073709551615ULL)));
    EXPECT_EQ(JsonReal<float>(json(2.5)), 2.5f);
    // 1e300 is far beyond the largest float, about 3.4e38, but fits a double. Text that looks like
    // a number is not converted.
    EXPECT_FALSE(JsonReal<float>(json(1e300)));
    EXPECT_TRUE(JsonReal<double>(json(1e300)));
    EXPECT_FALSE(JsonReal<float>(json("1")));
}

TEST(OutsideData, Utf8IsCheckedAndBadBytesReplacedForShowing) {
    EXPECT_TRUE(IsValidUtf8("plain, \xc3\xa9t\xc3\xa9, \xf0\x9f\x9a\x82"));
    // In order: a byte UTF-8 has no use for, a slash spelled in two bytes and again in three, a
    // surrogate, a code point above U+10FFFF, and a sequence cut off after its first byte.
    for (const char* bad :
         {"\xff", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xc3"}) {
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    }
    // Each bad byte becomes one U+FFFD, including the lead byte left alone at the end. The
    // literals are split because "b" would otherwise be read as part of the hex escape.
    EXPECT_EQ(ReplaceInvalidUtf8("a\xff"
                                 "b\xc3"),
              "a\xef\xbf\xbd"
              "b\xef\xbf\xbd");
    // Valid text comes back unchanged.
    EXPECT_EQ(ReplaceInvalidUtf8("caf\xc3\xa9"), "caf\xc3\xa9");
}
