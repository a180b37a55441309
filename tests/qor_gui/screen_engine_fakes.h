// Stand-ins for the controls and windows the screen engine routes to, for its own tests: recording
// widgets that answer to a control's class GUID and interface, with only the operations the engine
// calls given a body (the rest are stubs). Their real classes are tested with the engine where they
// are built.
#ifndef QOR_TEST_SCREEN_ENGINE_FAKES_H
#define QOR_TEST_SCREEN_ENGINE_FAKES_H

#include "gui_test_support.h"
#include "qor_widgetItem.h"

#include <string>
#include <vector>

namespace guiTest {

// A recording widget of the control class of classGUID (and its base classes, listed in bases).
template <class Interface>
class FakeControl : public RecordingWidget, public virtual Interface {
public:
    // The base GUIDs are taken and kept as addresses, so each must outlive the control; the fakes
    // below pass the global class constants. With no bases the control matches classGUID and
    // whatever RecordingWidget itself answers to. The skin goes on to RecordingWidget unchanged.
    FakeControl(const char* name, const guid_t& classGUID, std::vector<const guid_t*> bases = {},
                std::set<std::string> skin = {"Normal", "OutOfFocus", "Gray", "Click", "MouseOn"})
        : RecordingWidget(name, std::move(skin)), m_classGUID(classGUID), m_bases(std::move(bases))
    {
    }

    const guid_t& getClassGUID() const override { return m_classGUID; }
    // Tries the control's own class, then the listed bases, then RecordingWidget, so one object
    // can pass for several classes. For FakeView::treeView the tree view GUID matches at the first
    // test, the list view GUID in the loop, and any other GUID gets RecordingWidget's answer.
    bool_t findClassGUID(const guid_t& guid) const override
    {
        if (guid == m_classGUID) return 1;
        for (const guid_t* base : m_bases)
            if (guid == *base) return 1;
        return RecordingWidget::findClassGUID(guid);
    }

    // Not const, because a derived fake may change its class after the base constructor has run,
    // as FakeNumberBox does.
    guid_t m_classGUID;
    // Addresses, not copies: the GUIDs are not owned here and are read again at each lookup.
    std::vector<const guid_t*> m_bases;
};

// The macro defines a body for the operations in its list, and a class cannot define the same
// function twice. The operations that need a real body are therefore overridden one level down, in
// FakeFormWindow. The other Stubs classes are split from their fakes for the same reason.
class FakeFormWindowStubs : public FakeControl<qor::IFormWindowWidget2D<float> > {
public:
    typedef float T;
    using FakeControl::FakeControl;
    QOR_IFORM_WINDOW_WIDGET2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

class FakeFormWindow : public FakeFormWindowStubs {
public:
    explicit FakeFormWindow(const char* name)
        : FakeFormWindowStubs(name, QOR_FORM_WINDOW_WIDGET_2D_CLASS_GUID, {},
                              {"Normal", "OutOfFocus", "Gray", "Click", "MouseOn"})
    {
    }
    // These three answers come straight from public fields, so a test can change them at any time,
    // even with the window already in use. As built, the window can be moved and sized and does
    // not block the page.
    bool_t isMoveable() const override { return m_moveable; }
    bool_t isSizeable() const override { return m_sizeable; }
    bool_t isBlockingGuiPage() const override { return m_blocking; }

    bool_t m_moveable = 1;
    bool_t m_sizeable = 1;
    bool_t m_blocking = 0;
};

class FakeDockingLayoutStubs : public FakeControl<qor::IDockingLayoutWidget2D<float> > {
public:
    typedef float T;
    using FakeControl::FakeControl;
    QOR_IDOCKING_LAYOUT_WIDGET2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

class FakeDockingLayout : public FakeDockingLayoutStubs {
public:
    explicit FakeDockingLayout(const char* name) : FakeDockingLayoutStubs(name, QOR_DOCKING_LAYOUT_WIDGET_2D_CLASS_GUID)
    {
    }
    // The const and the mutable getter of a direction return the same array, so a change made
    // through the mutable one is seen at once through the other, and in the public field.
    const qor::Array<qor::ExtPositionY<float> >& getHSeparators() const override { return m_h; }
    qor::Array<qor::ExtPositionY<float> >& getMutableHSeparators() override { return m_h; }
    const qor::Array<qor::ExtPositionX<float> >& getVSeparators() const override { return m_v; }
    qor::Array<qor::ExtPositionX<float> >& getMutableVSeparators() override { return m_v; }
    // Counted instead of carried out. Nothing here sets the counter back to zero, so a test of a
    // later step should compare with the count before it.
    void updateUnfoldedAspect() override { ++m_aspectUpdates; }

