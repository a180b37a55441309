#include "qor_systemMain.h"

#include "qor_coreMain.h"
#include "qor_log.h"
#include "qor_screenGrabber.h"
#include "qor_systemFont.h"
#include "qor_threading.h"
#include "qor_window.h"
#include "qor_word.h"

#include <array>
#include <string_view>

// The X headers come last: they define macros (None, Bool, Status, True, False) that the
// framework's headers must not see. Inside namespace qor, Window is the class; the X id is ::Window.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace qor {

namespace {

// The messages of this module name its functions as the framework spells them.
const char* const SYSTEM_INITIALIZE_SIGNATURE = "bool_t qor::systemInitialize(ApplicationData*)";
const char* const SYSTEM_DEINITIALIZE_SIGNATURE = "void qor::systemDeinitialize()";
const char* const IS_KEY_DOWN_SIGNATURE = "bool_t qor::extern_isKeyDown(SystemKeyEnum)";
const char* const SET_MOUSE_CURSOR_SIGNATURE = "bool_t qor::extern_setMouseCursor(SystemMouseCursorEnum)";
const char* const SHOW_CURSOR_SIGNATURE = "bool_t qor::extern_showCursor(bool_t)";
const char* const GET_CURSOR_POSITION_SIGNATURE = "bool_t qor::extern_getCursorPosition(Vector2<int>&)";
const char* const SET_CURSOR_POSITION_SIGNATURE = "bool_t qor::extern_setCursorPosition(const Vector2<int>&)";
const char* const SIMULATE_MOUSE_BUTTONS_SIGNATURE =
    "bool_t qor::extern_simulateMouseButtons(InputPressStateEnum, InputPressStateEnum, InputPressStateEnum)";
const char* const SIMULATE_MOUSE_MOVEMENT_SIGNATURE = "bool_t qor::extern_simulateMouseMovement(const Vector2<int>&, bool_t)";
const char* const SIMULATE_MOUSE_WHEEL_SIGNATURE = "bool_t qor::extern_simulateMouseWheel(int32_t)";
const char* const SIMULATE_KEY_STATE_SIGNATURE =
    "bool_t qor::extern_simulateKeyState(const String&, bool_t, KeyboardSectionEnum, bool_t)";

// The process's one display connection; never put into Xlib's threaded mode.
Display* display = nullptr;

// Classes registered by name at start-up, in this order.
#define QOR_SYSTEM_OBJECT_CLASSES(X) \
    X(ScreenData) \
    X(ScreenGrabber) \
    X(Window) \
    X(XlibScreenGrabber)

// ---- key, keysym and cursor tables

constexpr unsigned int FIRST_KEYSYM_KEY = 3;
constexpr unsigned int LAST_KEYSYM_KEY = 222;

struct KeysymRun {
    unsigned short m_firstKey;
    unsigned short m_lastKey;
    unsigned short m_firstKeysym;
};

// Keys numbered in runs: digits, upper-case letters, keypad digits, F1 to F24.
constexpr KeysymRun g_keysymRuns[] = {
    {48, 57, 0x30}, {65, 90, 0x41}, {96, 105, 0xFFB0}, {112, 135, 0xFFBE},
};

struct KeyKeysym {
    unsigned short m_key;
    unsigned short m_keysym;
};

// Every other key with a keysym; Shift, Control and Menu name the left-hand key (the right-hand
// one is their second try).
constexpr KeyKeysym g_keyKeysyms[] = {
    {3, 0xFF69},   {8, 0xFF08},   {9, 0xFF09},   {12, 0xFF0B},  {13, 0xFF0D},  {16, 0xFFE1},  {17, 0xFFE3},
    {18, 0xFFE9},  {19, 0xFF13},  {20, 0xFFE5},  {21, 0xFF31},  {25, 0xFF21},  {27, 0xFF1B},  {28, 0xFF23},
    {29, 0xFF22},  {31, 0xFF7E},  {32, 0x20},    {33, 0xFF55},  {34, 0xFF56},  {35, 0xFF57},  {36, 0xFF50},
    {37, 0xFF51},  {38, 0xFF52},  {39, 0xFF53},  {40, 0xFF54},  {41, 0xFF60},  {42, 0xFF61},  {43, 0xFF62},
    {44, 0xFF61},  {45, 0xFF63},  {46, 0xFFFF},  {47, 0xFF6A},  {91, 0xFFEB},  {92, 0xFFEC},  {93, 0xFF67},
    {106, 0xFFAA}, {107, 0xFFAB}, {109, 0xFFAD}, {110, 0xFFAE}, {111, 0xFFAF}, {144, 0xFF7F}, {145, 0xFF14},
    {160, 0xFFE1}, {161, 0xFFE2}, {162, 0xFFE3}, {163, 0xFFE4}, {164, 0xFFE9}, {165, 0xFE03}, {186, 0x3B},
    {187, 0x3D},   {188, 0x2C},   {189, 0x2D},   {190, 0x2E},   {191, 0x2F},   {192, 0x60},   {219, 0x5B},
    {220, 0x5C},   {221, 0x5D},   {222, 0x27},
};

typedef std::array<unsigned short, LAST_KEYSYM_KEY - FIRST_KEYSYM_KEY + 1> KeysymTable;

constexpr KeysymTable makeKeysymTable()
{
    KeysymTable table{};
    for (const KeysymRun& run : g_keysymRuns)
        for (unsigned int key = run.m_firstKey; key <= run.m_lastKey; ++key)
            table[key - FIRST_KEYSYM_KEY] = static_cast<unsigned short>(run.m_firstKeysym + (key - run.m_firstKey));
    for (const KeyKeysym& row : g_keyKeysyms) table[row.m_key - FIRST_KEYSYM_KEY] = row.m_keysym;
    return table;
}

// Indexed by key code minus 3.
constexpr KeysymTable g_keyToKeysym = makeKeysymTable();

// The second try of isKeyDown: the other hand's key of Shift, Control and Menu.
constexpr KeyKeysym g_secondKeysyms[] = {{16, 0xFFE2}, {17, 0xFFE4}, {18, 0xFE03}};

// X cursor-font shapes indexed by cursor value; later values show left_ptr.
constexpr unsigned char CURSOR_LEFT_PTR = 68;
constexpr unsigned char g_cursorShapes[] = {
    68 /* left_ptr */,  150 /* watch */,          68 /* left_ptr */,  0 /* X_cursor */,
    92 /* question */,  64 /* icon */,            88 /* pirate */,    52 /* fleur */,
    52 /* fleur */,     12 /* bottom_left */,     116 /* sb_v */,     14 /* bottom_right */,
    108 /* sb_h */,     114 /* sb_up_arrow */,    26 /* clock */,     0 /* X_cursor */,
    68 /* left_ptr */,  0 /* X_cursor */,         152 /* xterm */,
};

// X pointer-state bits of the three mouse-button keys.
constexpr unsigned int LEFT_BUTTON_MASK = 1u << 8;
constexpr unsigned int MIDDLE_BUTTON_MASK = 1u << 9;
constexpr unsigned int RIGHT_BUTTON_MASK = 1u << 10;

// ---- key-name map of the named synthetic keys

HashMap<String, SystemKeyEnum>& getSystemKeyStrings()
{
    static HashMap<String, SystemKeyEnum>* keyStrings = new HashMap<String, SystemKeyEnum>();
    return *keyStrings;
}

RWLock& getSystemKeyStringsRWLock()
{
    static RWLock* rwLock = new RWLock();
    return *rwLock;
}

volatile uint32_t initialized = 0;

// The code of a key name, or 0 (no keysym) for a name not in the map.
unsigned int findNamedKeysym(const String& name)
{
    RWLock& lock = getSystemKeyStringsRWLock();
    if (initialized == 0) {
        lock.writeLock();
        if (initialized == 0) {
            qor_getSystemKeyStrings(getSystemKeyStrings());
            qor_interlockedExchangeUInt32(&initialized, 1);
        }
        lock.unlock();
    }
    lock.readLock();
    HashMap<String, SystemKeyEnum>& keyStrings = getSystemKeyStrings();
    HashMap<String, SystemKeyEnum>::iterator found = keyStrings.find(name);
    unsigned int keysym = found != keyStrings.end() ? getKeysymOfSystemKey(found->m_second) : 0;
    lock.unlock();
    return keysym;
}

const char* flagText(bool_t flag) { return flag ? "TRUE" : "FALSE"; }

// The input services need the display; without one they stop the process.
Display* requireDisplay(const char* signature)
{
    if (display == nullptr) qor_assertFailed(signature, "display != NULL");
    return display;
}

::Window rootWindow(Display* connection) { return RootWindow(connection, DefaultScreen(connection)); }

bool_t isKeycodeDown(const char keys[32], KeyCode keycode)
{
    return keycode != 0 && (keys[keycode / 8] & (1 << (keycode % 8))) != 0 ? 1 : 0;
}

// The Xkb modifier mask (Shift 1, Mod1 8, Mod5 128, tried in this order) under which the keycode
// gives the keysym; 0 when none does or the server has no keyboard description.
unsigned int findModifiersOfKeysym(Display* connection, KeyCode keycode, KeySym keysym)
{
    XkbDescPtr keyboard = XkbGetKeyboard(connection, XkbAllComponentsMask, XkbUseCoreKbd);
    if (keyboard == nullptr) return 0;
    unsigned int found = 0;
    for (unsigned int modifiers : {ShiftMask, Mod1Mask, Mod5Mask}) {
        unsigned int consumed = 0;
        KeySym translated = NoSymbol;
        if (XkbTranslateKeyCode(keyboard, keycode, modifiers, &consumed, &translated) && translated == keysym) {
            found = modifiers;
            break;
        }
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return found;
}

// A modifier of the character path: its two keys by name and code.
struct ModifierKeys {
    const char* m_leftName;
    const char* m_rightName;
    SystemKeyEnum m_leftKey;
    SystemKeyEnum m_rightKey;
};

constexpr ModifierKeys g_modifierKeys[] = {
    {"LShift", "RShift", SYSTEM_KEY_L_SHIFT, SYSTEM_KEY_R_SHIFT},
    {"LControl", "RControl", SYSTEM_KEY_L_CONTROL, SYSTEM_KEY_R_CONTROL},
    {"LMenu", "RMenu", SYSTEM_KEY_L_MENU, SYSTEM_KEY_R_MENU},
};

void sendNamedKey(const char* name, bool_t press)
{
    extern_simulateKeyState(String(name), press, static_cast<KeyboardSectionEnum>(0), 1);
}

bool_t warnUnsentKey(const String& key, bool_t press, KeyboardSectionEnum section, bool_t special)
{
    qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", SIMULATE_KEY_STATE_SIGNATURE,
                 "Unable to send input with {character: %s, keyPress: %s, section: %s, special: %s}", key.m_data,
                 flagText(press), flagText(section != 0), flagText(special));
    return 0;
}

bool_t isSharedEntryRow(const char* name) { return std::string_view(name) == "isKeyDownAsync"; }

} // namespace

