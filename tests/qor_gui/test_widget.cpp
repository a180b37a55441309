/*
 * Exercises the widget class on its own and inside small trees: defaults, saving and loading,
 * copying, GUID replacement, client pages, enabling, focus and popup anchors. Tests of plain state
 * use widgets on the stack, while tests with parents and children create them on the heap and
 * release their own references at the end. Looks, variables and moves to the front are read back
 * from a recording subclass, so a test can also show that nothing happened. Flags that are reset
 * by reading, above all the client page dirtiness, make the order of the calls part of several
 * tests.
 */
#include "../qor_core/xml_test_support.h"
#include "gui_test_support.h"

#include <unistd.h>

#include <string>

namespace {

using guiTest::RecordingWidget;

class Widgets : public guiTest::StartedProjectWithGuiClasses {};

// Returns a new element whose reference belongs to the caller. Adding it to a parent does not use
// that reference up, so the test still has to release it.
qor::IElement2D<float>* newElement(const char* name)
{
    qor::IElement2D<float>* element = qor_createObject<qor::IElement2D<float> >();
    element->setName(name);
    return element;
}

guid_t guidOf(const char* text)
{
    guid_t guid;
    guid.fromString(text);
    return guid;
}

// Counts direct children only, and treats a null element or one without a child list as having
// none.
size_t childCount(const qor::IElement* element)
{
    return element != nullptr && element->getNodes() != nullptr ? element->getNodes()->getSize() : 0;
}

} // namespace

TEST_F(Widgets, DefaultsIdentityAndCompanion)
{
    qor::Widget2D<float> widget;
    EXPECT_EQ(1.0f, widget.getAlphaValue());
    EXPECT_EQ(0u, widget.getCurrentClientPageIndex());
    EXPECT_EQ(0u, widget.getEventParentCount());
    EXPECT_TRUE(widget.isOutOfFocus());
    EXPECT_FALSE(widget.hasForcedFocus());
    EXPECT_TRUE(widget.hasChangeDrawOrder());
    EXPECT_STREQ("", widget.getToolTipText().m_data);
    EXPECT_FALSE(widget.isLockedOnExternalEvents());
    EXPECT_EQ(guid_t(), widget.getPopupMenuBoxTemplateReference().getGUID());
    EXPECT_STREQ("Widget2D{float}", widget.getClassName().m_data);
    EXPECT_EQ(QOR_WIDGET_2D_CLASS_GUID, widget.getClassGUID());
    EXPECT_TRUE(widget.findClassGUID(QOR_INSTANCE_ELEMENT_2D_CLASS_GUID));
    // The cast to IObject matters for the comparison: both sides must be the same base pointer
    // type for the identity check to be meaningful.
    EXPECT_EQ(static_cast<qor::IObject*>(&widget), widget.findInterfaceObjectByClassGUID(QOR_WIDGET_2D_CLASS_GUID));
    qor::Widget2D<double> widgetOfDoubles;
    EXPECT_STREQ("Widget2D{double}", widgetOfDoubles.getClassName().m_data);
    // Eight bytes is the size of the scalar type, here double.
    EXPECT_EQ(8u, widgetOfDoubles.getClassVariableTypeSize());

    qor::Widget2DReserved<float>* companion = widget.getWidget2DReserved();
    EXPECT_FALSE(companion->isLoaded());
    companion->setLoaded(1);
    EXPECT_TRUE(companion->isLoaded());
    // Asking consumes the flag: a new companion starts dirty, so the first call returns true and
    // clears it, and the second returns false until something marks the pages dirty again.
    EXPECT_TRUE(companion->consumeClientPageDirtiness());
    EXPECT_FALSE(companion->consumeClientPageDirtiness());
    companion->setClientPageAsDirty();
    EXPECT_TRUE(companion->consumeClientPageDirtiness());
    companion->getMutableTempCanvasRect().x = 7;
    EXPECT_EQ(7.0f, companion->getTempCanvasRect().x);

    // Forced focus takes the focus; dropping it does not give it back.
    widget.setForcedFocus(1);
    EXPECT_FALSE(widget.isOutOfFocus());
    widget.setForcedFocus(0);
    EXPECT_FALSE(widget.isOutOfFocus());
}