    qor::Array<qor::ExtPositionY<float> > m_h;
    qor::Array<qor::ExtPositionX<float> > m_v;
    int m_aspectUpdates = 0;
};

class FakeScrollBarStubs : public FakeControl<qor::IScrollBarWidget2D<float> > {
public:
    typedef float T;
    using FakeControl::FakeControl;
    QOR_ISCROLL_BAR_WIDGET2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

// A scroll bar that records the value operations the engine calls.
class FakeScrollBar : public FakeScrollBarStubs {
public:
    explicit FakeScrollBar(const char* name, qor::ScrollBarWidget2DBehaviorEnum behavior =
                                                 qor::ScrollBarWidget2DBehaviorEnum::BEHAVIOR_H)
        : FakeScrollBarStubs(name, QOR_SCROLL_BAR_WIDGET_2D_CLASS_GUID), m_behavior(behavior)
    {
    }
    void startScroll() override { m_calls.push_back("startScroll"); }
    // The delta goes into its own list, shared with endScroll in call order, while startScroll
    // adds a call but no delta. After a start, one scroll and an end there are three calls and two
    // deltas: m_deltas[0] belongs to m_calls[1] and m_deltas[1] to m_calls[2].
    void scrollValueWithDelta(double delta) override
    {
        m_calls.push_back("scrollValueWithDelta");
        m_deltas.push_back(delta);
    }
    void endScroll(double delta) override
    {
        m_calls.push_back("endScroll");
        m_deltas.push_back(delta);
    }
    // The flag is logged as a sign: 1 gives "small -" and 0 gives "small +". The large change
    // below works the same way.
    void addSmallChangeValue(bool_t subtract) override { m_calls.push_back(subtract ? "small -" : "small +"); }
    void addLargeChangeValue(bool_t subtract) override { m_calls.push_back(subtract ? "large -" : "large +"); }
    // Returns what the test put in m_value. The scroll and change operations are logged without
    // touching it, so the value does not follow them.
    double getValue() const override { return m_value; }
    qor::ScrollBarWidget2DBehaviorEnum getBehavior() const override { return m_behavior; }

    qor::ScrollBarWidget2DBehaviorEnum m_behavior;
    double m_value = 0;
    std::vector<std::string> m_calls;
    std::vector<double> m_deltas;
};

class FakeTextBoxStubs : public FakeControl<qor::ITextBoxWidget2D<float> > {
public:
    typedef float T;
    using FakeControl::FakeControl;
    QOR_ITEXT_BOX_WIDGET2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

// Declared ahead because the two classes need each other: the companion's constructor takes a
// pointer to the box, and the box holds the companion by value, which requires the companion to be
// complete first.
class FakeTextBox;

// The text box's companion: the caret state the engine reads and writes.
class FakeTextBoxCompanion : public qor::TextBoxWidget2DReserved<float> {
public:
    explicit FakeTextBoxCompanion(FakeTextBox* box)
        : qor::TextBoxWidget2DReserved<float>(reinterpret_cast<qor::TextBoxWidget2D<float>*>(box))
    {
    }
    // The caret time and visibility are plain storage. Nothing here advances the time or toggles
    // the caret, so a change in either field was made through these setters or by the test itself.
    int64_t getCursorTime() const override { return m_cursorTime; }
    void setCursorTime(int64_t time) override { m_cursorTime = time; }
    bool_t getDrawCursor() const override { return m_drawCursor; }
    void setDrawCursor(bool_t draw) override { m_drawCursor = draw; }
    void init_This() override {}
    void release_This() override {}
    void copy_Backwards(const qor::ITextBoxWidget2D<float>*) override {}
    // Reports success without reading anything, and the write below does the same, so the caret
    // fields are not part of a serialized box.
    bool_t readSerialized_Backwards(qor::IDeserializer*) override { return 1; }
    bool_t writeSerialized_Backwards(qor::ISerializer*, bool_t, bool_t, bool_t&) override { return 1; }
    // Does nothing because the companion is a member of the box and ends with it; freeing it here
    // would destroy a part of a living object.
    void release() override {}

