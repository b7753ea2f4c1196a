/*
 * Checks the suggestions offered for a mistyped name: CloseNames picks candidates from a list of
 * known names, and DidYouMean turns such candidates into a phrase to append to an error message.
 */
#include <gtest/gtest.h>

#include "close_names.h"

namespace korvane::host {
namespace {

TEST(CloseNames, SuggestsSlipsAndBeginningsButNotStrangers) {
    const std::vector<std::string> known = {"click", "dblclick", "drag", "dump", "endsession", "ESCAPE", "ESC"};
    EXPECT_EQ(CloseNames("clik", known), (std::vector<std::string>{"click"}));
    EXPECT_EQ(CloseNames("dupm", known), (std::vector<std::string>{"dump"}));
    // Case is ignored in the comparison, but the names come back spelled as in the list.
    EXPECT_EQ(CloseNames("escap", known), (std::vector<std::string>{"ESCAPE", "ESC"}));
    EXPECT_EQ(CloseNames("endses", known), (std::vector<std::string>{"endsession"}));
    EXPECT_TRUE(CloseNames("zebra", known).empty());
    // Empty input is a beginning of every name, yet it must suggest nothing.
    EXPECT_TRUE(CloseNames("", known).empty());
    EXPECT_EQ(DidYouMean("drga", {"drag"}), " (did you mean drag?)");
    // The phrase starts with a space so that it can follow a message directly, and two candidates
    // are joined with "or".
    EXPECT_EQ(DidYouMean("dmp", {"dump", "dup"}), " (did you mean dump or dup?)");
}

}  // namespace
}  // namespace korvane::host
