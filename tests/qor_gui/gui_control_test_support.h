// Test support for the controls: a control that records what it does to its instance element
// through its top-level object (every typed aspect-variable write in order, the aspect selections)
// and whose aspect-difference and variable locks and feedback values the test sets.
#ifndef QOR_TEST_GUI_CONTROL_TEST_SUPPORT_H
#define QOR_TEST_GUI_CONTROL_TEST_SUPPORT_H

#include "gui_test_support.h"

#include <any>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace guiTest {

template <class Control>
class RecordingControl : public Control {
public:
    RecordingControl() {}
    ~RecordingControl() override
    {
        for (auto& planted : m_feedback)
            if (planted.second != nullptr) planted.second->release();
    }

    // One aspect-variable write: its name, its kind ("Float", "ColorRGBAFloat", ...) and its value.
    struct Write {
        std::string m_name;
        std::string m_kind;
        std::any m_value;
    };

#define QOR_RECORD_ASPECT_SETTER(X, Kind, code, Value) \
    bool_t setAspectVariableValue##Kind(const qor::String& name, Value value) override \
    { \
        m_writes.push_back(Write{name.m_data, #Kind, std::any(std::decay_t<Value>(value))}); \
        return 1; \
    }
    QOR_ASPECT_VARIABLE_SETTER_KINDS(QOR_RECORD_ASPECT_SETTER, )
#undef QOR_RECORD_ASPECT_SETTER

    bool_t selectAspectState(const qor::String& state) override { return select("State:", state); }
    bool_t selectAspectFeature(const qor::String& feature) override { return select("Feature:", feature); }
    bool_t selectAspectAction(const qor::String& action) override { return select("Action:", action); }

    bool_t isAspectDifferenceLocked() const override { return m_differenceLocked; }
    bool_t areAspectVariablesLocked() const override { return m_variablesLocked; }

    // A planted feedback value (owned by the control from then on); null for any other name. Each
    // read hands the caller a new reference, as the instance element does.
    void plantFeedback(const char* name, qor::IVariableValueAbstract* value)
    {
        auto found = m_feedback.find(name);
        if (found != m_feedback.end() && found->second != nullptr) found->second->release();
        m_feedback[name] = value;
    }
    qor::IVariableValueAbstract* getFeedbackValue(const qor::String& name, bool_t) override
    {
        auto found = m_feedback.find(name.m_data);
        if (found == m_feedback.end() || found->second == nullptr) return nullptr;
        found->second->addRef();
        return found->second;
    }

    // The written names in order.
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const Write& write : m_writes) result.push_back(write.m_name);
        return result;
    }
    // The last value written under name as V; the test fails when there is none or it has another kind.
    template <class V>
    V last(const std::string& name) const
    {
        for (auto it = m_writes.rbegin(); it != m_writes.rend(); ++it)
            if (it->m_name == name) {
                const V* value = std::any_cast<V>(&it->m_value);
                EXPECT_NE(nullptr, value) << name << " written as " << it->m_kind;
                return value != nullptr ? *value : V();
            }
        ADD_FAILURE() << name << " not written";
        return V();
    }
    std::string kindOf(const std::string& name) const
    {
        for (auto it = m_writes.rbegin(); it != m_writes.rend(); ++it)
            if (it->m_name == name) return it->m_kind;
        return "";
    }
    void forget()
    {
        m_writes.clear();
        m_selections.clear();
    }

    std::vector<Write> m_writes;
    std::vector<std::string> m_selections;
    // Aspects the skin lacks: selecting one fails and is not recorded.
    std::set<std::string> m_missingAspects;
    bool_t m_differenceLocked = 0;
    bool_t m_variablesLocked = 0;

private:
    bool_t select(const char* kind, const qor::String& name)
    {
        if (m_missingAspects.count(name.m_data) != 0) return 0;
        m_selections.push_back(std::string(kind) + name.m_data);
        return 1;
    }

    std::map<std::string, qor::IVariableValueAbstract*> m_feedback;
};

} // namespace guiTest

#endif