// The values set first differ from the defaults checked above, so a key lost on the way would show
// up as a default. The locked flag is set as well, but it is not written, and a read widget
// therefore has it off.
TEST_F(Widgets, KeysRoundTripAndTheLockedFlagStaysBehind)
{
    qor::Widget2D<float> widget;
    widget.setAlphaValue(0.5f);
    widget.setEventParentCount(2);
    widget.setToolTipText("tip");
    widget.setMouseOnText("on");
    widget.setChangeDrawOrder(0);
    widget.setLockedOnExternalEvents(1);
    widget.getMutablePopupMenuBoxTemplateReference().setGUID(guidOf("00000000-0000-0000-0000-00000000002a"));
    for (const char* format : projectTest::g_formats) {
        SCOPED_TRACE(format);
        qor::Widget2D<float>* read = projectTest::roundTrip<qor::Widget2D<float> >(&widget, format);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(0.5f, read->getAlphaValue());
        EXPECT_EQ(2u, read->getEventParentCount());
        EXPECT_STREQ("tip", read->getToolTipText().m_data);
        EXPECT_STREQ("on", read->getMouseOnText().m_data);
        EXPECT_FALSE(read->hasChangeDrawOrder());
        EXPECT_FALSE(read->isLockedOnExternalEvents());
        EXPECT_EQ(widget.getPopupMenuBoxTemplateReference().getGUID(),
                  read->getPopupMenuBoxTemplateReference().getGUID());
        read->release();
    }
    // A copy and a clone carry the locked flag, none of the scratch state.
    widget.getWidget2DReserved()->setLoaded(1);
    // clone() returns an IObject pointer to a new object. The cast below is a second view of that
    // object, so one release through either pointer is enough.
    qor::IObject* clone = widget.clone();
    qor::Widget2D<float>* copy = dynamic_cast<qor::Widget2D<float>*>(clone);
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(copy->isLockedOnExternalEvents());
    EXPECT_FALSE(copy->getWidget2DReserved()->isLoaded());
    // Each widget has a companion of its own; a shared one would let scratch state such as the
    // loaded flag leak from the original into the copy.
    EXPECT_NE(widget.getWidget2DReserved(), copy->getWidget2DReserved());
    clone->release();

    // The widget level writes its nine keys in the element pass of a text format.
    qor::Array<unsigned char> xml;
    ASSERT_TRUE(qor_saveToData(&widget, xml, "xml", 0, ""));
    const std::string text(reinterpret_cast<const char*>(xml.getData()), xml.getSize());
    // Each key must be found further on than the one before, which checks presence and order in
    // one pass. The leading "<" keeps closing tags from matching, and the assertion stops the loop
    // before npos could be stored as a position.
    size_t last = 0;
    for (const char* key : {"<alphaValue", "<currentClientPage", "<eventParentCount", "<outOfFocus", "<forcedFocus",
                            "<changeDrawOrder", "<toolTipText", "<mouseOnText", "<popupMenuBoxTemplateReference"}) {
        const size_t at = text.find(key);
        ASSERT_NE(std::string::npos, at) << key;
        EXPECT_LT(last, at) << key;
        last = at;
    }
}

// Saves a plain instance element, which has none of the widget's keys, and reads the result into a
// widget. The widget is given an alpha of 0.25 and a tool tip beforehand, to show that missing
// keys reset values to their defaults and do not leave the old ones in place. The read itself
// still succeeds.
TEST_F(Widgets, ReadingWithoutWidgetKeysGivesDefaults)
{
    qor::IInstanceElement2D<float>* plain = qor_createObject<qor::IInstanceElement2D<float> >();
    qor::XmlSerializer out;
    ASSERT_TRUE(out.begin());
    ASSERT_TRUE(out.beginWriteObject("w", ""));
    bool_t flag = 0;
    ASSERT_TRUE(plain->writeSerialized(&out, 0, flag));
    out.endWriteObject();
    const std::string text = xmlTest::outputOf(out);
    plain->release();

    qor::Widget2D<float> widget;
    widget.setAlphaValue(0.25f);
    widget.setToolTipText("old");
    qor::XmlDeserializer in;
    ASSERT_TRUE(in.begin(text.data(), text.size()));
    bool_t found = 0;
    in.beginReadSingleObject("w", found);
    ASSERT_TRUE(found);
    EXPECT_TRUE(widget.readSerialized(&in));
    in.endReadSingleObject();
    EXPECT_EQ(1.0f, widget.getAlphaValue());
    EXPECT_STREQ("", widget.getToolTipText().m_data);
    EXPECT_TRUE(widget.isOutOfFocus());
}

