// The remembered font-face keys: always the text getHash formats for the request, whether the key
// is remembered, new, or formatted again after its entry was given to other requests.
#include "qor_fontKeyMemo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

std::string formatted(const qor::FontDescription& font)
{
    qor::String key;
    font.getHash(key);
    return key.m_data;
}

qor::FontDescription font(const char* family, float size, unsigned char bold = 0, unsigned char raster = 0)
{
    qor::FontDescription made(qor::String(family), size, bold, 0, 0, 0);
    made.m_raster = raster;
    return made;
}

TEST(FontKeyMemo, KeysAreTheFormattedTextOfEachRequest)
{
    // Requests that compare equal but format apart (0 and -0), flags that differ by their byte
    // only, NaN sizes and more fonts than the memo keeps, asked twice in turn.
    const qor::FontDescription requests[] = {
        font("Sans", 12),        font("Sans", 12, 1), font("Sans", 0.0f),   font("Sans", -0.0f),
        font("Serif", 12),       font("Sans", 12, 2), font("Sans", 12, 0, 1), font("Mono", std::nanf("")),
        font("Sans", 12.000001f), font("", 9),         font("Sans", 13),
    };
    qor::FontKeyMemo memo;
    for (int round = 0; round < 2; ++round)
        for (const qor::FontDescription& request : requests)
            EXPECT_EQ(std::string(memo.keyOf(request).m_data), formatted(request)) << formatted(request);
    // A request changed after its key was remembered gets its own key.
    qor::FontDescription changed = requests[0];
    EXPECT_EQ(std::string(memo.keyOf(changed).m_data), "Sans|12.000000|0|0|0|0|0");
    changed.m_family = qor::String("Serif");
    EXPECT_EQ(std::string(memo.keyOf(changed).m_data), "Serif|12.000000|0|0|0|0|0");
}

} // namespace
