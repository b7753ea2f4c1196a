/*
 * Feeds single script lines to SplitWords and checks which of its two results comes back, a vector
 * of words or a LexError. A word carries its text without the enclosing quotes, a flag for whether
 * it was quoted, and the column where it began. Two tables drive the parameterised tests, one for
 * lines that split and one for lines that must fail.
 */
#include <gtest/gtest.h>

#include "script_lexer.h"

namespace korvane::host {
namespace {

struct SplitCase {
    const char* line;
    std::vector<std::pair<std::string, bool>> words;  // text, quoted
};

// GoogleTest finds this by argument-dependent lookup and shows a failing case as its line, not as
// the bytes of the struct.
void PrintTo(const SplitCase& example, std::ostream* stream) { *stream << '"' << example.line << '"'; }

class SplitWordsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitWordsTest, GivesTheWordsInOrder) {
    const SplitCase& example = GetParam();
    auto result = SplitWords(example.line);
    ASSERT_TRUE(std::holds_alternative<std::vector<Word>>(result))
        << example.line << ": " << std::get<LexError>(result).message;
    const auto& words = std::get<std::vector<Word>>(result);
    // The loop indexes both lists together, so unequal counts must end the test here.
    ASSERT_EQ(words.size(), example.words.size()) << example.line;
    for (std::size_t index = 0; index < words.size(); ++index) {
        EXPECT_EQ(words[index].text, example.words[index].first) << example.line << " word " << index;
        EXPECT_EQ(words[index].quoted, example.words[index].second) << example.line << " word " << index;
    }
}

// Outside quotes a # starts a comment even when glued to a word; inside quotes it is text. Two
// quotes within quoted text stand for one, so four in a row open, hold one quote and close. The
// flag tells 10 from "10", and an empty quoted word still counts as a word.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitWordsTest,
    testing::Values(SplitCase{"", {}}, SplitCase{"   \t ", {}}, SplitCase{"# only a comment", {}},
                    SplitCase{"click 10 20", {{"click", false}, {"10", false}, {"20", false}}},
                    SplitCase{"  key\tF4   down  ", {{"key", false}, {"F4", false}, {"down", false}}},
                    SplitCase{"wait 5 # five ms", {{"wait", false}, {"5", false}}},
                    SplitCase{"wait 5# glued comment", {{"wait", false}, {"5", false}}},
                    SplitCase{"app \"My # App\" 1", {{"app", false}, {"My # App", true}, {"1", false}}},
                    SplitCase{"type \"say \"\"hi\"\"\"", {{"type", false}, {"say \"hi\"", true}}},
                    SplitCase{"type \"\"", {{"type", false}, {"", true}}},
                    SplitCase{"type \"\"\"\"", {{"type", false}, {"\"", true}}},
                    SplitCase{"dump\r", {{"dump", false}}},
                    SplitCase{"click \"OK\"#x", {{"click", false}, {"OK", true}}}));

// A quoted word's column is that of its opening quote: a stands at 3, the quote at 6, its closing
// quote at 8 and c at 10.
TEST(SplitWords, ColumnsAreOneBased) {
    auto words = std::get<std::vector<Word>>(SplitWords("  a  \"b\" c"));
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].column, 3);
    EXPECT_EQ(words[1].column, 6);
    EXPECT_EQ(words[2].column, 10);
}

class SplitWordsErrorTest : public testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(SplitWordsErrorTest, NamesTheProblem) {
    auto [line, expected] = GetParam();
    auto result = SplitWords(line);
    ASSERT_TRUE(std::holds_alternative<LexError>(result)) << line;
    EXPECT_NE(std::get<LexError>(result).message.find(expected), std::string::npos)
        << line << " gave: " << std::get<LexError>(result).message;
}

// In the second line the final two quotes are one quote of the text, so the word is still open at
// the end.
INSTANTIATE_TEST_SUITE_P(Lines, SplitWordsErrorTest,
                         testing::Values(std::pair{"type \"open", "not closed"},
                                         std::pair{"type \"ends with doubled\"\"", "not closed"},
                                         std::pair{"type \"a\"b", "followed by a blank"},
                                         std::pair{"type ab\"c\"", "quote inside a word"}));

}  // namespace
}  // namespace korvane::host