TEST_F(Widgets, TemplateReferenceInTheGUIDWalks)
{
    qor::Widget2D<float> widget;
    qor::HashMultiSet<qor::String, guid_t> references;
    widget.collectResourceGUIDReferences(1, references);
    // The popup reference still holds the empty GUID, which is left out of the collected set.
    EXPECT_EQ(0u, references.count("Templates"));
    const guid_t old = guidOf("00000000-0000-0000-0000-000000000001");
    const guid_t fresh = guidOf("00000000-0000-0000-0000-000000000002");
    widget.getMutablePopupMenuBoxTemplateReference().setGUID(old);
    // Clearing the dirty flag here makes it possible to tell later whether a replacement set it.
    widget.getMutablePopupMenuBoxTemplateReference().setDirty(0);
    widget.collectResourceGUIDReferences(1, references);
    EXPECT_EQ(1u, references.count("Templates"));

    qor::HashMap<guid_t, guid_t> unrelated;
    // The map goes from fresh to old, so the widget's GUID occurs only as a value. Replacement
    // looks at keys, and neither the GUID nor the dirty flag may change.
    unrelated.pushBack(fresh, old, nullptr);
    widget.replaceGUIDsWhereAvailable(1, unrelated);
    EXPECT_EQ(old, widget.getPopupMenuBoxTemplateReference().getGUID());
    EXPECT_FALSE(widget.getPopupMenuBoxTemplateReference().isDirty());
    qor::HashMap<guid_t, guid_t> oldToNew;
    oldToNew.pushBack(old, fresh, nullptr);
    widget.replaceGUIDsWhereAvailable(1, oldToNew);
    EXPECT_EQ(fresh, widget.getPopupMenuBoxTemplateReference().getGUID());
    EXPECT_TRUE(widget.getPopupMenuBoxTemplateReference().isDirty());
}

TEST_F(Widgets, CopiesTakeOnlyAWidgetOfTheirScalar)
{
    qor::Widget2D<float> widget;
    widget.setToolTipText("kept");
    qor::Widget2D<double> other;
    qor::IInstanceElement2D<float>* plain = qor_createObject<qor::IInstanceElement2D<float> >();
    const std::string refused = "void qor::Widget2D<T>::copyUnsafe(const qor::IObject*) [with T = float]: The object "
                                "to copy from is not a Widget2D{float} object, nothing is copied\n";
    // Two kinds of wrong source are tried: a widget of another scalar type, and an element of the
    // right scalar that is not a widget. Both must log the refusal and leave the target as it was.
    for (qor::IObject* source : {static_cast<qor::IObject*>(&other), static_cast<qor::IObject*>(plain)}) {
        EXPECT_EQ(refused, objectTest::logOf([&] { widget.copyUnsafe(source); }));
        EXPECT_STREQ("kept", widget.getToolTipText().m_data);
    }
    plain->release();
    // The failing call ends the process, so it runs in a child process. Death tests match only
    // what arrives on stderr, which is why dup2 first sends stdout there. The expected text is a
    // regular expression, hence the escaped brackets and stars.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            widget.getWidget2DReserved()->copy_Backwards(nullptr);
        },
        objectTest::exitedWithFailure,
        "void qor::Widget2D<T>::copy_Backwards\\(const qor::Widget2D<T>\\*\\) \\[with T = float\\]: "
        "assert\\(p_src != NULL\\)");
}