    int64_t m_cursorTime = 0;
    bool_t m_drawCursor = 0;
};

// A text box over a plain text: editing acts on the text at the cursor, and every operation the
// engine calls is logged.
class FakeTextBox : public FakeTextBoxStubs {
public:
    explicit FakeTextBox(const char* name, qor::TextBoxWidget2DBehaviorEnum behavior =
                                               qor::TextBoxWidget2DBehaviorEnum::SINGLELINE)
        : FakeTextBoxStubs(name, QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID), m_behavior(behavior), m_companion(this)
    {
    }

    // Hands out the address of the member, so the pointer is the same at each call, caret state
    // set through it persists, and the caller does not own it. The cast is needed because the
    // getter is const while the result is not.
    qor::TextBoxWidget2DReserved<float>* getTextBoxWidget2DReserved() const override
    {
        return const_cast<FakeTextBoxCompanion*>(&m_companion);
    }
    qor::TextBoxWidget2DBehaviorEnum getBehavior() const override { return m_behavior; }
    bool_t isEditable() const override { return m_editable; }
    // The pointer leads to the box's own text, so writing through it changes m_text with no line
    // in the log. Setting m_hasText to 0 makes the getter return null, which stands for a box
    // without a text.
    qor::String* getTextByRef() const override { return m_hasText ? const_cast<qor::String*>(&m_text) : nullptr; }
    uint32_t getMaxCharacters() const override { return m_maxCharacters; }
    // Logs the unit as a decimal number, then adds the character at the end of the text; the
    // cursor fields are neither read nor moved. With the text "ab", unit 99 logs "insert 99" and
    // leaves "abc".
    void insertUnicode16Character(uint16_t unit) override
    {
        m_calls.push_back("insert " + std::to_string(unit));
        std::string text = m_text.m_data;
        text.push_back(static_cast<char>(unit));
        m_text = text.c_str();
    }
    // std::to_string promotes the byte to an integer, so 'A' is logged as "ascii 65" and not as a
    // letter. This and the operations down to shiftTab are logged without changing m_text.
    void insertAsciiCharacter(uint8_t character) override { m_calls.push_back("ascii " + std::to_string(character)); }
    void insertString(const qor::String& text) override { m_calls.push_back(std::string("string ") + text.m_data); }
    // The two directions get different words: forward logs "delete", backward logs "back".
    void deleteCharacter(bool_t forward) override { m_calls.push_back(forward ? "delete" : "back"); }
    void shiftTab(bool_t unindent) override { m_calls.push_back(unindent ? "unindent" : "indent"); }
    // Moving the cursor is logged, but the cursor fields stay as they are. A test that needs the
    // cursor elsewhere afterwards must set them itself.
    void cursorPositionPrevCharacter() override { m_calls.push_back("prev"); }
    void cursorPositionNextCharacter() override { m_calls.push_back("next"); }
    void updateCursorPosition() override { m_calls.push_back("updateCursorPosition"); }
    void gatherCursorPosition(bool_t keep) override { m_calls.push_back("gather " + std::to_string(keep)); }
    void updateUnfoldedAspect() override { m_calls.push_back("updateUnfoldedAspect"); }
    // The cursor's byte position, coordinates and line are independent fields. Nothing derives one
    // from another, so a test has to set a consistent combination.
    uint32_t getCursorPositionInBytes() const override { return m_cursorBytes; }
    const float& getCursorXPositionInRelativeCoords() const override { return m_cursorX; }
    const float& getCursorYPositionInRelativeCoords() const override { return m_cursorY; }
    // Returns the same field as the current x position, so for this box the two can never differ.
    const float& getCursorTempXPositionInRelativeCoords() const override { return m_cursorX; }
    uint32_t getCursorYPositionInLines() const override { return m_cursorLine; }
    uint32_t getHScrollPosition() const override { return m_hScroll; }
    // Stored as well as logged, so that a later getHScrollPosition sees the new position: 3 gives
    // the line "h 3". The second argument does not appear in the log. Vertical scrolling works the
    // same way with "v".
    void setHScrollPosition(uint32_t position, bool_t) override
    {
        m_hScroll = position;
        m_calls.push_back("h " + std::to_string(position));
    }
    uint32_t getVScrollPosition() const override { return m_vScroll; }
    void setVScrollPosition(uint32_t position, bool_t) override
    {
        m_vScroll = position;
        m_calls.push_back("v " + std::to_string(position));
    }
    uint32_t getScreenLines() const override { return m_screenLines; }
    const qor::Rect<float>& getSolvedRect() const override { return m_solvedRect; }
    const qor::Matrix3x3<float>& getSolvedTransform() const override { return m_transform; }
    uint32_t getSelectionStartPositionInBytes() const override { return m_selectionStart; }
    // The selection bounds are stored without a log line and without ordering or clamping them, so
    // a test reads the two fields and sees exactly what was passed.
    void setSelectionStartPositionInBytes(uint32_t position) override { m_selectionStart = position; }
    uint32_t getSelectionEndPositionInBytes() const override { return m_selectionEnd; }
    void setSelectionEndPositionInBytes(uint32_t position) override { m_selectionEnd = position; }

