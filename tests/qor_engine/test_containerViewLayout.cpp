// The engine's side of container views: the template walk lets a view unfold its items, and the
// layout refills the view's items container with the elements the view instantiated, through the
// engine's two callbacks. The view here is a stand-in seen through its interface.
#include "engine_test_support.h"

#include <string>

namespace {

using engineTest::addElement;
using engineTest::canvasRect;
using engineTest::Page;
using engineTest::rectText;
using engineTest::solvedRect;

// A float 2D element, the type of both the items container and the elements placed in it.
typedef qor::Element2D<float> Item;

// Joins a real Element2D to the container view interface and gives each listed operation a stub
// body, so FakeContainerView has to override just what the layout test observes or needs.
template <typename T>
class ContainerViewStubs : public qor::Element2D<T>, public virtual qor::IContainerViewElement2D<T> {
public:
    QOR_ICONTAINER_VIEW_ELEMENT2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

// Unfolds a fixed set of item elements, each solved through the engine's callbacks.
class FakeContainerView : public ContainerViewStubs<float> {
public:
    FakeContainerView()
        : m_items(qor_createObject<qor::IArrayOfObjects>()),
          m_elements(qor_createObject<qor::IHashMapOfObjects<guid_t> >())
    {
    }
    ~FakeContainerView() override
    {
        // The constructor's two created objects each carry a reference that belongs to the view,
        // which is given back here.
        m_items->release();
        m_elements->release();
    }

    const guid_t& getClassGUID() const override { return QOR_CONTAINER_VIEW_ELEMENT_2D_CLASS_GUID; }
    bool_t findClassGUID(const guid_t& guid) const override
    {
        // Answers for the view's own class GUID first and then for those of Element2D, so code
        // that asks for a plain 2D element still recognises the view.
        return guid == QOR_CONTAINER_VIEW_ELEMENT_2D_CLASS_GUID || qor::Element2D<float>::findClassGUID(guid);
    }

    void unfoldViewItems(qor::IViewItem2D<float>* item, uint32_t& treeShift) override
    {
        // Records the tree shift as it stands on entry and leaves it unchanged; a null item is
        // written as "null".
        m_calls.push_back(std::string("unfoldViewItems:") + (item == nullptr ? "null" : "item") + ":" +
                          std::to_string(treeShift));
        // Nothing in this class clears the flag again, so the test's isDirty check shows that the
        // engine's pass did.
        m_items->setDirty(1);
    }
    qor::IArrayOfObjects* getUnfoldedViewItems(bool_t) const override { return m_items; }
    qor::IHashMapOfObjects<guid_t>* getUnfoldedElements(bool_t) const override { return m_elements; }
    void unfoldElementsOnScreen(qor::ISceneReserved* sceneReserved, const qor::Rect<float>& rect,
                                qor::IElement2D<float>* parent, qor::IObject* context,
                                qor::ContainerViewReferenceUpdate_FUNC<float> referenceUpdate,
                                qor::ContainerViewTransformUpdate_FUNC<float> transformUpdate) override
    {
        m_calls.push_back("unfoldElementsOnScreen:" + rectText(rect) + ":" + parent->getName().m_data);
        // Each item measured in a row of the view's width, without list entries.
        for (auto it = m_elements->beginConst(); it != m_elements->endConst(); ++it) {
            qor::IElement2D<float>* item = dynamic_cast<qor::IElement2D<float>*>(it->m_second);
            // The context goes back to both callbacks exactly as it was received.
            referenceUpdate(context, item, parent);
            transformUpdate(context, sceneReserved, item, parent, qor::Rect<float>(0, 0, rect.width, 20), 1, 1);
        }
    }

    // Returns a borrowed pointer: after release() the map, keyed by the element's GUID, holds the
    // element.
    qor::Element2D<float>* addItem(const char* name)
    {
        qor::Element2D<float>* item = new qor::Element2D<float>();
        item->setName(qor::String(name));
        item->setUseCanvasRect(1);
        item->setCanvasRect(canvasRect<float>(0, 0, 0, 0, 0, 0, 8, 8));
        m_elements->pushBack(item->getGUID(), item, nullptr);
        item->release();
        return item;
    }

    qor::IArrayOfObjects* m_items;
    qor::IHashMapOfObjects<guid_t>* m_elements;
    std::vector<std::string> m_calls;
};

class ContainerViewLayout : public engineTest::StartedEngine {};

} // namespace

TEST_F(ContainerViewLayout, ItemsContainerIsRefilledWithTheUnfoldedElementsEveryPass)
{
    Page<float> page;
    FakeContainerView* view = new FakeContainerView();
    view->setName(qor::String("view"));
    view->setUseCanvasRect(1);
    view->setCanvasRect(canvasRect<float>(10, 10, 300, 200));
    ASSERT_TRUE(page.m_root->pushBack(view));
    view->release();
    // The pass hands this child to unfoldElementsOnScreen as the parent and puts the items under
    // it. The fake does not make it, so the test has to.
    Item* container = addElement<Item>(view, "ContainerViewElement2DItemsContainer");
    Item* first = view->addItem("first");
    view->addItem("second");

    // The second turn tells refilling from appending: the container must again hold 2 nodes, not
    // 4.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        view->m_calls.clear();
        // The checks run before endIteration, while the pass is still open.
        ASSERT_TRUE(page.m_engine->beginIteration());
        EXPECT_FALSE(view->m_items->isDirty());
        ASSERT_EQ(2u, view->m_calls.size());
        EXPECT_EQ("unfoldViewItems:null:0", view->m_calls[0]);
        EXPECT_EQ("unfoldElementsOnScreen:(10, 10, 300, 200):ContainerViewElement2DItemsContainer", view->m_calls[1]);
        EXPECT_EQ(2u, container->getNodes()->getSize());
        EXPECT_EQ("ITERATE:view ITERATE:ContainerViewElement2DItemsContainer<view "
                  "ITERATE:first<ContainerViewElement2DItemsContainer ITERATE:second<ContainerViewElement2DItemsContainer",
                  page.listing());
        // The height is the container's 200, not the 20 that the view passed to transformUpdate,
        // so the row rect is not what remains once the container's nodes are laid out.
        EXPECT_EQ("(0, 0, 300, 200)", rectText(solvedRect<float>(first)));
        page.m_engine->endIteration();
    }
}
