// The tests' own quoting of texts (qor_test_quoted.h): a pattern made by regexQuoted matches its
// text and nothing that the text's characters would match as an expression; a word made by
// shellQuoted reaches a command as it stands.
#include "qor_test_processRun.h"
#include "qor_test_quoted.h"

#include <gtest/gtest.h>

#include <regex.h>

#include <regex>
#include <string>
#include <vector>

namespace testSupportQuoting {

// A path with quotes, "$", backquotes, blanks, a tab, a backslash and a dot.
const char* const AWKWARD_PATH = "/scratch/it's \"a\" $HOME `date` and\tab/ \\n.x";

struct QuotedCase {
    std::string m_text;
    // Texts that the text's characters would match as an expression: the quoted pattern must match
    // none of them.
    std::vector<std::string> m_notMatched;
};

const QuotedCase QUOTED_CASES[] = {
    {"a.b", {"axb"}},
    {"a\\b", {"ab", "a\\\\b"}},
    {"\\.", {"\\x", "."}},
    {"a\\d", {"a1", "ad"}},
    {"x*", {"", "x", "xx"}},
    {"x+", {"x", "xx"}},
    {"x?", {"", "x"}},
    {"(x)", {"x"}},
    {"[x]", {"x"}},
    {"[^x]", {"y"}},
    {"x{2}", {"xx"}},
    {"{2}", {"", "2"}},
    {"^", {""}},
    {"$", {""}},
    {"a|b", {"a", "b"}},
    {"|", {""}},
    {AWKWARD_PATH, {"/scratch/it's \"a\" $HOME `date` and\tab/ \\nyx"}},
};

// Whether the pattern matches the whole text: 1 or 0, or -1 where the engine refuses the pattern.
using FullMatch = int (*)(const std::string& pattern, const std::string& text);

int fullMatchInGrammar(const std::string& pattern, const std::string& text, std::regex::flag_type grammar)
{
    try {
        return std::regex_match(text, std::regex(pattern, grammar)) ? 1 : 0;
    } catch (const std::regex_error&) {
        return -1;
    }
}

// POSIX extended expressions as the C library reads them, which is how the death tests' patterns
// are matched.
int fullMatchInPosix(const std::string& pattern, const std::string& text)
{
    regex_t expression;
    if (regcomp(&expression, ("^(" + pattern + ")$").c_str(), REG_EXTENDED | REG_NOSUB) != 0) return -1;
    const int matched = regexec(&expression, text.c_str(), 0, nullptr, 0) == 0 ? 1 : 0;
    regfree(&expression);
    return matched;
}

// Alone and inside a longer pattern, as the tests use it. In ECMAScript's grammar, in the C library's
// POSIX extended one, and in std::regex's extended one for texts without "]" or "}": POSIX leaves
// their escapes undefined, and std::regex refuses them.
TEST(TestSupportQuoting, ARegexQuotedTextMatchesItselfAndNothingItsCharactersWouldMatch)
{
    const struct {
        const char* m_name;
        FullMatch m_fullMatch;
        bool m_takesClosingBrackets;
    } engines[] = {
        {"ECMAScript",
         [](const std::string& pattern, const std::string& text) {
             return fullMatchInGrammar(pattern, text, std::regex::ECMAScript);
         },
         true},
        {"POSIX extended (regcomp)", fullMatchInPosix, true},
        {"POSIX extended (std::regex)",
         [](const std::string& pattern, const std::string& text) {
             return fullMatchInGrammar(pattern, text, std::regex::extended);
         },
         false},
    };
    for (const auto& engine : engines) {
        for (const QuotedCase& each : QUOTED_CASES) {
            if (!engine.m_takesClosingBrackets && each.m_text.find_first_of("]}") != std::string::npos) continue;
            SCOPED_TRACE(std::string(engine.m_name) + ": " + testing::PrintToString(each.m_text));
            const std::string pattern = qorTest::regexQuoted(each.m_text);
            for (const std::string& around : {std::string(), std::string("<")}) {
                const std::string closing = around.empty() ? "" : ">";
                const std::string within = around + pattern + closing;
                EXPECT_EQ(1, engine.m_fullMatch(within, around + each.m_text + closing))
                    << testing::PrintToString(within);
                for (const std::string& other : each.m_notMatched)
                    EXPECT_EQ(0, engine.m_fullMatch(within, around + other + closing))
                        << testing::PrintToString(within) << " on " << testing::PrintToString(other);
            }
        }
    }
}

// The word comes to a command as one argument, byte for byte: the shell runs nothing of it and splits
// it nowhere.
TEST(TestSupportQuoting, AShellQuotedTextReachesTheCommandAsItStands)
{
    for (const std::string& text : {std::string(AWKWARD_PATH), std::string("'"), std::string("''\\'"),
                                   std::string("a  b\n*"), std::string("")}) {
        SCOPED_TRACE(testing::PrintToString(text));
        const qorTest::ProcessRun run =
            qorTest::runCommand("sh -c 'printf %s \"$#:$1\"' sh " + qorTest::shellQuoted(text));
        EXPECT_EQ(0, run.m_status);
        EXPECT_EQ("1:" + text, run.m_output);
    }
}

} // namespace testSupportQuoting