TEST_F(Widgets, ClientPagesByIndex)
{
    RecordingWidget* widget = new RecordingWidget("window");
    // A new widget starts with dirty pages, so the flag is used up here; otherwise the checks for
    // "nothing changed" below would see the initial value.
    widget->getWidget2DReserved()->consumeClientPageDirtiness();
    EXPECT_EQ(nullptr, widget->getCurrentClientPage(0));

    // Without a child list at all nothing changes, not even the flag.
    widget->clearClientPages();
    EXPECT_FALSE(widget->getWidget2DReserved()->consumeClientPageDirtiness());
    EXPECT_TRUE(widget->removeFromClientPage(widget));
    EXPECT_FALSE(widget->getWidget2DReserved()->consumeClientPageDirtiness());
    EXPECT_EQ("bool_t qor::Widget2D<T>::pushBackToClientPage(qor::IElement*) [with T = float; bool_t = "
              "unsigned char]: Child element cannot be NULL\n",
              objectTest::logOf([&] { EXPECT_FALSE(widget->pushBackToClientPage(nullptr)); }));

    // Two children and no page: one page holds both.
    qor::IElement2D<float>* first = newElement("first");
    qor::IElement2D<float>* second = newElement("second");
    EXPECT_TRUE(widget->pushBackToClientPage(first));
    EXPECT_TRUE(widget->pushBackToClientPage(second));
    // Two insertions leave a single flag behind, so one call clears it for both.
    EXPECT_TRUE(widget->getWidget2DReserved()->consumeClientPageDirtiness());
    qor::IElement* page0 = widget->getCurrentClientPage(0);
    ASSERT_NE(nullptr, page0);
    EXPECT_STREQ("Widget2DClientPage", page0->getName().m_data);
    EXPECT_TRUE(page0->isClientPage());
    EXPECT_TRUE(page0->isHidden(0));
    EXPECT_EQ(2u, childCount(page0));
    // The widget itself has one child, the page, and the two elements are children of that page.
    EXPECT_EQ(1u, childCount(widget));

    // Page 3 is made on demand and "PageIndex" follows the index.
    widget->setCurrentClientPage(3);
    EXPECT_EQ(3u, widget->m_variables["PageIndex"]);
    // Selecting an index creates no page, so there is no current page until the next insertion
    // makes one.
    EXPECT_EQ(nullptr, widget->getCurrentClientPage(0));
    qor::IElement2D<float>* third = newElement("third");
    EXPECT_TRUE(widget->pushBackToClientPage(third));
    qor::IElement* page3 = widget->getCurrentClientPage(0);
    ASSERT_NE(nullptr, page3);
    EXPECT_EQ(3u, page3->getIndex());
    qor::IListOfObjects* pages = widget->findClientPages();
    ASSERT_NE(nullptr, pages);
    // Two pages exist, with indices 0 and 3. A page's index is stored on the page and is not its
    // position among the children.
    EXPECT_EQ(2u, pages->getSize());
    pages->release();

    // Only the current page is emptied; a removed page takes its children.
    widget->clearChildrenWidgets();
    EXPECT_EQ(0u, childCount(page3));
    EXPECT_EQ(2u, childCount(page0));
    // Removing an index that has no page returns false. Removing page 0 leaves the current index
    // at 3, so indices do not shift down to close the gap.
    EXPECT_FALSE(widget->removeClientPage(7));
    EXPECT_TRUE(widget->removeClientPage(0));
    EXPECT_EQ(3u, widget->getCurrentClientPageIndex());
    EXPECT_EQ(1u, childCount(widget));
    widget->clearClientPages();
    EXPECT_EQ(0u, childCount(widget));
    EXPECT_TRUE(widget->getWidget2DReserved()->consumeClientPageDirtiness());
    // The pages gave up their children above, but the references from newElement are still held
    // and have to be released here.
    for (qor::IElement2D<float>* element : {first, second, third}) element->release();
    widget->release();
}

