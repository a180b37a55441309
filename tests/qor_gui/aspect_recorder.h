// A widget of class W that records, in order, the typed aspect-variable writes and the aspect
// feature and state selections that its levels make through its top-level object. Values are kept
// as short texts: numbers as printed by %g, flags 0/1, colours "r g b[ a]", GUIDs "null" or their
// last byte, separator positions "value".
#ifndef QOR_TEST_GUI_ASPECT_RECORDER_H
#define QOR_TEST_GUI_ASPECT_RECORDER_H

#include "qor_api_gui.h"

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace guiTest {

typedef std::vector<std::pair<std::string, std::string> > AspectWrites;

inline std::string numberText(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

template <class W>
class AspectRecorder : public W {
public:
    // The features the pretended skin has; selecting another fails.
    std::set<std::string> m_features = {"Normal"};
    AspectWrites m_writes;
    std::vector<std::string> m_selectedFeatures;

    bool_t setAspectVariableValueString(const qor::String& name, const qor::String& value) override
    {
        return record(name, value.m_data != nullptr ? value.m_data : "");
    }
    bool_t setAspectVariableValueFloat(const qor::String& name, float value) override
    {
        return record(name, numberText(value));
    }
    bool_t setAspectVariableValueBool(const qor::String& name, bool_t value) override
    {
        return record(name, value ? "1" : "0");
    }
    bool_t setAspectVariableValueUInt32(const qor::String& name, uint32_t value) override
    {
        return record(name, numberText(value));
    }
    bool_t setAspectVariableValueColorRGBFloat(const qor::String& name, const qor::ColorRGB<float>& value) override
    {
        return record(name, numberText(value.r) + " " + numberText(value.g) + " " + numberText(value.b));
    }
    bool_t setAspectVariableValueColorRGBAFloat(const qor::String& name, const qor::ColorRGBA<float>& value) override
    {
        return record(name, numberText(value.r) + " " + numberText(value.g) + " " + numberText(value.b) + " " +
                                numberText(value.a));
    }
    bool_t setAspectVariableValueGUID(const qor::String& name, const guid_t& value) override
    {
        return record(name, value == guid_t() ? "null" : numberText(value.m_bytes[15]));
    }
    bool_t setAspectVariableValueExtPositionXFloat(const qor::String& name,
                                                   const qor::ExtPositionX<float>& value) override
    {
        return record(name, numberText(value.x));
    }
    bool_t setAspectVariableValueExtPositionYFloat(const qor::String& name,
                                                   const qor::ExtPositionY<float>& value) override
    {
        return record(name, numberText(value.y));
    }
    bool_t selectAspectFeature(const qor::String& feature) override
    {
        if (m_features.count(feature.m_data) == 0) return 0;
        m_selectedFeatures.push_back(feature.m_data);
        return 1;
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto& write : m_writes) result.push_back(write.first);
        return result;
    }
    // The last value written to name, or "-" when none was.
    std::string valueOf(const std::string& name) const
    {
        for (auto it = m_writes.rbegin(); it != m_writes.rend(); ++it)
            if (it->first == name) return it->second;
        return "-";
    }

private:
    bool_t record(const qor::String& name, std::string value)
    {
        m_writes.emplace_back(name.m_data, std::move(value));
        return 1;
    }
};

} // namespace guiTest

#endif