    qor::TextBoxWidget2DBehaviorEnum m_behavior;
    FakeTextBoxCompanion m_companion;
    bool_t m_editable = 1;
    bool_t m_hasText = 1;
    qor::String m_text;
    // The largest uint32_t, so in practice no limit applies until a test lowers it.
    uint32_t m_maxCharacters = 0xFFFFFFFFu;
    uint32_t m_cursorBytes = 0;
    float m_cursorX = 0;
    float m_cursorY = 0;
    uint32_t m_cursorLine = 0;
    uint32_t m_hScroll = 0;
    uint32_t m_vScroll = 0;
    uint32_t m_screenLines = 10;
    qor::Rect<float> m_solvedRect{0, 0, 300, 100};
    qor::Matrix3x3<float> m_transform;
    uint32_t m_selectionStart = 0;
    uint32_t m_selectionEnd = 0;
    std::vector<std::string> m_calls;
};


// A window that knows its aspect states: those of its skin are selected, others fail.
template <class Stubs>
class FakeWindowWidget : public Stubs {
public:
    // Passes its arguments on to the base constructor as they came, because the wrapped classes
    // differ in what they take: FakeFormWindow a name, FakeFrameWindowStubs a name and a class
    // GUID.
    template <typename... Arguments>
    explicit FakeWindowWidget(Arguments&&... arguments) : Stubs(std::forward<Arguments>(arguments)...)
    {
    }
    // A state outside m_states returns 0 and leaves the selected state alone. After "Maximized"
    // succeeds, a request for "Gray" fails and getSelectedAspectState still returns "Maximized".
    bool_t selectAspectState(const qor::String& state) override
    {
        if (m_states.count(state.m_data) == 0) return 0;
        m_state = state;
        return 1;
    }
    const qor::String& getSelectedAspectState() const override { return m_state; }

