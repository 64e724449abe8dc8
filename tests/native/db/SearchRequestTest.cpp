#include <gtest/gtest.h>

#include "db/SearchRequest.h"

namespace {

TEST(Keywords, NormalisedAsThePanelShowsThem)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  liefde", "+liefde"},
        {"%liefde", "%liefde"},
        {"-liefde", "-liefde"},
        {"+liefde", "+liefde"},
        {"   ", ""},
        {"", ""},
        {" \"de man\"", "+\"de man\""},
        {"liefde ", "+liefde "},
        {"\tliefde", "+\tliefde"},  // only blanks are dropped
        {" - x", "- x"},
    };
    for (const auto& [typed, shown] : cases) EXPECT_EQ(NormaliseKeywords(typed), shown) << typed;
}

TEST(Keywords, PanelTextIsCutTo65535)
{
    EXPECT_EQ(PanelKeywords(std::string(65535, 'a')).size(), 65535u);  // the "+" pushes one out
    EXPECT_EQ(PanelKeywords(std::string(65535, 'a')).substr(0, 2), "+a");
    EXPECT_EQ(PanelKeywords("+" + std::string(70000, 'a')).size(), 65535u);
    EXPECT_EQ(PanelKeywords(" x"), "+x");
}

TEST(Request, CriteriaAsTheFieldsStandAndKeywordsCopied)
{
    TSearchRequest r;
    ASSERT_TRUE(MakeSearchRequest(TInfoFields{" Goethe", "", "dichter ", "", "", "1808"}, "+Liefde", r));
    EXPECT_STREQ(r.Criteria, " Goethe||dichter |||1808");
    EXPECT_EQ(r.CriteriaLen, 24);
    EXPECT_STREQ(r.Keywords, "+Liefde");
    EXPECT_EQ(r.KeywordsLen, 7);
    FreeSearchRequest(r);
    EXPECT_EQ(r.Criteria, nullptr);
    EXPECT_EQ(r.Keywords, nullptr);

    ASSERT_TRUE(MakeSearchRequest(TInfoFields{}, "", r));
    EXPECT_STREQ(r.Criteria, "|||||");
    EXPECT_EQ(r.Keywords, nullptr);
    EXPECT_EQ(r.KeywordsLen, 0);
    FreeSearchRequest(r);

    ASSERT_TRUE(MakeSearchRequest(TInfoFields{}, std::string(70000, 'k'), r));
    EXPECT_EQ(r.KeywordsLen, 65535);
    EXPECT_EQ(std::string(r.Keywords).size(), 65535u);
    FreeSearchRequest(r);
}

TEST(Request, CriteriaTooLongForTheirLengthSetNoCondition)
{
    TSearchRequest r;
    EXPECT_FALSE(MakeSearchRequest(TInfoFields{std::string(70000, 'a'), "", "", "", "", ""}, "+x", r));
    EXPECT_EQ(r.Criteria, nullptr);
    EXPECT_EQ(r.CriteriaLen, 0);
    EXPECT_STREQ(r.Keywords, "+x");  // the keywords still search
    FreeSearchRequest(r);
}

}  // namespace
