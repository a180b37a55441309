// Test support for the text widgets: a recording control whose layout answers ("Temp." feedback
// values) the test plants as typed values. A read hands out a new value object, as the instance
// element does, and a read that resets sets the planted value back to zero.
#ifndef QOR_TEST_GUI_TEXT_BOX_TEST_SUPPORT_H
#define QOR_TEST_GUI_TEXT_BOX_TEST_SUPPORT_H

#include "gui_control_test_support.h"
#include "qor_variableValue.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace guiTest {

template <class Control>
class AnsweringControl : public RecordingControl<Control> {
public:
    template <class V>
    void answer(const char* name, V value)
    {
        auto held = std::make_shared<V>(value);
        m_answers[name] = Answer{[held]() { return new qor::VariableValue<V>("", *held); },
                                 [held]() { *held = V(); }};
    }
    void forgetAnswers() { m_answers.clear(); }

    qor::IVariableValueAbstract* getFeedbackValue(const qor::String& name, bool_t reset) override
    {
        auto found = m_answers.find(name.m_data);
        if (found == m_answers.end()) return nullptr;
        qor::IVariableValueAbstract* value = found->second.m_make();
        if (reset) found->second.m_reset();
        return value;
    }

private:
    struct Answer {
        std::function<qor::IVariableValueAbstract*()> m_make;
        std::function<void()> m_reset;
    };
    std::map<std::string, Answer> m_answers;
};

} // namespace guiTest

#endif