    // This set alone decides which states can be selected; the skin given to FakeControl is not
    // consulted by the override above. m_state starts with a member of the set, as if "Normal" had
    // been selected.
    std::set<std::string> m_states{"Normal", "Minimized", "Maximized"};
    qor::String m_state{"Normal"};
};

class FakeFrameWindowStubs : public FakeControl<qor::IFrameWindowWidget2D<float> > {
public:
    typedef float T;
    using FakeControl::FakeControl;
    QOR_IFRAME_WINDOW_WIDGET2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

class FakeStatefulFormWindow : public FakeWindowWidget<FakeFormWindow> {
public:
    explicit FakeStatefulFormWindow(const char* name) : FakeWindowWidget<FakeFormWindow>(name) {}
};

class FakeFrameWindow : public FakeWindowWidget<FakeFrameWindowStubs> {
public:
    // Gives the name and class GUID only, so the base list stays empty and the skin is
    // FakeControl's default.
    explicit FakeFrameWindow(const char* name)
        : FakeWindowWidget<FakeFrameWindowStubs>(name, QOR_FRAME_WINDOW_WIDGET_2D_CLASS_GUID)
    {
    }
};

class FakeButtonStubs : public FakeControl<qor::IButtonWidget2D<float> > {
public:
    typedef float T;
    using FakeControl::FakeControl;
    QOR_IBUTTON_WIDGET2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

// A button of a behaviour that logs its checks.
class FakeButton : public FakeButtonStubs {
public:
    explicit FakeButton(const char* name,
                        qor::ButtonWidget2DBehaviorEnum behavior = qor::ButtonWidget2DBehaviorEnum::NORMAL)
        : FakeButtonStubs(name, QOR_BUTTON_WIDGET_2D_CLASS_GUID), m_behavior(behavior)
    {
    }
    qor::ButtonWidget2DBehaviorEnum getBehavior() const override { return m_behavior; }
    // Logs the button's name, the flag and the mode as a number, for example "setChecked ok 1 0"
    // for a button called ok and a mode of value 0. The checked state is not kept. CallbackLog is
    // used instead of a list in the button, so calls on several widgets stay in one order.
    void setChecked(bool_t checked, qor::SelectionModeEnum mode) override
    {
        CallbackLog::add("setChecked " + CallbackLog::nameOf(this) + " " + std::to_string(checked) + " " +
                         std::to_string(static_cast<int>(mode)));
    }

    qor::ButtonWidget2DBehaviorEnum m_behavior;
};

// Built on the whole FakeTextBox, so the editing log, the text and the caret companion work for a
// number box too; the macro adds bodies for the number box operations on top.
class FakeNumberBoxStubs : public FakeTextBox, public virtual qor::INumberBoxWidget2D<float> {
public:
    typedef float T;
    explicit FakeNumberBoxStubs(const char* name) : FakeTextBox(name) {}
    QOR_INUMBER_BOX_WIDGET2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

class FakeNumberBox : public FakeNumberBoxStubs {
public:
    // The FakeTextBox constructor has already set the text box class, so the body replaces it and
    // lists the text box as a base. Both GUIDs then match in findClassGUID; without the second
    // assignment the text box GUID would match neither the class nor a listed base.
    explicit FakeNumberBox(const char* name) : FakeNumberBoxStubs(name)
    {
        m_classGUID = QOR_NUMBER_BOX_WIDGET_2D_CLASS_GUID;
        m_bases = {&QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID};
    }
    double getValue() const override { return m_value; }
    // Only the number is kept. The text inherited from FakeTextBox is neither parsed nor
    // rewritten, so the two are set separately.
    void setValue(double value) override { m_value = value; }

    double m_value = 0;
};

// The menu box's companion: its owner.
class FakeMenuBoxCompanion : public qor::MenuBoxWidget2DReserved<float> {
public:
    explicit FakeMenuBoxCompanion(void* box)
        : qor::MenuBoxWidget2DReserved<float>(reinterpret_cast<qor::MenuBoxWidget2D<float>*>(box))
    {
    }
    // Empties the owner through the same countedSet path as any other change, so the owner is not
    // just forgotten when the companion ends. During destruction the virtual calls resolve to this
    // class's versions.
    ~FakeMenuBoxCompanion() override { clearMenuBoxOwner(); }
    // Fixed at 0, as is isDropDown below, and both setters ignore their argument, so setting
    // either flag has no visible effect.
    bool_t isPopup() const override { return 0; }
    void setPopup(bool_t) override {}
    qor::IWidget2D<float>* getMenuBoxOwner(bool_t addRef) const override { return qor::countedGet(m_owner, addRef); }
    // The one place that writes m_owner after construction; clearing goes through here with null.
    // Keep it so, or countedSet misses a change.
    void setMenuBoxOwner(qor::IWidget2D<float>* owner) override { qor::countedSet(m_owner, owner); }
    void clearMenuBoxOwner() override { setMenuBoxOwner(nullptr); }
    bool_t isDropDown() const override { return 0; }
    void setDropDown(bool_t) override {}
    const qor::RectSize<float>& getMenuSize() const override { return m_size; }
    qor::RectSize<float>& getMutableMenuSize() override { return m_size; }
    void setMenuSize(const qor::RectSize<float>& size) override { m_size = size; }
    void init_This() override {}
    void release_This() override {}
    void copy_Backwards(const qor::IMenuBoxWidget2D<float>*) override {}
    bool_t readSerialized_Backwards(qor::IDeserializer*) override { return 1; }
    bool_t writeSerialized_Backwards(qor::ISerializer*, bool_t, bool_t, bool_t&) override { return 1; }
    void release() override {}

