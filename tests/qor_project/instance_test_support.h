// Fixtures of the instance element tests: a container-view item stand-in that records the aspect
// selections passed to it, and a widget-like class that extends a 2D instance through its wrapper.
#ifndef QOR_TEST_INSTANCE_TEST_SUPPORT_H
#define QOR_TEST_INSTANCE_TEST_SUPPORT_H

#include "project_test_support.h"
#include "qor_projectWrappers.h"

#include <string>
#include <vector>

namespace projectTest {

// Every view item operation a stub.
template <typename T>
class FakeViewItem2DStubs : public qor::Object, public virtual qor::IViewItem2D<T> {
public:
    QOR_ITREE_NODE_LIST_OF_OBJECTS_OPERATIONS(QOR_TEST_STUB_OPERATION)
    QOR_IVIEW_ITEM_OPERATIONS_WITH(QOR_TEST_STUB_OPERATION, QOR_NO_OPERATION)
    QOR_IVIEW_ITEM2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

// A linked view item that records the aspect selections passed to it, as "part=name", and answers
// each with m_answer.
template <typename T>
class FakeViewItem2D : public FakeViewItem2DStubs<T> {
public:
    bool_t selectAspectFeature(const qor::String& name) override { return record("feature", name); }
    bool_t selectAspectState(const qor::String& name) override { return record("state", name); }
    bool_t selectAspectAction(const qor::String& name) override { return record("action", name); }

    bool_t record(const char* part, const qor::String& name)
    {
        m_selections.push_back(std::string(part) + "=" + name.m_data);
        return m_answer;
    }

    std::vector<std::string> m_selections;
    bool_t m_answer = 1;
};

// A widget in miniature: it keeps "PageIndex" in a field of its own and pushes it after the
// instance has applied its stored variables.
class PagedWidget : public qor::WInstanceElement2D<float> {
public:
    PagedWidget() { initObjectInterface(); }

    bool_t isAspectVariableAlreadyStored(const qor::String& name) override
    {
        return qor::WInstanceElement2D<float>::isAspectVariableAlreadyStored(name) || name == qor::String("PageIndex");
    }
    void updateUnfoldedAspect() override
    {
        qor::WInstanceElement2D<float>::updateUnfoldedAspect();
        setAspectVariableValueUInt32(qor::String("PageIndex"), m_pageIndex);
    }

    uint32_t m_pageIndex = 0;
};

} // namespace projectTest

#endif