unsigned int getKeysymOfSystemKey(uint32_t key)
{
    if (key < FIRST_KEYSYM_KEY || key > LAST_KEYSYM_KEY) return 0;
    return g_keyToKeysym[key - FIRST_KEYSYM_KEY];
}

unsigned int getCursorFontShape(uint32_t cursor)
{
    return cursor < sizeof(g_cursorShapes) ? g_cursorShapes[cursor] : CURSOR_LEFT_PTR;
}

// ---- start-up and shut-down

bool_t systemInitialize(ApplicationData* appData)
{
    if (!startCommonAndCore(appData, SYSTEM_INITIALIZE_SIGNATURE, "system")) return 0;
#define QOR_REGISTER_SYSTEM_CLASS(Class) qor_addObjectAllocator<Class>();
    QOR_SYSTEM_OBJECT_CLASSES(QOR_REGISTER_SYSTEM_CLASS)
#undef QOR_REGISTER_SYSTEM_CLASS

    display = XOpenDisplay(NULL);
    if (display == nullptr)
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", SYSTEM_INITIALIZE_SIGNATURE,
                     "Unable to open XServer default display");
    initializeFreeType();
    // Front: modules started later are taken down first.
    appData->m_deinitializers.pushFront(&systemDeinitialize);

    ModuleFunctionTable* table = appData->m_system;
    if (table == NULL) qor_assertFailed(SYSTEM_INITIALIZE_SIGNATURE, "p_appData->m_system != NULL");
    table->m_lock.writeLock();