    qor::IWidget2D<float>* m_owner = nullptr;
    qor::RectSize<float> m_size;
};

// The menu box interface also carries the tree view and list view operations, so three lists are
// expanded to give them bodies. One class can then stand for all three kinds of view.
class FakeViewStubs : public FakeControl<qor::IMenuBoxWidget2D<float> > {
public:
    typedef float T;
    using FakeControl::FakeControl;
    QOR_ILIST_VIEW_WIDGET2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
    QOR_ITREE_VIEW_WIDGET2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
    QOR_IMENU_BOX_WIDGET2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

// A list view, tree view or menu box (by its class GUID) that logs its scrolling.
class FakeView : public FakeViewStubs {
public:
    // The kind of view is decided by these GUIDs alone; the C++ type is the same for each. Code
    // that asks for the class GUID sees a list, tree or menu, while a C++ cast would not tell them
    // apart.
    FakeView(const char* name, const guid_t& classGUID, std::vector<const guid_t*> bases)
        : FakeViewStubs(name, classGUID, std::move(bases)), m_menuCompanion(this)
    {
    }
    // Each factory returns a new object that the caller takes over. The bases follow the class
    // chain: a list view lists none, a tree view the list view, and a menu box both, so a menu box
    // also matches a search for a list view.
    static FakeView* listView(const char* name) { return new FakeView(name, QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID, {}); }
    static FakeView* treeView(const char* name)
    {
        return new FakeView(name, QOR_TREE_VIEW_WIDGET_2D_CLASS_GUID, {&QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID});
    }
    static FakeView* menuBox(const char* name)
    {
        return new FakeView(name, QOR_MENU_BOX_WIDGET_2D_CLASS_GUID,
                            {&QOR_TREE_VIEW_WIDGET_2D_CLASS_GUID, &QOR_LIST_VIEW_WIDGET_2D_CLASS_GUID});
    }

    // Returned by reference, so the value has to live in a field and not in a temporary.
    const float& getVScrollPosition() const override { return m_vScroll; }
    // Stores the position for the getter and logs it. std::to_string writes a float with six
    // decimals, so 2.5 with the flag 1 on a view called list gives "v list 2.500000 1"; expected
    // lines must be written that way.
    void setVScrollPosition(const float& position, bool_t bar) override
    {
        m_vScroll = position;
        CallbackLog::add("v " + CallbackLog::nameOf(this) + " " + std::to_string(position) + " " + std::to_string(bar));
    }
    // Logged in the same form with "h", but not stored: the fake has no field for the horizontal
    // position.
    void setHScrollPosition(const float& position, bool_t bar) override
    {
        CallbackLog::add("h " + CallbackLog::nameOf(this) + " " + std::to_string(position) + " " + std::to_string(bar));
    }
    const float& getVScrollSmallChange() const override { return m_smallChange; }
    void updateScrollBars() override { CallbackLog::add("updateScrollBars " + CallbackLog::nameOf(this)); }
    bool_t hasMultiSelection() const override { return m_multiSelection; }
    // Available whatever kind the view plays, so a non-null companion does not show that it is a
    // menu box; the class GUID does.
    qor::MenuBoxWidget2DReserved<float>* getMenuBoxWidget2DReserved() const override
    {
        return const_cast<FakeMenuBoxCompanion*>(&m_menuCompanion);
    }

