// Helpers of the window widget tests: a fixture registering the window classes, GUIDs by their last
// byte, the text of saved data, and the order of keys in an XML save.
#ifndef QOR_TEST_GUI_WINDOW_TEST_SUPPORT_H
#define QOR_TEST_GUI_WINDOW_TEST_SUPPORT_H

#include "gui_test_support.h"

#include <algorithm>
#include <string>
#include <vector>

namespace guiTest {

template <class... Classes>
class StartedProjectWithWidgets : public StartedProjectWithGuiClasses {
protected:
    void SetUp() override
    {
        StartedProjectWithGuiClasses::SetUp();
        (qor_addObjectAllocator<Classes>(), ...);
    }
};

inline guid_t guidEndingWith(unsigned char last)
{
    guid_t guid = guid_t();
    guid.m_bytes[15] = last;
    return guid;
}

inline std::string textOf(const qor::Array<unsigned char>& data)
{
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

// The XML save of object, or "" when saving fails.
inline std::string xmlOf(qor::IObject* object)
{
    qor::Array<unsigned char> data;
    if (!qor_saveToData(object, data, "xml", 0, "")) return "";
    return textOf(data);
}

// Whether the XML elements keys follow one another in text after the widget level's last key.
inline bool keysFollowTheWidgetKeys(const std::string& text, const std::vector<std::string>& keys)
{
    size_t last = text.find("<popupMenuBoxTemplateReference");
    if (last == std::string::npos) return false;
    for (const std::string& key : keys) {
        const size_t alone = text.find("<" + key + ">", last + 1);
        const size_t withAttributes = text.find("<" + key + " ", last + 1);
        const size_t at = std::min(alone, withAttributes);
        if (at == std::string::npos) return false;
        last = at;
    }
    return true;
}

// object's XML save without the elements named keys, loaded back as W; null when that fails.
template <class W>
W* loadWithout(qor::IObject* object, std::initializer_list<const char*> keys)
{
    std::string text = xmlOf(object);
    for (const char* key : keys) {
        const std::string open = std::string("<") + key + ">";
        const std::string close = std::string("</") + key + ">";
        const size_t begin = text.find(open);
        const size_t end = text.find(close);
        if (begin == std::string::npos || end == std::string::npos) return nullptr;
        text.erase(begin, end + close.size() - begin);
    }
    qor::Array<unsigned char> edited;
    edited.pushBackRange(text.data(), text.size());
    qor::IObject* loaded = qor_loadFromData(edited, "xml", "");
    W* typed = dynamic_cast<W*>(loaded);
    if (typed == nullptr && loaded != nullptr) loaded->release();
    return typed;
}

} // namespace guiTest

#endif
