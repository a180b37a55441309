/*
 * Builds font face keys and decodes text one bounded step at a time, so that a malformed byte
 * costs one byte and the walk goes on.
 */
#include "qor_vulkanTextLayout.h"

#include <cstring>

namespace qor {

void getVulkanFontFaceKey(const FontDescription& description, String& key)
{
    // A bold "Sans" gives "Sans-B:1-I:0-U:0-S:0-R:0".
    const auto flag = [](bool_t value) { return value ? "1" : "0"; };
    String::newFormatted(key, "%s-B:%s-I:%s-U:%s-S:%s-R:%s", description.m_family.m_data, flag(description.m_bold),
                         flag(description.m_italic), flag(description.m_underline), flag(description.m_strikeOut),
                         flag(description.m_raster));
}

TextCharacterStep stepTextCharacter(const char* text, const char* end)
{
    if (*text == 0) return {1, 1, 0};
    const size_t expected = String::getUTF8SequenceLength(static_cast<unsigned char>(*text));
    if (expected == 0) return {1, 0, 0};
    const size_t span = String::getUTF8CharacterSpan(text, end);
    // A sequence cut off by end: C3 as the last byte expects 2 bytes, so it steps 1 without a
    // character.
    if (span != expected) return {1, 0, 0};
    // The span only counts bytes: each following one must continue the sequence.
    for (size_t index = 1; index < span; ++index)
        if ((static_cast<unsigned char>(text[index]) & 0xC0) != 0x80) return {1, 0, 0};
    // C3 A9 gives {2, 1, 0xE9}.
    return {span, 1, static_cast<unsigned int>(String::decodeUTF8Character(text, span))};
}

TextCharacterStep shownTextCharacter(const char* text, const char* end, const char* mask)
{
    TextCharacterStep step = stepTextCharacter(text, end);
    if (mask == nullptr || !step.m_character) return step;
    // The + 1 takes in the terminator, so an empty mask shows code 0 and text < end still holds.
    const TextCharacterStep shown = stepTextCharacter(mask, mask + std::strlen(mask) + 1);
    step.m_character = shown.m_character;
    step.m_code = shown.m_code;
    return step;
}

} // namespace qor