#define QOR_FILL_SYSTEM_ENTRY(result, name, parameters, arguments, entry, signature) \
    if (!isSharedEntryRow(#name)) table->m_entries[entry] = toModuleFunctionEntry(&extern_##name);
    QOR_SYSTEM_SERVICES(QOR_FILL_SYSTEM_ENTRY)
#undef QOR_FILL_SYSTEM_ENTRY
    table->m_lock.unlock();
    return 1;
}

void systemDeinitialize()
{
    if (qor_getApplicationData() == NULL) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", SYSTEM_DEINITIALIZE_SIGNATURE,
                     "Application data is NULL, cannot deinitialize module: system");
        return;
    }
    deinitializeFreeType();
    if (display != nullptr) {
        XCloseDisplay(display);
        // Windows and grabbers compare their own copy with this one before touching X again.
        display = nullptr;
    }
}

_XDisplay* getDefaultDisplay() { return display; }

// ---- services this platform does not offer: false, outputs untouched

bool_t extern_openFileDialogBox(const String&, const String&, uint32_t, String&, String&, bool_t, bool_t) { return 0; }
bool_t extern_openMultiFileDialogBox(const String&, const String&, uint32_t, List<String>&, String&, bool_t, bool_t)
{
    return 0;
}
bool_t extern_saveFileDialogBox(const String&, const String&, uint32_t, String&, String&, bool_t, bool_t, bool_t)
{
    return 0;
}
bool_t extern_chooseColor(const ColorRGBA<float>&, ColorRGBA<float>&) { return 0; }
bool_t extern_chooseFont(const FontDescription&, FontDescription&) { return 0; }
bool_t extern_getFontDataFromDescription(const FontDescription&, Array<unsigned char>&) { return 0; }