TEST_F(Widgets, EnclosingWidgetsAndAvailability)
{
    // A button in a client page of an inner window, in a client page of an outer window.
    RecordingWidget* outer = new RecordingWidget("outer");
    RecordingWidget* inner = new RecordingWidget("inner");
    RecordingWidget* button = new RecordingWidget("button");
    ASSERT_TRUE(outer->pushBackToClientPage(inner));
    ASSERT_TRUE(inner->pushBackToClientPage(button));
    // Count 0 finds nothing, 1 is the nearest enclosing widget and 2 the next one. The client
    // pages in between are not counted, and a count past the top, such as 5, stops at the
    // outermost widget.
    EXPECT_EQ(nullptr, button->findParentWidgetByCount(0));
    qor::IWidget2D<float>* expected[] = {inner, outer, outer};
    const uint32_t counts[] = {1, 2, 5};
    for (int i = 0; i < 3; ++i) {
        qor::IWidget2D<float>* found = button->findParentWidgetByCount(counts[i]);
        EXPECT_EQ(expected[i], found) << counts[i];
        // A found widget comes back with an added reference that the caller must release.
        if (found != nullptr) found->release();
    }
    EXPECT_TRUE(button->findParentWidget(outer));
    EXPECT_FALSE(button->findParentWidget(nullptr));
    EXPECT_FALSE(outer->findParentWidget(button));
    // Starting from the outermost widget returns that widget itself, also with an added reference,
    // as the reference count shows.
    for (qor::IWidget2D<float>* widget : {static_cast<qor::IWidget2D<float>*>(button),
                                           static_cast<qor::IWidget2D<float>*>(outer)}) {
        const unsigned int before = outer->getRefCount();
        qor::IWidget2D<float>* last = widget->getLastWidgetBeforeRoot();
        EXPECT_EQ(static_cast<qor::IWidget2D<float>*>(outer), last);
        EXPECT_EQ(before + 1, outer->getRefCount());
        last->release();
    }

    EXPECT_TRUE(button->isAvailable());
    outer->setEnabled(0);
    EXPECT_FALSE(button->isAvailable());
    // isEnabled() reports the widget's own flag, while isAvailable() also takes the widgets around
    // it into account.
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ("Gray", button->look());
    // Disabling a widget inside a disabled one changes no look; enabling the outer one shows it.
    button->m_actions.clear();
    button->setEnabled(0);
    EXPECT_TRUE(button->m_actions.empty());
    outer->setEnabled(1);
    // The button stays gray because its own flag was switched off in the meantime; inner was never
    // disabled itself and loses the gray look.
    EXPECT_EQ("Gray", button->look());
    EXPECT_NE("Gray", inner->look());
    inner->release();
    button->release();
    outer->release();
}