    FakeMenuBoxCompanion m_menuCompanion;
    float m_vScroll = 0;
    float m_smallChange = 1;
    bool_t m_multiSelection = 0;
};

class FakeScrollClientAreaStubs : public FakeControl<qor::IScrollClientAreaWidget2D<float> > {
public:
    typedef float T;
    using FakeControl::FakeControl;
    QOR_ISCROLL_CLIENT_AREA_WIDGET2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

class FakeScrollClientArea : public FakeScrollClientAreaStubs {
public:
    explicit FakeScrollClientArea(const char* name)
        : FakeScrollClientAreaStubs(name, QOR_SCROLL_CLIENT_AREA_WIDGET_2D_CLASS_GUID)
    {
    }
    // The line holds just the direction and the position, such as "area h 4.000000". The area's
    // name and the flag are left out, and the position is not stored.
    void setHScrollPosition(const float& position, bool_t) override
    {
        CallbackLog::add("area h " + std::to_string(position));
    }
    void setVScrollPosition(const float& position, bool_t) override
    {
        CallbackLog::add("area v " + std::to_string(position));
    }
    void updateUnfoldedAspect() override { CallbackLog::add("area updateUnfoldedAspect"); }
};

// The menu item's companion: whether its popup is open.
class FakeMenuItemCompanion : public qor::MenuItem2DReserved<float> {
public:
    explicit FakeMenuItemCompanion(void* item)
        : qor::MenuItem2DReserved<float>(reinterpret_cast<qor::MenuItem2D<float>*>(item))
    {
    }
    // A stored flag, with no popup behind it: it reports what was last set, and a test may preset
    // it to act as an item whose popup is already open.
    bool_t hasOpenedPopupMenuBox() const override { return m_open; }
    void setOpenedPopupMenuBox(bool_t open) override { m_open = open; }
    void init_This() override {}
    void release_This() override {}
    void copy_Backwards(const qor::IMenuItem2D<float>*) override {}
    bool_t readSerialized_Backwards(qor::IDeserializer*) override { return 1; }
    bool_t writeSerialized_Backwards(qor::ISerializer*, bool_t, bool_t, bool_t&, bool_t) override { return 1; }
    void release() override {}

    bool_t m_open = 0;
};

// Items derive from WidgetItem2D and not from a widget, so FakeControl cannot serve them; FakeItem
// repeats its class GUID lookup instead.
class FakeItemStubs : public qor::WidgetItem2D<float>, public virtual qor::IMenuItem2D<float> {
public:
    typedef float T;
    QOR_ILIST_ITEM2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
    QOR_ITREE_ITEM2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
    QOR_IMENU_ITEM2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

// A list, tree or menu item (by its class GUID) with a behaviour.
class FakeItem : public FakeItemStubs {
public:
    FakeItem(const char* name, const guid_t& classGUID, std::vector<const guid_t*> bases)
        : m_classGUID(classGUID), m_bases(std::move(bases)), m_menuCompanion(this)
    {
        // Set in the body because, unlike RecordingWidget, the item base is built here without a
        // name.
        setName(name);
    }
    // The item factories mirror those of FakeView: the caller takes over the new object, and a
    // menu item also matches the tree and list item GUIDs.
    static FakeItem* listItem(const char* name) { return new FakeItem(name, QOR_LIST_ITEM_2D_CLASS_GUID, {}); }
    static FakeItem* treeItem(const char* name)
    {
        return new FakeItem(name, QOR_TREE_ITEM_2D_CLASS_GUID, {&QOR_LIST_ITEM_2D_CLASS_GUID});
    }
    static FakeItem* menuItem(const char* name)
    {
        return new FakeItem(name, QOR_MENU_ITEM_2D_CLASS_GUID, {&QOR_TREE_ITEM_2D_CLASS_GUID, &QOR_LIST_ITEM_2D_CLASS_GUID});
    }

