/*
 * Checks the text form in which string lists are stored: how it is read, how it is written and
 * which items can be written at all. The form puts quoted items in square brackets and has no
 * escapes, so some items would be ambiguous when read back. A list holding such an item is refused
 * as a whole, and the random test ties that rule to the round trip.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/ListText.h"
#include "core/LocalPlayerDataContainer.h"

namespace {

using List = std::vector<std::string>;

TEST(ListText, StoredTextsReadAsBefore) {
    struct Case {
        const char* text;
        List expected;
    };
    // Extra brackets add no level: [["a"]] reads as the single item a, and [[]] as a list without
    // items.
    const Case cases[] = {
        {R"(["a","b"])", {"a", "b"}},
        {"[]", {}},
        {"", {}},
        {"[[]]", {}},
        {R"([""])", {""}},
        {R"(["",""])", {"", ""}},
        {R"(["bees_powerup","","x"])", {"bees_powerup", "", "x"}},
        {"a,b", {"a,b"}},  // not in the stored form: one text, nothing rejected
        {R"([["a"]])", {"a"}},
        {R"(["a\b"])", {R"(a\b)"}},  // the old writer never escaped: a backslash is kept as it is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalPlayerDataContainer::ConvertJsonStringToList(c.text), c.expected) << c.text;
    }
}

TEST(ListText, WriterMatchesTheStoredForm) {
    EXPECT_EQ(WriteListText({"a", "b"}), R"(["a","b"])");
    EXPECT_EQ(WriteListText({}), "[]");
    EXPECT_EQ(WriteListText({""}), R"([""])");
}

TEST(ListText, ItemsWithSeparatorsOrBracketsRoundTrip) {
    const List tricky[] = {
        {"a,b", "[c]", "]", "["},      {",,", ",a", "a,", ",x"},   {"", "", ""}, {"[", ""}, {"", "]"},
        {R"(back\slash)", " spaced "}, {"\xC3\xA9t\xC3\xA9", "x"},
    };
    for (const List& items : tricky) {
        auto text = WriteListText(items);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(ReadListText(*text), items) << *text;
    }
}

// Besides quotes, an item that is a lone comma is refused, since between its quotes it looks like
// a separator. Commas next to other characters, or two together, are accepted.
TEST(ListText, AnItemWithADoubleQuoteIsRefused) {
    EXPECT_FALSE(WriteListText({"ok", R"(a","b)"}).has_value());
    EXPECT_FALSE(WriteListText({R"(")"}).has_value());
    EXPECT_FALSE(WriteListText({"a", ","}).has_value());  // ["a",","] would read as a, "", ""
    EXPECT_TRUE(WriteListText({",,", ",a", "a,"}).has_value());
    EXPECT_FALSE(IsListTextItem(R"(say "hi")"));
    EXPECT_TRUE(IsListTextItem("a,b"));
}

TEST(ListText, EveryWritableListReadsBackAsWritten) {
    const char alphabet[] = {'a', ',', '[', ']', '\\', ' ', '"'};
    // The fixed seed repeats the same lists on each run with the same library, so a failing round
    // can be reproduced.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> count(0, 4), length(0, 4), pick(0, sizeof(alphabet) - 1);
    for (int round = 0; round < 3000; ++round) {
        List items(static_cast<std::size_t>(count(rng)));
        for (auto& item : items) {
            int n = length(rng);
            for (int i = 0; i < n; ++i) item += alphabet[pick(rng)];
        }
        auto text = WriteListText(items);
        bool writable = std::all_of(items.begin(), items.end(), IsListTextItem);
        // Holds in both directions: one bad item refuses the list, and a list of good items, even
        // an empty one, is written.
        ASSERT_EQ(text.has_value(), writable);
        if (text) {
            ASSERT_EQ(ReadListText(*text), items) << *text;
        }
    }
}

}  // namespace