TEST_F(Widgets, FocusMovesAmongSiblingsAndClimbs)
{
    // The window stands in a page root, as on a page: a widget takes the focus through the walk over
    // its parent's children.
    qor::IElement2D<float>* root = newElement("root");
    RecordingWidget* window = new RecordingWidget("window");
    root->pushBack(window);
    RecordingWidget* target = new RecordingWidget("target");
    RecordingWidget* plain = new RecordingWidget("plain");
    RecordingWidget* forced = new RecordingWidget("forced");
    RecordingWidget* still = new RecordingWidget("still");
    forced->setForcedFocus(1);
    still->setChangeDrawOrder(0);
    for (RecordingWidget* child : {target, plain, forced, still}) {
        // Temporary editor mode is on only during the insertion. Without it each child could take
        // the focus as it is added, and the starting state would depend on the order of the list.
        child->getElementReserved()->setTempEditorMode(1);  // placed without taking the focus
        ASSERT_TRUE(window->pushBackToClientPage(child));
        child->getElementReserved()->setTempEditorMode(0);
    }
    // The children sit in the window's client page: focus goes to them through the page.
    target->setOutOfFocus(0, 1);
    EXPECT_FALSE(target->isOutOfFocus());
    EXPECT_EQ("Normal", target->look());
    // The member is read directly because isOutOfFocus() also reflects the widgets above. Of the
    // siblings, plain and still lose the focus and forced keeps it.
    EXPECT_TRUE(plain->m_outOfFocus);
    EXPECT_EQ("OutOfFocus", plain->look());
    EXPECT_FALSE(forced->m_outOfFocus);
    EXPECT_TRUE(still->m_outOfFocus);
    EXPECT_EQ(1u, target->m_frontMoves.size());
    // still takes part in the focus change but never moves to the front, as its draw order is
    // fixed.
    EXPECT_TRUE(still->m_frontMoves.empty());
    // The climb gave the window the focus too.
    EXPECT_FALSE(window->isOutOfFocus());

    // A widget shows the focus of the widgets above it.
    window->setOutOfFocus(1, 0);
    EXPECT_TRUE(target->isOutOfFocus());
    // Only the window's flag changed: the target's own flag still says it has the focus, so it can
    // show it again once the window does.
    EXPECT_FALSE(target->m_outOfFocus);
    EXPECT_EQ("OutOfFocus", target->look());

    // In editor mode the focus does not move; in temporary editor mode the look ignores it.
    target->getElementReserved()->setEditorMode(1);
    target->m_actions.clear();
    target->setOutOfFocus(0, 1);
    EXPECT_TRUE(target->m_actions.empty());
    target->getElementReserved()->setEditorMode(0);
    plain->getElementReserved()->setTempEditorMode(1);
    // plain is out of focus itself and so is its window, yet temporary editor mode makes it show
    // the normal look.
    plain->setFunctionalAspect(1, 0);
    EXPECT_EQ("Normal", plain->look());
    for (RecordingWidget* widget : {target, plain, forced, still, window}) widget->release();
    root->release();
}

TEST_F(Widgets, MissingLooksFallBackToNormal)
{
    // The second argument limits the looks this widget has. Disabled would ask for "Gray", which
    // is absent here, so "Normal" is used.
    RecordingWidget* bare = new RecordingWidget("bare", {"Normal"});
    bare->setEnabled(0);
    bare->setFunctionalAspect(0, 0);
    EXPECT_EQ("Normal", bare->look());
    bare->setFunctionalAspect(1, 1);
    EXPECT_EQ("Normal", bare->look());
    EXPECT_TRUE(bare->isAspectVariableAlreadyStored("PageIndex"));
    // The stored variable names are compared with case, so "pageindex" does not match.
    EXPECT_FALSE(bare->isAspectVariableAlreadyStored("pageindex"));
    EXPECT_FALSE(bare->isAspectVariableAlreadyStored("Caption"));
    bare->release();
}

TEST_F(Widgets, TheAnchorIsHighlightedWhileItsBoxIsOpen)
{
    RecordingWidget* owner = new RecordingWidget("combo");
    RecordingWidget* anchor = new RecordingWidget("anchor", {"Normal", "MouseOn"});
    RecordingWidget* plainAnchor = new RecordingWidget("plain", {"Normal"});
    qor::Widget2DReserved<float>* state = owner->getWidget2DReserved();
    state->setOpenedPopupMenuWidget(anchor);
    EXPECT_EQ("MouseOn", anchor->look());
    // Taken before the call with 1, which adds a reference for the caller; the release below gives
    // it back.
    const unsigned int held = anchor->getRefCount();
    EXPECT_EQ(anchor, state->getOpenedPopupMenuWidget(1));
    EXPECT_EQ(held + 1, anchor->getRefCount());
    anchor->release();
    // Setting a new anchor first returns the old one to its normal look. The new one has no
    // "MouseOn" look, so it stays on "Normal".
    state->setOpenedPopupMenuWidget(plainAnchor);
    EXPECT_EQ("Normal", anchor->look());
    EXPECT_EQ("Normal", plainAnchor->look());
    state->clearOpenedPopupMenuWidget();
    EXPECT_EQ(nullptr, state->getOpenedPopupMenuWidget(0));
    // Nothing is open: repositioning and closing do nothing.
    owner->repositionOpenedPopupMenuBoxes(qor::Rect<int>(0, 0, 800, 600));
    owner->closeOpenedPopupMenuBoxes();
    for (RecordingWidget* widget : {owner, anchor, plainAnchor}) widget->release();
}