    const guid_t& getClassGUID() const override { return m_classGUID; }
    // Same order as in FakeControl: own class, listed bases, then the real item base.
    bool_t findClassGUID(const guid_t& guid) const override
    {
        if (guid == m_classGUID) return 1;
        for (const guid_t* base : m_bases)
            if (guid == *base) return 1;
        return qor::WidgetItem2D<float>::findClassGUID(guid);
    }
    qor::ListItem2DBehaviorEnum getBehavior() const override { return m_behavior; }
    // Present for list and tree items as well, so the item's kind must be read from the class GUID
    // and not from this pointer.
    qor::MenuItem2DReserved<float>* getMenuItem2DReserved() const override
    {
        return const_cast<FakeMenuItemCompanion*>(&m_menuCompanion);
    }

    guid_t m_classGUID;
    std::vector<const guid_t*> m_bases;
    FakeMenuItemCompanion m_menuCompanion;
    qor::ListItem2DBehaviorEnum m_behavior = qor::ListItem2DBehaviorEnum::NORMAL;
};

class FakeComboBoxStubs : public FakeControl<qor::IComboBoxWidget2D<float> > {
public:
    typedef float T;
    using FakeControl::FakeControl;
    QOR_ICOMBO_BOX_WIDGET2D_OPERATIONS(QOR_TEST_STUB_OPERATION)
};

// A combo box that keeps the entry chosen and logs its drop-down opening.
class FakeComboBox : public FakeComboBoxStubs {
public:
    explicit FakeComboBox(const char* name) : FakeComboBoxStubs(name, QOR_COMBO_BOX_WIDGET_2D_CLASS_GUID) {}
    // The name and the index are kept apart: setting one does not look up or change the other, so
    // each field shows whether its own setter was used.
    void setSelectedItemName(const qor::String& name) override { m_selectedName = name.m_data; }
    void setSelectedItemIndex(uint32_t index) override { m_selectedIndex = index; }
    // Logs the box, the item, the anchor and the flag in that order, and opens nothing. The list
    // of objects passed last is left out of the line.
    void openPopupMenuBox(qor::IMenuItem2D<float>* item, qor::IWidget2D<float>* anchor, bool_t dropDown,
                          qor::IListOfObjects*) override
    {
        CallbackLog::add("open " + CallbackLog::nameOf(this) + " " + CallbackLog::nameOf(item) + " " +
                         CallbackLog::nameOf(anchor) + " " + std::to_string(dropDown));
    }
    void closeOpenedPopupMenuBoxes() override { CallbackLog::add("close " + CallbackLog::nameOf(this)); }

    std::string m_selectedName;
    // Zero is also the starting value, so a test should choose a non-zero index to see that the
    // setter ran.
    uint32_t m_selectedIndex = 0;
};

// A view showing item rows the way the views lay them out: the view's client page holds a container
// view element, which holds the rows; a row signals its container, the container the view.
struct ItemRows {
    // Builds the container through the object registry, so a class for the container interface
    // must be registered before an ItemRows is made. The container is in the view's client page by
    // the time rows are added.
    ItemRows(qor::IWidget2D<float>* view) : m_view(view)
    {
        m_container = qor_createObject<qor::IContainerViewElement2D<float> >();
        m_container->setName("container");
        m_container->setSignalEventToParent(2);
        view->pushBackToClientPage(m_container);
    }
    // Gives back the reference obtained by creating the container. Until then m_container stays
    // valid for addRow; the view itself is not released.
    ~ItemRows() { m_container->release(); }

    // A row showing item; the row and the item are the caller's.
    template <class Row>
    Row* addRow(Row* row, qor::IViewItem2D<float>* item)
    {
        row->setSignalEventToParent(1);
        m_container->pushBack(row);
        // The link from row to item is held by the row's companion. With a null item this step is
        // skipped, which gives a row in the container that shows no item.
        if (item != nullptr) row->getInstanceElement2DReserved()->setLinkedItem(item);
        // Returns the same pointer in its own type, so a row can be created inside the call and
        // still be used as its concrete class afterwards.
        return row;
    }

    // Borrowed from the test, which keeps the view alive and releases it.
    qor::IWidget2D<float>* m_view;
    qor::IContainerViewElement2D<float>* m_container;
};

} // namespace guiTest

#endif
