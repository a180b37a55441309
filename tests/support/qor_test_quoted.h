// Texts the tests hand on as they stand: a path (which may hold quotes, "$", backquotes, blanks) as
// one word of a shell command line that nothing of it runs as code, or as a regular expression that
// matches it literally.
#ifndef QOR_TEST_QUOTED_H
#define QOR_TEST_QUOTED_H

#include <string>

namespace qorTest
{
// In single quotes, where the shell reads nothing but the closing quote: each ' ends the quoted
// text, comes as \' and opens it again.
inline std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Every character with a meaning in an ECMAScript or POSIX extended expression behind a backslash.
inline std::string regexQuoted(const std::string& text)
{
    std::string quoted;
    for (char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) quoted += '\\';
        quoted += c;
    }
    return quoted;
}
} // namespace qorTest

#endif
