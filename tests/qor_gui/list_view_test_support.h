// Test doubles of the list views: a button that records the calls an item or column makes on its
// row, a list view that records its aspect-variable writes and feature selections and answers the
// feedback values of a container view, and the started registry with the list classes.
#ifndef QOR_TEST_LIST_VIEW_TEST_SUPPORT_H
#define QOR_TEST_LIST_VIEW_TEST_SUPPORT_H

#include "gui_test_support.h"
#include "qor_listColumn.h"
#include "qor_listItem.h"
#include "qor_listView.h"

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace guiTest {

// One call as a line: the operation's name and its numeric arguments ("setStatus 1").
class CallLine {
public:
    CallLine(std::vector<std::string>& calls, const char* name) : m_calls(calls), m_name(name) {}
    template <class... A>
    void operator()(const A&... arguments)
    {
        std::ostringstream line;
        line << m_name;
        (append(line, arguments), ...);
        m_calls.push_back(line.str());
    }

private:
    template <class A>
    static void append(std::ostringstream& line, const A& argument)
    {
        if constexpr (std::is_enum<A>::value)
            line << ' ' << static_cast<long long>(argument);
        else if constexpr (std::is_arithmetic<A>::value)
            line << ' ' << +argument;
    }
    std::vector<std::string>& m_calls;
    const char* m_name;
};

#define QOR_TEST_RECORDED_OPERATION(result, name, parameters, arguments, qualifiers) \
    result name parameters qualifiers override \
    { \
        guiTest::CallLine(m_calls, #name) arguments; \
        return objectTest::StubResult<result>::get(); \
    }

// A button widget that records every button operation, the variable locks and the aspect states
// selected (only those of its skin succeed). Registered as "ButtonWidget2D{float}".
class RecordingButton : public qor::Widget2D<float>, public virtual qor::IButtonWidget2D<float> {
public:
    typedef float T;
    QOR_IBUTTON_WIDGET2D_OPERATIONS(QOR_TEST_RECORDED_OPERATION)

    const qor::String& getClassName() const override
    {
        return qor_getNameAssociatedToType<qor::IButtonWidget2D<float> >(nullptr);
    }
    bool_t findClassGUID(const guid_t& guid) const override
    {
        return guid == QOR_BUTTON_WIDGET_2D_CLASS_GUID ? 1 : qor::Widget2D<float>::findClassGUID(guid);
    }
    qor::IObject* findInterfaceObjectByClassGUID(const guid_t& guid) const override
    {
        if (guid == QOR_BUTTON_WIDGET_2D_CLASS_GUID) return const_cast<RecordingButton*>(this);
        return qor::Widget2D<float>::findInterfaceObjectByClassGUID(guid);
    }
    void lockAspectVariables() override { m_calls.push_back("lock"); }
    void unlockAspectVariables() override { m_calls.push_back("unlock"); }
    bool_t selectAspectState(const qor::String& state) override
    {
        m_calls.push_back(std::string("state ") + state.m_data);
        return m_states.count(state.m_data) != 0;
    }
    void setAlphaValue(float alpha) override
    {
        m_calls.push_back("setAlphaValue");
        qor::Widget2D<float>::setAlphaValue(alpha);
    }

    // The calls from the first one named name on (all when absent).
    std::vector<std::string> callsFrom(const std::string& name) const
    {
        for (size_t index = 0; index < m_calls.size(); ++index)
            if (m_calls[index].compare(0, name.size(), name) == 0)
                return std::vector<std::string>(m_calls.begin() + index, m_calls.end());
        return {};
    }

    mutable std::vector<std::string> m_calls;
    std::set<std::string> m_states{"Normal", "Check"};
};

// A list view whose instance element is a recorder: the typed writes as "name=value" lines, the
// features selected (those of the skin succeed), the two locks as flags, and feedback values by name.
template <typename T>
class RecordingListView : public qor::ListViewWidget2D<T> {
public:
#define QOR_TEST_RECORDED_WRITE(Kind, Value, show) \
    bool_t setAspectVariableValue##Kind(const qor::String& name, Value value) override \
    { \
        std::ostringstream line; \
        line << name.m_data << '=' << show; \
        m_writes.push_back(line.str()); \
        return 1; \
    }
    QOR_TEST_RECORDED_WRITE(Bool, bool_t, +value)
    QOR_TEST_RECORDED_WRITE(Int32, int32_t, value)
    QOR_TEST_RECORDED_WRITE(UInt32, uint32_t, value)
    QOR_TEST_RECORDED_WRITE(Float, float, value)
    QOR_TEST_RECORDED_WRITE(String, const qor::String&, value.m_data)
    QOR_TEST_RECORDED_WRITE(ColorRGBAFloat, const qor::ColorRGBA<float>&,
                            value.r << ',' << value.g << ',' << value.b << ',' << value.a)
    QOR_TEST_RECORDED_WRITE(GUID, const guid_t&, (value == guid_t() ? "null" : "guid"))
    QOR_TEST_RECORDED_WRITE(ObjectByRef, qor::IObject*, (value == nullptr ? "null" : "list"))
#undef QOR_TEST_RECORDED_WRITE

    bool_t selectAspectFeature(const qor::String& feature) override
    {
        m_features.push_back(feature.m_data);
        return m_skinFeatures.count(feature.m_data) != 0;
    }
    bool_t isAspectDifferenceLocked() const override { return m_differenceLocked; }
    bool_t areAspectVariablesLocked() const override { return m_variablesLocked; }

    qor::IVariableValueAbstract* getFeedbackValue(const qor::String& name, bool_t) override
    {
        if (name == "ContainerView" && m_containerView != nullptr)
            return qor_createVariableValue<qor::IObject*>(name, m_containerView);
        auto found = m_sizes.find(name.m_data);
        if (found == m_sizes.end()) return nullptr;
        return qor_createVariableValue<qor::RectSize<float> >(name, found->second);
    }

    // The writes of name, in order, as their values.
    std::vector<std::string> writesOf(const std::string& name) const
    {
        std::vector<std::string> values;
        for (const std::string& line : m_writes)
            if (line.compare(0, name.size() + 1, name + "=") == 0) values.push_back(line.substr(name.size() + 1));
        return values;
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const std::string& line : m_writes) result.push_back(line.substr(0, line.find('=')));
        return result;
    }

    std::vector<std::string> m_writes;
    std::vector<std::string> m_features;
    std::set<std::string> m_skinFeatures{"Normal", "NoBorder"};
    bool_t m_differenceLocked = 0;
    bool_t m_variablesLocked = 0;
    qor::IObject* m_containerView = nullptr;
    std::map<std::string, qor::RectSize<float> > m_sizes;
};

// The project module started with the list classes registered (and the recording button).
class StartedListViews : public StartedProjectWithGuiClasses {
protected:
    void SetUp() override
    {
        StartedProjectWithGuiClasses::SetUp();
        qor_addObjectAllocator<qor::ListItem2D<float> >();
        qor_addObjectAllocator<qor::ListItem2D<double> >();
        qor_addObjectAllocator<qor::ListColumn2D<float> >();
        qor_addObjectAllocator<qor::ListColumn2D<double> >();
        qor_addObjectAllocator<qor::ListViewWidget2D<float> >();
        qor_addObjectAllocator<qor::ListViewWidget2D<double> >();
        qor_addObjectAllocator<RecordingButton>();
    }
};

// A new list item named name with index and behaviour; owned by the caller.
template <typename T = float>
qor::ListItem2D<T>* newItem(const char* name, uint32_t index,
                            qor::ListItem2DBehaviorEnum behavior = qor::ListItem2DBehaviorEnum::SELECTION)
{
    qor::ListItem2D<T>* item = new qor::ListItem2D<T>();
    item->setName(name);
    item->setIndex(index);
    item->setBehavior(behavior);
    return item;
}

} // namespace guiTest

#endif