// ---- key state

bool_t extern_isKeyDown(SystemKeyEnum key)
{
    Display* connection = requireDisplay(IS_KEY_DOWN_SIGNATURE);
    if (key == SYSTEM_KEY_L_BUTTON || key == SYSTEM_KEY_R_BUTTON || key == SYSTEM_KEY_M_BUTTON) {
        ::Window root = 0;
        ::Window child = 0;
        int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
        unsigned int mask = 0;
        XQueryPointer(connection, rootWindow(connection), &root, &child, &rootX, &rootY, &windowX, &windowY, &mask);
        unsigned int bit = key == SYSTEM_KEY_L_BUTTON   ? LEFT_BUTTON_MASK
                           : key == SYSTEM_KEY_R_BUTTON ? RIGHT_BUTTON_MASK
                                                       : MIDDLE_BUTTON_MASK;
        return (mask & bit) != 0 ? 1 : 0;
    }
    char keys[32] = {};
    XQueryKeymap(connection, keys);
    unsigned int keysym = getKeysymOfSystemKey(key);
    if (keysym == 0) return 0;
    if (isKeycodeDown(keys, XKeysymToKeycode(connection, keysym))) return 1;

    unsigned int secondKeysym = 0;
    for (const KeyKeysym& row : g_secondKeysyms)
        if (row.m_key == key) secondKeysym = row.m_keysym;
    if (key >= SYSTEM_KEY_L_SHIFT && key <= SYSTEM_KEY_R_MENU) secondKeysym = keysym;
    if (secondKeysym == 0) return 0;
    KeyCode keycode = XKeysymToKeycode(connection, secondKeysym);
    qor_printLog("unknown", 0, LOG_LEVEL_TRACE, "TRACE", IS_KEY_DOWN_SIGNATURE,
                 "XKeysymToKeycode keysym: 0x%X, keycode: 0x%X", secondKeysym, static_cast<unsigned int>(keycode));
    return isKeycodeDown(keys, keycode);
}

