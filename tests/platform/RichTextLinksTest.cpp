/*
 * Checks that link ranges count visible characters, not tags.
 */
#include <gtest/gtest.h>

#include "platform/rich_text.h"
#include "platform/ui.h"

namespace {

constexpr const char* kTerms =
    "Read the <link=\"terms_of_service\">terms</link> and <link=\"privacy_policy\"><b>privacy</b></link>";

TEST(RichTextLinks, LinksAreFoundByTheirCharacters) {
    const auto links = engine::ParseTextLinks(kTerms);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].id, "terms_of_service");
    // "Read the " takes 9 characters and "terms" 5, so the range is 9 to 14 with the end excluded;
    // the nested bold tag adds nothing to the second.
    EXPECT_EQ(links[0].begin, 9);
    EXPECT_EQ(links[0].end, 14);
    EXPECT_EQ(links[1].id, "privacy_policy");
    EXPECT_EQ(links[1].index, 1);
    EXPECT_EQ(links[1].begin, 19);
    EXPECT_EQ(links[1].end, 26);
    EXPECT_EQ(engine::StripRichText(kTerms), "Read the terms and privacy");
}

}  // namespace
