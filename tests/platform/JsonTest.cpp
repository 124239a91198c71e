/*
 * Checks how JSON text is read into plain records and written back. Two records, one nested in the
 * other, are described to the reader by BINGO_JSON_RECORD, and the tests pass small literals to
 * FromText and look at which fields changed. A fresh Outer starts each test, so its defaults show
 * what was left alone; where a test reads again into the same object, the earlier value plays that
 * part.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/json.h"

namespace {

struct Inner {
    int a = 1;
    std::string b = "x";
};
BINGO_JSON_RECORD(Inner, a, b)

struct Outer {
    int count = 5;
    float ratio = 0.5f;
    bool flag = false;
    std::string name = "default";
    Inner inner;
    std::vector<Inner> list;
};
BINGO_JSON_RECORD(Outer, count, ratio, flag, name, inner, list)

TEST(Json, MissingNullAndMistypedKeysKeepDefaults) {
    Outer o;
    // A number sent for a text field is converted, so name becomes "7", and a key the record lacks
    // does not fail the read.
    ASSERT_TRUE(engine::json::FromText(R"({"count": null, "name": 7, "inner": {"b": "y"}, "unknown": 1})", o));
    EXPECT_EQ(o.count, 5);
    EXPECT_EQ(o.name, "7");
    EXPECT_EQ(o.inner.a, 1);
    EXPECT_EQ(o.inner.b, "y");
    EXPECT_FALSE(o.flag);
}

TEST(Json, IntegersSentAsTextsAreRead) {
    Outer o;
    ASSERT_TRUE(engine::json::FromText(R"({"count": "42", "ratio": "0.25", "flag": 1})", o));
    EXPECT_EQ(o.count, 42);
    EXPECT_FLOAT_EQ(o.ratio, 0.25f);
    EXPECT_TRUE(o.flag);
    // A text that is not wholly a number counts as mistyped: the 42 from the read above stays,
    // rather than the leading 4.
    ASSERT_TRUE(engine::json::FromText(R"({"count": "4x2"})", o));
    EXPECT_EQ(o.count, 42);
}

// Numbers beyond the field's range are held at its edge: converting them as they are is undefined.
TEST(Json, NumbersBeyondTheRangeAreHeldAtTheEdge) {
    Outer o;
    ASSERT_TRUE(engine::json::FromText(R"({"count": 1e300})", o));
    EXPECT_EQ(o.count, std::numeric_limits<int>::max());
    ASSERT_TRUE(engine::json::FromText(R"({"count": -1e300})", o));
    EXPECT_EQ(o.count, std::numeric_limits<int>::min());
    // One past the largest signed 64-bit value, so the text overflows before it is ever narrowed
    // to int.
    ASSERT_TRUE(engine::json::FromText(R"({"count": "9223372036854775808"})", o));
    EXPECT_EQ(o.count, std::numeric_limits<int>::max());
    // One below the smallest int but well within 64 bits, so here it is the narrowing that must
    // hold the value.
    ASSERT_TRUE(engine::json::FromText(R"({"count": "-2147483649"})", o));
    EXPECT_EQ(o.count, std::numeric_limits<int>::min());
}

TEST(Json, ReadOverExistingAndRoundTrip) {
    Outer o;
    o.count = 9;
    o.list = {{2, "p"}, {3, "q"}};
    std::string text = engine::json::ToText(o);
    Outer back;
    ASSERT_TRUE(engine::json::FromText(text, back));
    EXPECT_EQ(back.count, 9);
    ASSERT_EQ(back.list.size(), 2u);
    EXPECT_EQ(back.list[1].b, "q");
    // Reading a partial record over an existing one changes only what it carries.
    ASSERT_TRUE(engine::json::FromText(R"({"name": "n"})", back));
    EXPECT_EQ(back.count, 9);
    EXPECT_EQ(back.name, "n");
}

TEST(Json, NotJsonNeverThrows) {
    Outer o;
    EXPECT_FALSE(engine::json::FromText("not json {", o));
    // Valid JSON, yet not an object, so there is no record to read.
    EXPECT_FALSE(engine::json::FromText("null", o));
    EXPECT_FALSE(engine::json::Parse("").has_value());
}

}  // namespace