bool_t extern_isKeyDownAsync(SystemKeyEnum key) { return extern_isKeyDown(key); }

// ---- cursor

bool_t extern_setMouseCursor(SystemMouseCursorEnum cursor)
{
    Display* connection = requireDisplay(SET_MOUSE_CURSOR_SIGNATURE);
    Cursor shape = XCreateFontCursor(connection, getCursorFontShape(cursor));
    XDefineCursor(connection, rootWindow(connection), shape);
    XFlush(connection);
    XFreeCursor(connection, shape);
    return 1;
}

bool_t extern_showCursor(bool_t show)
{
    Display* connection = requireDisplay(SHOW_CURSOR_SIGNATURE);
    ::Window root = rootWindow(connection);
    if (show) {
        XUndefineCursor(connection, root);
        return 1;
    }
    // An empty 1x1 mask: the pointer is invisible whatever the colour.
    static const char emptyBits[1] = {0};
    Pixmap blank = XCreateBitmapFromData(connection, root, emptyBits, 1, 1);
    XColor color = {};
    Cursor invisible = XCreatePixmapCursor(connection, blank, blank, &color, &color, 0, 0);
    XDefineCursor(connection, root, invisible);
    XFreePixmap(connection, blank);
    XFreeCursor(connection, invisible);
    return 1;
}

bool_t extern_getCursorPosition(Vector2<int>& position)
{
    Display* connection = requireDisplay(GET_CURSOR_POSITION_SIGNATURE);
    ::Window root = 0;
    ::Window child = 0;
    int windowX = 0, windowY = 0;
    unsigned int mask = 0;
    XQueryPointer(connection, rootWindow(connection), &root, &child, &position.x, &position.y, &windowX, &windowY,
                  &mask);
    return 1;
}

bool_t extern_setCursorPosition(const Vector2<int>& position)
{
    Display* connection = requireDisplay(SET_CURSOR_POSITION_SIGNATURE);
    XWarpPointer(connection, None, rootWindow(connection), 0, 0, 0, 0, position.x, position.y);
    XFlush(connection);
    return 1;
}

// ---- synthetic input

bool_t extern_simulateMouseButtons(InputPressStateEnum left, InputPressStateEnum middle, InputPressStateEnum right)
{
    Display* connection = requireDisplay(SIMULATE_MOUSE_BUTTONS_SIGNATURE);
    const InputPressStateEnum states[3] = {left, middle, right};
    for (unsigned int button = 1; button <= 3; ++button) {
        InputPressStateEnum state = states[button - 1];
        if (state != 1 && state != 2) continue;
        if (XTestFakeButtonEvent(connection, button, state == 1 ? True : False, CurrentTime) == 0) return 0;
    }
    XFlush(connection);
    return 1;
}

bool_t extern_simulateMouseMovement(const Vector2<int>& position, bool_t absolute)
{
    Display* connection = requireDisplay(SIMULATE_MOUSE_MOVEMENT_SIGNATURE);
    Vector2<int> target = position;
    if (!absolute) {
        Vector2<int> current(0, 0);
        extern_getCursorPosition(current);
        target.x -= current.x;
        target.y -= current.y;
    }
    if (XTestFakeMotionEvent(connection, DefaultScreen(connection), target.x, target.y, CurrentTime) == 0) return 0;
    XFlush(connection);
    return 1;
}

bool_t extern_simulateMouseWheel(int32_t steps)
{
    Display* connection = requireDisplay(SIMULATE_MOUSE_WHEEL_SIGNATURE);
    unsigned int button = steps > 0 ? 4 : 5;
    // Counted in 64 bits: the magnitude of INT32_MIN does not fit an int32.
    int64_t count = steps < 0 ? -static_cast<int64_t>(steps) : steps;
    for (int64_t step = 0; step < count; ++step) {
        XTestFakeButtonEvent(connection, button, True, CurrentTime);
        XTestFakeButtonEvent(connection, button, False, CurrentTime);
    }
    XFlush(connection);
    return 1;
}

