// qor::FontKeyMemo: the font-face cache keys of the last few font requests. Every laid-out and
// measured text asks for its face by the text of FontDescription::getHash, and formatting that text
// (a float among others) cost more than the rest of the look-up; a page uses a handful of fonts, so
// the keys of the most recent requests are kept and reused while the request is the same, field by
// field and the size bit for bit (a -0 and a 0 size format differently).
#ifndef QOR_FONT_KEY_MEMO_H
#define QOR_FONT_KEY_MEMO_H

#include "qor_word.h"

#include <cstring>

namespace qor {

class FontKeyMemo {
public:
    // The key of font: a remembered one, or a new one formatted in place of the oldest.
    const String& keyOf(const FontDescription& font)
    {
        for (Entry& entry : m_entries)
            if (entry.m_filled && isSameRequest(entry.m_font, font)) return entry.m_key;
        Entry& entry = m_entries[m_next];
        m_next = (m_next + 1) % ENTRY_COUNT;
        entry.m_font = font;
        font.getHash(entry.m_key);
        entry.m_filled = 1;
        return entry.m_key;
    }

private:
    static constexpr unsigned int ENTRY_COUNT = 8;

    struct Entry {
        FontDescription m_font;
        String m_key;
        bool_t m_filled = 0;
    };

    static bool_t isSameRequest(const FontDescription& a, const FontDescription& b)
    {
        return std::memcmp(&a.m_size, &b.m_size, sizeof a.m_size) == 0 && a.m_bold == b.m_bold &&
               a.m_italic == b.m_italic && a.m_underline == b.m_underline && a.m_strikeOut == b.m_strikeOut &&
               a.m_raster == b.m_raster && a.m_family == b.m_family;
    }

    Entry m_entries[ENTRY_COUNT];
    unsigned int m_next = 0;
};

} // namespace qor

#endif
