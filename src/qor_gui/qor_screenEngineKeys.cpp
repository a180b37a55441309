// The screen engine's keyboard routing: the key table, the keys offered to every available widget,
// text editing in a focused text box (typing through the behaviour filters, deletion, cursor moves,
// indentation, Return, select-all, copy and paste), and the feedback phases that need the next
// layout (cursor geometry, selection, scrolling the cursor into view).
#include "qor_screenEngine.h"

#include "qor_api_system.h"
#include "qor_guiNumbers.h"
#include "qor_screenEngineRouting.h"
#include "qor_textConversion.h"

#include <algorithm>

namespace qor {

using namespace screenRouting;

namespace {

// These texts are handed to qor_assertFailed. The list walk in offerKey is shared by both key
// directions, so the entry point that failed is named by a string passed in rather than by the
// place of the check.
const char* const EVENT_KEY_DOWN_SIGNATURE =
    "static void qor::ScreenGuiEngine::eventKeyDown(qor::IWindow*, int32_t, int32_t)";
const char* const EVENT_KEY_UP_SIGNATURE = "static void qor::ScreenGuiEngine::eventKeyUp(qor::IWindow*, int32_t, int32_t)";
// Used by clipboardWindow, which reports a missing window under the name of the widget handler
// that copy and paste run from.
const char* const WIDGET_KEY_DOWN_SIGNATURE = "static void qor::ScreenGuiEngine::widgetEventKeyDown(qor::ScreenGuiEngine*, "
                                              "qor::IWidget2D<float>*, int32_t, int32_t)";

// The values are compared directly with the key argument of the window events and cast to
// SystemKeyEnum for live queries, so they must stay equal to the platform's key codes. KEY_DELETE
// also serves as the upper bound for editingKey in widgetEventKeyDown: an editing key with a
// higher code would not get there.
enum Key : int {
    KEY_BACK = 8,
    KEY_TAB = 9,
    KEY_RETURN = 13,
    KEY_SHIFT = 16,
    KEY_CONTROL = 17,
    KEY_LEFT = 37,
    KEY_UP = 38,
    KEY_RIGHT = 39,
    KEY_DOWN = 40,
    KEY_DELETE = 46,
    KEY_A = 65,
    KEY_C = 67,
    KEY_V = 86,
};

// Asks the system for the key's state at this moment. m_keyStates is different: offerKey fills it
// from the events that arrived, so the two can disagree for a short time.
bool isKeyDown(int key) { return qor_system_isKeyDown(static_cast<SystemKeyEnum>(key)) != 0; }

bool isDigit(uint32_t c) { return c >= '0' && c <= '9'; }
// Lower-case letters do not pass: 'A' is accepted and 'a' is refused, not converted.
bool isUpperHexDigit(uint32_t c) { return isDigit(c) || (c >= 'A' && c <= 'F'); }

// Whether a box of the behaviour takes a typed character (above 31).
bool acceptsCharacter(TextBoxWidget2DBehaviorEnum behavior, uint32_t character)
{
    // The filter looks at one character on its own, without the text already in the box.
    // Behaviours without a case, SINGLELINE, MULTILINE and NUMERIC among them, take the default
    // and refuse nothing here.
    switch (behavior) {
    case TextBoxWidget2DBehaviorEnum::PASSWORD:
        return character != ' ';
    case TextBoxWidget2DBehaviorEnum::PIN:
    case TextBoxWidget2DBehaviorEnum::COLOR_RGB_HEX:
    case TextBoxWidget2DBehaviorEnum::COLOR_RGB_REG_HEX:
    case TextBoxWidget2DBehaviorEnum::COLOR_RGBA_HEX:
    case TextBoxWidget2DBehaviorEnum::COLOR_RGBA_REG_HEX:
        // PIN shares the hexadecimal filter with the hex colours, so A to F are accepted in a PIN
        // box as well as digits.
        return isUpperHexDigit(character);
    case TextBoxWidget2DBehaviorEnum::COLOR_RGB_REG:
    case TextBoxWidget2DBehaviorEnum::COLOR_RGBA_REG:
        return isDigit(character);
    default:
        return true;
    }
}

// The most characters a box holds: a maximum of 0 still allows one.
uint32_t characterLimit(ITextBoxWidget2D<float>* box) { return std::max<uint32_t>(box->getMaxCharacters(), 1); }

// Queues the next step of the key chain and locks the box until the chain ends; a refused queue
// locks nothing.
void queueKeyStep(ScreenGuiEngine* engine, IWidget2D<float>* box, int character, int key, int32_t phase,
                  bool_t extend, bool_t keep)
{
    // The lock makes widgetEventKeyDown ignore further editing keys until phase 2 or 3 unlocks the
    // box. It is set after the queue has accepted the step, because without a queued step nothing
    // would come later to unlock it. Note the order of the arguments: the payload takes the phase
    // last, this function takes it before the two flags.
    if (queuePayload(engine, &ScreenGuiEngine::widgetEventKeyDownFeedback,
                     new WidgetEventKeyDownData(engine, box, character, key, extend, keep, phase)))
        box->setLockedOnExternalEvents(1);
}

// Brings the cursor into view: x is the cursor's relative x, the margin 100 or a fifth of the width.
void scrollToCursor(ITextBoxWidget2D<float>* box, float cursorX)
{
    // A negative cursor x is raised to 0 before the conversion to an unsigned value.
    const uint32_t x = cursorX > 0 ? truncateToInteger<uint32_t>(cursorX) : 0;
    const uint32_t scroll = box->getHScrollPosition();
    const uint32_t width = truncateToInteger<uint32_t>(box->getSolvedRect().width);
    // A width of 300 gives a margin of 60, a width of 499 gives 99, and from 500 on it stays at
    // 100.
    const uint32_t margin = width > 499 ? 100 : width / 5;
    // Left of the view, the scroll goes a margin further than the cursor: with margin 60, x = 200
    // scrolls to 140, while x = 50 scrolls to 0 because the unsigned subtraction would wrap.
    if (x < scroll)
        box->setHScrollPosition(x < margin ? 0 : x - margin, 1);
    else if (static_cast<uint64_t>(scroll) + width + 1 < x)
        box->setHScrollPosition(x - width + margin, 1);
    const uint32_t line = box->getCursorYPositionInLines();
    const uint32_t first = box->getVScrollPosition();
    const uint32_t lines = box->getScreenLines();
    if (line < first)
        box->setVScrollPosition(line, 1);
    else if (static_cast<int64_t>(first) + lines - 1 < line)
        box->setVScrollPosition(line + 1 - lines, 1);
}

// A typed character: filtered, bounded, inserted.
void typeCharacter(ScreenGuiEngine* engine, ITextBoxWidget2D<float>* box, int character, int key)
{
    // The lead byte of a multi-byte character arrives negative: it is no character of its own.
    if (character < 0) return;
    const uint32_t typed = static_cast<uint32_t>(character);
    const String* text = box->getTextByRef();
    // Refusals happen before anything is changed or queued, so a rejected character leaves the box
    // unlocked and reports no text change.
    if (!acceptsCharacter(box->getBehavior(), typed) || !box->isEditable() || text == nullptr) return;
    // The length is counted in characters, not bytes: with a limit of 5, a text of 5 characters
    // takes no sixth.
    if (text->getLengthInCharacters(1) >= characterLimit(box)) return;
    box->insertUnicode16Character(static_cast<uint16_t>(typed & 0xFFFF));
    ScreenGuiEngine::widgetEventResize(engine, box);
    // Typing goes straight to phase 2, which gathers the cursor geometry. The extend flag is 0, so
    // the Shift held for a capital letter does not select the typed text.
    queueKeyStep(engine, box, character, key, 2, 0, 0);
    ScreenGuiEngine::widgetEventChangeText(engine, box);
    engine->refreshPage();
}

// The editing keys of the key table.
void editingKey(ScreenGuiEngine* engine, ITextBoxWidget2D<float>* box, int character, int key)
{
    // A user may have scrolled away from the cursor, so these keys first bring it back into view.
    // This happens before the editable test, so it applies to read-only boxes too. Tab is left
    // out.
    switch (key) {
    case KEY_BACK:
    case KEY_RETURN:
    case KEY_LEFT:
    case KEY_UP:
    case KEY_RIGHT:
    case KEY_DOWN:
    case KEY_DELETE:
        scrollToCursor(box, box->getCursorTempXPositionInRelativeCoords());
        break;
    default:
        break;
    }
    const TextBoxWidget2DBehaviorEnum behavior = box->getBehavior();
    const bool_t editable = box->isEditable();
    switch (key) {
    case KEY_BACK:
    case KEY_DELETE:
        // A read-only box stops here with nothing queued, but the application's key handler still
        // runs afterwards in widgetEventKeyDown.
        if (!editable) return;
        box->deleteCharacter(key == KEY_DELETE ? 1 : 0);
        // Deletion starts at phase 1, which refreshes the unfolded aspect and then passes to phase
        // 3 for the cursor geometry.
        queueKeyStep(engine, box, character, key, 1, 0, 0);
        ScreenGuiEngine::widgetEventChangeText(engine, box);
        engine->refreshPage();
        return;
    case KEY_TAB:
        if (!editable || (behavior != TextBoxWidget2DBehaviorEnum::SINGLELINE &&
                          behavior != TextBoxWidget2DBehaviorEnum::MULTILINE))
            return;
        // The direction comes from the Shift state recorded by the key events, not from the live
        // keyboard.
        box->shiftTab(engine->m_keyStates[KEY_SHIFT]);
        // The keep flag is computed after shiftTab, from the selection as that call left it. A
        // non-empty selection is kept; otherwise the feedback collapses both bounds onto the
        // cursor.
        queueKeyStep(engine, box, character, key, 1, 0,
                     box->getSelectionStartPositionInBytes() != box->getSelectionEndPositionInBytes() ? 1 : 0);
        ScreenGuiEngine::widgetEventChangeText(engine, box);
        engine->refreshPage();
        return;
    case KEY_RETURN:
        if (!editable) return;
        // Return inserts a line feed in a MULTILINE box only. The value change below is reported
        // for the other editable behaviours too, so in a SINGLELINE box Return acts purely as a
        // confirmation.
        if (behavior == TextBoxWidget2DBehaviorEnum::MULTILINE) {
            box->insertAsciiCharacter(10);
            queueKeyStep(engine, box, character, key, 1, 0, 0);
            ScreenGuiEngine::widgetEventChangeText(engine, box);
        } else if (behavior == TextBoxWidget2DBehaviorEnum::NUMERIC) {
            box->insertString(String());
            ScreenGuiEngine::widgetEventChangeText(engine, box);
        }
        ScreenGuiEngine::widgetEventChangeValue(engine, box);
        engine->refreshPage();
        return;
    // There is no editable test for the cursor keys, so they work in read-only boxes. The extend
    // flag is 1, which lets a held Shift grow the selection, and phase 3 completes the move in a
    // single step.
    case KEY_LEFT:
    case KEY_RIGHT:
        if (key == KEY_LEFT) box->cursorPositionPrevCharacter();
        else box->cursorPositionNextCharacter();
        queueKeyStep(engine, box, character, key, 3, 1, 0);
        engine->refreshPage();
        return;
    case KEY_UP:
    case KEY_DOWN:
        // Which character lies above or below depends on the layout, so the move is asked as a
        // pointer query at the cursor's present point, with -1 for Up and 1 for Down. Phase 0 then
        // updates the cursor position and phase 2 gathers its geometry.
        engine->pushBackPointerFeedbackQuery(Vector2<float>(box->getCursorXPositionInRelativeCoords(),
                                                            box->getCursorYPositionInRelativeCoords()),
                                             key == KEY_UP ? -1 : 1, 0);
        queueKeyStep(engine, box, character, key, 0, 1, 0);
        engine->refreshPage();
        return;
    default:
        return;
    }
}

IWindow* clipboardWindow(ScreenGuiEngine* engine)
{
    // The window is borrowed through peek, so callers must not release it.
    IWindow* window = engine->m_screenWindow.peek();
    if (window == nullptr) qor_assertFailed(WIDGET_KEY_DOWN_SIGNATURE, "p_engine->m_screenWindow != NULL");
    return window;
}

void copySelection(ScreenGuiEngine* engine, ITextBoxWidget2D<float>* box)
{
    IWindow* window = clipboardWindow(engine);
    const String* text = box->getTextByRef();
    const uint32_t start = box->getSelectionStartPositionInBytes();
    const uint32_t end = box->getSelectionEndPositionInBytes();
    // An empty selection leaves the clipboard as it was.
    if (text == nullptr || start == end) return;
    // A text held by reference may have shrunk behind the box's back.
    const size_t length = text->getLength();
    // The selection may run backwards, since extending it moves the end and leaves the start in
    // place. The bounds are therefore ordered and then cut to the text: start 12, end 4 and a
    // length of 10 bytes copy bytes 4 up to 10.
    const size_t from = std::min<size_t>(std::min(start, end), length);
    const size_t to = std::min<size_t>(std::max(start, end), length);
    String copied;
    copied.assignUTF8SubString(text->m_data + from, to - from);
    window->setStringToClipboard(copied);
}

void paste(ScreenGuiEngine* engine, ITextBoxWidget2D<float>* box, int character, int key)
{
    IWindow* window = clipboardWindow(engine);
    String pasted;
    // Nothing to paste: the selection stays as it is.
    if (!window->getStringFromClipboard(pasted)) return;
    // PIN and colour boxes fall to the default and take no paste, because pasted text does not
    // pass through acceptsCharacter.
    switch (box->getBehavior()) {
    case TextBoxWidget2DBehaviorEnum::SINGLELINE:
    case TextBoxWidget2DBehaviorEnum::MULTILINE:
    case TextBoxWidget2DBehaviorEnum::PASSWORD: {
        const String* text = box->getTextByRef();
        // A paste is taken whole or not at all: with a limit of 10, 7 characters present and 4
        // pasted, 11 is too many and nothing is inserted. The 64-bit sum cannot wrap.
        if (text != nullptr && static_cast<uint64_t>(text->getLengthInCharacters(1)) +
                                       pasted.getLengthInCharacters(1) <= characterLimit(box)) {
            box->insertString(pasted);
            ScreenGuiEngine::widgetEventResize(engine, box);
            queueKeyStep(engine, box, character, key, 1, 0, 0);
            engine->refreshPage();
        }
        ScreenGuiEngine::widgetEventChangeText(engine, box);
        return;
    }
    case TextBoxWidget2DBehaviorEnum::NUMERIC: {
        // The clipboard text goes through a double and back, so what is inserted is the text of a
        // number and not the pasted wording.
        String number;
        qor_convertDoubleToString(qor_convertStringToDouble(pasted.m_data), number);
        box->insertString(number);
        ScreenGuiEngine::widgetEventResize(engine, box);
        queueKeyStep(engine, box, character, key, 1, 0, 0);
        ScreenGuiEngine::widgetEventChangeText(engine, box);
        engine->refreshPage();
        return;
    }
    default:
        return;
    }
}

// Control combinations read the live keyboard.
void controlKey(ScreenGuiEngine* engine, ITextBoxWidget2D<float>* box, int character, int key)
{
    if (!isKeyDown(KEY_CONTROL)) return;
    const TextBoxWidget2DBehaviorEnum behavior = box->getBehavior();
    // The letters are tested on the live keyboard and not through the key argument. If several are
    // held, A wins over C and C over V.
    if (isKeyDown(KEY_A)) {
        const String* text = box->getTextByRef();
        if (text == nullptr) return;
        box->setSelectionStartPositionInBytes(0);
        box->setSelectionEndPositionInBytes(static_cast<uint32_t>(text->getLength()));
        // The keep flag is 1; without it the feedback step would collapse the new selection onto
        // the cursor.
        queueKeyStep(engine, box, character, key, 1, 0, 1);
        engine->refreshPage();
    } else if (isKeyDown(KEY_C) && behavior != TextBoxWidget2DBehaviorEnum::PASSWORD &&
               behavior != TextBoxWidget2DBehaviorEnum::PIN) {
        // PASSWORD and PIN boxes are excluded by the condition above, so their content does not
        // reach the clipboard this way.
        copySelection(engine, box);
    } else if (isKeyDown(KEY_V) && box->isEditable()) {
        paste(engine, box, character, key);
    }
}

// The cursor and the selection after a cursor step: Shift extends the selection at feedback time.
void applySelectionRule(ScreenGuiEngine* engine, ITextBoxWidget2D<float>* box, const WidgetEventKeyDownData* step)
{
    if (step->m_keepSelection) return;
    const uint32_t position = box->getCursorPositionInBytes();
    // The start moves along unless Shift is held and the step allows extension. With the start at
    // 3 and the cursor going to 7, Shift gives the range 3 to 7, and without Shift both bounds
    // become 7.
    if (!(engine->m_keyStates[KEY_SHIFT] && step->m_extendSelection)) box->setSelectionStartPositionInBytes(position);
    box->setSelectionEndPositionInBytes(position);
}

// One body serves both directions: Down selects the recorded state, the widget handler and the
// previous window callback. The order is state first, then the widgets, then the callback that was
// there before.
template <bool Down>
void offerKey(IWindow* window, int character, int key, const char* signature)
{
    ScreenGuiEngine* engine = engineOf(window);
    if (engine == nullptr) return;
    // The state is recorded before the widgets are offered the key, so handlers reading
    // m_keyStates see this event already applied. The mask keeps the index within 0 to 255.
    engine->m_keyStates[key & 0xFF] = Down ? 1 : 0;
    if (IListOfObjects* widgets = engine->m_availableWidgets.get(1)) {
        Held<IListOfObjects> held(widgets);
        for (ListOfObjectsIterator it = widgets->begin(); it != widgets->end(); ++it) {
            if (*it == nullptr) qor_assertFailed(signature, "*it != NULL");
            IWidget2D<float>* widget = asWidget(*it);
            // Availability is asked right before each widget's turn, because the handler of an
            // earlier widget may have changed it.
            if (widget == nullptr || !ScreenGuiEngine::isWidgetAvailable(engine, widget) || hasTempEditorMode(widget))
                continue;
            if (Down) ScreenGuiEngine::widgetEventKeyDown(engine, widget, character, key);
            else ScreenGuiEngine::widgetEventKeyUp(engine, widget, character, key);
        }
    }
    WindowEvent2_FUNC previous = Down ? engine->m_previousEventKeyDown : engine->m_previousEventKeyUp;
    // The earlier callback runs even when there is no widget list, but not when the window has no
    // engine.
    if (previous != nullptr) previous(window, character, key);
}

} // namespace

// The key is offered to the available widgets without regard to focus; the focus test for text
// editing is made in widgetEventKeyDown.
void ScreenGuiEngine::eventKeyDown(IWindow* window, int character, int key)
{
    offerKey<true>(window, character, key, EVENT_KEY_DOWN_SIGNATURE);
}

void ScreenGuiEngine::eventKeyUp(IWindow* window, int character, int key)
{
    offerKey<false>(window, character, key, EVENT_KEY_UP_SIGNATURE);
}

// Handles one widget: a focused, unlocked text box edits itself first, then the application's
// handler is called. A locked or unfocused box skips the editing but still reaches the
// application.
void ScreenGuiEngine::widgetEventKeyDown(ScreenGuiEngine* engine, IWidget2D<float>* widget, int character, int key)
{
    if (engine == nullptr || widget == nullptr) return;
    ITextBoxWidget2D<float>* box = as<ITextBoxWidget2D<float> >(widget, QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID);
    if (box != nullptr && !isOutOfFocus(widget) && !widget->isLockedOnExternalEvents()) {
        // The unsigned cast sends negative characters to typeCharacter, which drops them: -61
        // becomes a value far above 31. Without the cast they would be taken for editing keys. A
        // control code with a letter key, such as character 1 with key 65, goes to neither branch
        // and is left to controlKey.
        if (static_cast<uint32_t>(character) > 31) typeCharacter(engine, box, character, key);
        else if (key <= KEY_DELETE) editingKey(engine, box, character, key);
        controlKey(engine, box, character, key);
    }
    if (engine->m_eventKeyDown != nullptr && reachesApplication(widget)) engine->m_eventKeyDown(widget, character, key);
}

// A release edits no text; it goes to the application alone.
void ScreenGuiEngine::widgetEventKeyUp(ScreenGuiEngine* engine, IWidget2D<float>* widget, int character, int key)
{
    if (engine == nullptr || widget == nullptr) return;
    if (engine->m_eventKeyUp != nullptr && reachesApplication(widget)) engine->m_eventKeyUp(widget, character, key);
}

// Runs one phase of the key chain. Phase 0 leads to 2 and phase 1 to 3; phases 2 and 3 finish and
// unlock the box. The result is 1 on each path, since a continuation is queued as a new step.
bool_t ScreenGuiEngine::widgetEventKeyDownFeedback(RefCountedData* data)
{
    WidgetEventKeyDownData* step = dynamic_cast<WidgetEventKeyDownData*>(data);
    if (step == nullptr) return 1;
    ITextBoxWidget2D<float>* box = as<ITextBoxWidget2D<float> >(step->m_widget, QOR_TEXT_BOX_WIDGET_2D_CLASS_GUID);
    if (box == nullptr) return 1;
    ScreenGuiEngine* engine = step->m_engine;
    auto requeue = [&](int32_t phase) {
        // The next step is a copy with another phase, so the flags chosen at the key press survive
        // to the end of the chain. If the queue refuses it, the box is unlocked here, as no later
        // phase would do so.
        WidgetEventKeyDownData* next = new WidgetEventKeyDownData(*step);
        next->m_phase = phase;
        if (!queuePayload(engine, &ScreenGuiEngine::widgetEventKeyDownFeedback, next)) box->setLockedOnExternalEvents(0);
        engine->refreshPage();
    };
    switch (step->m_phase) {
    case 0:
        box->updateCursorPosition();
        requeue(2);
        break;
    case 1:
        box->updateUnfoldedAspect();
        requeue(3);
        break;
    case 2:
    case 3:
        // Phases 2 and 3 differ in the gather argument and in the x they scroll to: the temporary
        // one for phase 2, the settled one for phase 3. The gathering must come first, because the
        // selection rule and the scrolling read the position after it.
        box->gatherCursorPosition(step->m_phase == 2 ? 1 : 0);
        applySelectionRule(engine, box, step);
        scrollToCursor(box, step->m_phase == 2 ? box->getCursorTempXPositionInRelativeCoords()
                                               : box->getCursorXPositionInRelativeCoords());
        // Unlocking comes last, so a new key cannot start a second chain on a half-updated cursor.
        box->setLockedOnExternalEvents(0);
        engine->refreshPage();
        break;
    default:
        break;
    }
    return 1;
}

} // namespace qor