bool_t extern_simulateKeyState(const String& key, bool_t press, KeyboardSectionEnum section, bool_t special)
{
    Display* connection = requireDisplay(SIMULATE_KEY_STATE_SIGNATURE);
    if (special) {
        unsigned int keysym = findNamedKeysym(key);
        KeyCode keycode = keysym != 0 ? XKeysymToKeycode(connection, keysym) : 0;
        qor_printLog("unknown", 0, LOG_LEVEL_DEBUG, "DEBUG", SIMULATE_KEY_STATE_SIGNATURE,
                     "special: TRUE, keyString: %s, keysym: 0x%X, keycode: 0x%X, keyPress: %s", key.m_data, keysym,
                     static_cast<unsigned int>(keycode), flagText(press));
        if (keycode == 0) return warnUnsentKey(key, press, section, special);
        XTestFakeKeyEvent(connection, keycode, press ? True : False, CurrentTime);
        XFlush(connection);
        return 1;
    }

    Array<wchar_t> characters;
    key.convertToUnicode32(characters);
    unsigned long codePoint = characters.m_size > 0 ? static_cast<unsigned long>(characters.m_data[0]) : 0;
    // Latin-1 keysyms equal their code points.
    unsigned int keysym =
        (codePoint >= 0x20 && codePoint <= 0x7E) || (codePoint >= 0xA0 && codePoint <= 0xFF) ? codePoint : 0;
    KeyCode keycode = keysym != 0 ? XKeysymToKeycode(connection, keysym) : 0;
    if (keycode == 0) return warnUnsentKey(key, press, section, special);

    unsigned int modifiers = findModifiersOfKeysym(connection, keycode, keysym);
    // Shift from bit 0, Control from bit 2, Alt (the third-level shift) from bit 7.
    const bool_t required[3] = {(modifiers & 1) != 0, (modifiers & 4) != 0, (modifiers & 128) != 0};
    bool_t leftDown[3];
    bool_t rightDown[3];
    for (unsigned int modifier = 0; modifier < 3; ++modifier) leftDown[modifier] = extern_isKeyDown(g_modifierKeys[modifier].m_leftKey);
    for (unsigned int modifier = 0; modifier < 3; ++modifier) rightDown[modifier] = extern_isKeyDown(g_modifierKeys[modifier].m_rightKey);
    qor_printLog("unknown", 0, LOG_LEVEL_DEBUG, "DEBUG", SIMULATE_KEY_STATE_SIGNATURE,
                 "keysym: 0x%X, shiftRequired: %s, ctrlRequired: %s, altRequired: %s, shiftCurrent: %s, "
                 "ctrlCurrent: %s, altCurrent: %s",
                 keysym, flagText(required[0]), flagText(required[1]), flagText(required[2]), flagText(rightDown[0]),
                 flagText(rightDown[1]), flagText(rightDown[2]));

    for (unsigned int modifier = 0; modifier < 3; ++modifier) {
        const ModifierKeys& keys = g_modifierKeys[modifier];
        if (required[modifier]) {
            if (!rightDown[modifier]) sendNamedKey(keys.m_rightName, 1);
        } else {
            if (leftDown[modifier]) sendNamedKey(keys.m_leftName, 0);
            if (rightDown[modifier]) sendNamedKey(keys.m_rightName, 0);
        }
    }

    qor_printLog("unknown", 0, LOG_LEVEL_DEBUG, "DEBUG", SIMULATE_KEY_STATE_SIGNATURE,
                 "special: FALSE, keyString: %s, keysym: 0x%X, keycode: 0x%X, keyPress: %s", key.m_data, keysym,
                 static_cast<unsigned int>(keycode), flagText(press));
    XTestFakeKeyEvent(connection, keycode, press ? True : False, CurrentTime);
    XFlush(connection);

    // Only the right-hand keys get their earlier state back; a released left-hand key stays up.
    for (unsigned int modifier = 0; modifier < 3; ++modifier)
        if (rightDown[modifier] != required[modifier]) sendNamedKey(g_modifierKeys[modifier].m_rightName, rightDown[modifier]);
    return 1;
}

} // namespace qor
