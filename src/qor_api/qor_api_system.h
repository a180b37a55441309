// System services: the qor_system_ functions through which code outside the system module reaches
// the platform layer (event pump, key and pointer state, cursor, input simulation, dialogs, font
// faces). Each one calls one entry of the system function table (qor::ApplicationData::m_system)
// that the system module fills when it starts; the services add nothing to the entries' work.
#ifndef QOR_API_SYSTEM_H
#define QOR_API_SYSTEM_H

#include "qor_applicationData.h"
#include "qor_array.h"
#include "qor_color.h"
#include "qor_list.h"
#include "qor_math.h"
#include "qor_moduleFunctionEntry.h"
#include "qor_string.h"
#include "qor_systemKeys.h"
#include "qor_types.h"

#include <cstdint>

namespace qor {

class FontDescription;
class GlyphBitmapInfo;

// Metrics of a font face at the size last set on it, in pixels; descender is negative below the
// baseline. The font services clear the whole record before filling it.
struct FontSizeMetrics {
    float m_ascender;
    float m_descender;
    float m_height;
    float m_maxAdvance;
};

// Opaque handle of a font face of the system module; null means none.
typedef void* FontFace;

// Argument types of the entries; their values are the system module's (cursor shapes; 1 press,
// 2 release; a keyboard section the entry only reports).
enum SystemMouseCursorEnum : uint32_t {};
enum InputPressStateEnum : uint32_t {};
enum KeyboardSectionEnum : uint32_t {};

// Positions in the system function table.
enum SystemFunctionEnum : unsigned int {
    SYSTEM_FUNCTION_HANDLE_EVENTS = 0,
    SYSTEM_FUNCTION_IS_KEY_DOWN = 1,
    SYSTEM_FUNCTION_SET_MOUSE_CURSOR = 2,
    SYSTEM_FUNCTION_SHOW_CURSOR = 3,
    SYSTEM_FUNCTION_GET_CURSOR_POSITION = 4,
    SYSTEM_FUNCTION_SET_CURSOR_POSITION = 5,
    SYSTEM_FUNCTION_SIMULATE_MOUSE_BUTTONS = 6,
    SYSTEM_FUNCTION_SIMULATE_MOUSE_MOVEMENT = 7,
    SYSTEM_FUNCTION_SIMULATE_MOUSE_WHEEL = 8,
    SYSTEM_FUNCTION_SIMULATE_KEY_STATE = 9,
    SYSTEM_FUNCTION_OPEN_FILE_DIALOG_BOX = 10,
    SYSTEM_FUNCTION_OPEN_MULTI_FILE_DIALOG_BOX = 11,
    SYSTEM_FUNCTION_SAVE_FILE_DIALOG_BOX = 12,
    SYSTEM_FUNCTION_CHOOSE_COLOR = 13,
    SYSTEM_FUNCTION_CHOOSE_FONT = 14,
    SYSTEM_FUNCTION_GET_FONT_DATA_FROM_DESCRIPTION = 15,
    SYSTEM_FUNCTION_CREATE_FONT_FACE_FROM_DESCRIPTION = 16,
    SYSTEM_FUNCTION_DELETE_FONT_FACE = 17,
    SYSTEM_FUNCTION_SET_FONT_SIZE = 18,
    SYSTEM_FUNCTION_SET_CHAR_SIZE = 19,
    SYSTEM_FUNCTION_GET_FONT_SIZE_METRICS = 20,
    SYSTEM_FUNCTION_CONVERT_GLYPH_TO_BITMAP = 21,
    SYSTEM_FUNCTION_COUNT = 22,
};

} // namespace qor

// The services: X(result, name, parameters, arguments, table entry, logged signature). The service is
// qor_system_<name>; its messages name it <name> and carry the signature text as written here. An
// entry has exactly the service's type. isKeyDownAsync has no entry of its own: it calls isKeyDown's.
#define QOR_SYSTEM_SERVICES(X) \
    X(bool_t, handleEvents, (), (), qor::SYSTEM_FUNCTION_HANDLE_EVENTS, "bool_t qor_system_handleEvents()") \
    X(bool_t, isKeyDown, (qor::SystemKeyEnum key), (key), qor::SYSTEM_FUNCTION_IS_KEY_DOWN, \
      "bool_t qor_system_isKeyDown(qor::SystemKeyEnum)") \
    X(bool_t, isKeyDownAsync, (qor::SystemKeyEnum key), (key), qor::SYSTEM_FUNCTION_IS_KEY_DOWN, \
      "bool_t qor_system_isKeyDownAsync(qor::SystemKeyEnum)") \
    X(bool_t, setMouseCursor, (qor::SystemMouseCursorEnum cursor), (cursor), qor::SYSTEM_FUNCTION_SET_MOUSE_CURSOR, \
      "bool_t qor_system_setMouseCursor(qor::SystemMouseCursorEnum)") \
    X(bool_t, showCursor, (bool_t show), (show), qor::SYSTEM_FUNCTION_SHOW_CURSOR, "bool_t qor_system_showCursor(bool_t)") \
    X(bool_t, getCursorPosition, (qor::Vector2<int> & position), (position), qor::SYSTEM_FUNCTION_GET_CURSOR_POSITION, \
      "bool_t qor_system_getCursorPosition(qor::Vector2<int>&)") \
    X(bool_t, setCursorPosition, (const qor::Vector2<int>& position), (position), \
      qor::SYSTEM_FUNCTION_SET_CURSOR_POSITION, "bool_t qor_system_setCursorPosition(const qor::Vector2<int>&)") \
    X(bool_t, simulateMouseButtons, \
      (qor::InputPressStateEnum left, qor::InputPressStateEnum middle, qor::InputPressStateEnum right), \
      (left, middle, right), qor::SYSTEM_FUNCTION_SIMULATE_MOUSE_BUTTONS, \
      "bool_t qor_system_simulateMouseButtons(qor::InputPressStateEnum, qor::InputPressStateEnum, " \
      "qor::InputPressStateEnum)") \
    X(bool_t, simulateMouseMovement, (const qor::Vector2<int>& position, bool_t absolute), (position, absolute), \
      qor::SYSTEM_FUNCTION_SIMULATE_MOUSE_MOVEMENT, \
      "bool_t qor_system_simulateMouseMovement(const qor::Vector2<int>&, bool_t)") \
    X(bool_t, simulateMouseWheel, (int32_t steps), (steps), qor::SYSTEM_FUNCTION_SIMULATE_MOUSE_WHEEL, \
      "bool_t qor_system_simulateMouseWheel(int32_t)") \
    X(bool_t, simulateKeyState, \
      (const qor::String& key, bool_t press, qor::KeyboardSectionEnum section, bool_t special), \
      (key, press, section, special), qor::SYSTEM_FUNCTION_SIMULATE_KEY_STATE, \
      "bool_t qor_system_simulateKeyState(const qor::String&, bool_t, qor::KeyboardSectionEnum, bool_t)") \
    X(bool_t, openFileDialogBox, \
      (const qor::String& title, const qor::String& filter, uint32_t filterIndex, qor::String& path, \
       qor::String& directory, bool_t mustExist, bool_t readOnly), \
      (title, filter, filterIndex, path, directory, mustExist, readOnly), qor::SYSTEM_FUNCTION_OPEN_FILE_DIALOG_BOX, \
      "bool_t qor_system_openFileDialogBox(const qor::String&, const qor::String&, uint32_t, qor::String&, " \
      "qor::String&, bool_t, bool_t)") \
    X(bool_t, openMultiFileDialogBox, \
      (const qor::String& title, const qor::String& filter, uint32_t filterIndex, qor::List<qor::String>& paths, \
       qor::String& directory, bool_t mustExist, bool_t readOnly), \
      (title, filter, filterIndex, paths, directory, mustExist, readOnly), \
      qor::SYSTEM_FUNCTION_OPEN_MULTI_FILE_DIALOG_BOX, \
      "bool_t qor_system_openMultiFileDialogBox(const qor::String&, const qor::String&, uint32_t, " \
      "qor::List<qor::String>&, qor::String&, bool_t, bool_t)") \
    X(bool_t, saveFileDialogBox, \
      (const qor::String& title, const qor::String& filter, uint32_t filterIndex, qor::String& path, \
       qor::String& directory, bool_t overwritePrompt, bool_t createPrompt, bool_t addExtension), \
      (title, filter, filterIndex, path, directory, overwritePrompt, createPrompt, addExtension), \
      qor::SYSTEM_FUNCTION_SAVE_FILE_DIALOG_BOX, \
      "bool_t qor_system_saveFileDialogBox(const qor::String&, const qor::String&, uint32_t, qor::String&, " \
      "qor::String&, bool_t, bool_t, bool_t)") \
    X(bool_t, chooseColor, (const qor::ColorRGBA<float>& initial, qor::ColorRGBA<float>& chosen), (initial, chosen), \
      qor::SYSTEM_FUNCTION_CHOOSE_COLOR, \
      "bool_t qor_system_chooseColor(const qor::ColorRGBA<float>&, qor::ColorRGBA<float>&)") \
    X(bool_t, chooseFont, (const qor::FontDescription& initial, qor::FontDescription& chosen), (initial, chosen), \
      qor::SYSTEM_FUNCTION_CHOOSE_FONT, "bool_t qor_system_chooseFont(const qor::FontDescription&, qor::FontDescription&)") \
    X(bool_t, getFontDataFromDescription, (const qor::FontDescription& description, qor::Array<unsigned char>& data), \
      (description, data), qor::SYSTEM_FUNCTION_GET_FONT_DATA_FROM_DESCRIPTION, \
      "bool_t qor_system_getFontDataFromDescription(const qor::FontDescription&, qor::Array<unsigned char>&)") \
    X(void*, createFontFaceFromDescription, (const qor::FontDescription& description), (description), \
      qor::SYSTEM_FUNCTION_CREATE_FONT_FACE_FROM_DESCRIPTION, \
      "void* qor_system_createFontFaceFromDescription(const qor::FontDescription&)") \
    X(bool_t, deleteFontFace, (qor::FontFace face), (face), qor::SYSTEM_FUNCTION_DELETE_FONT_FACE, \
      "bool_t qor_system_deleteFontFace(qor::FontFace)") \
    X(bool_t, setFontSize, (qor::FontFace face, float size), (face, size), qor::SYSTEM_FUNCTION_SET_FONT_SIZE, \
      "bool_t qor_system_setFontSize(qor::FontFace, float)") \
    X(bool_t, setCharSize, (qor::FontFace face, float size), (face, size), qor::SYSTEM_FUNCTION_SET_CHAR_SIZE, \
      "bool_t qor_system_setCharSize(qor::FontFace, float)") \
    X(bool_t, getFontSizeMetrics, (qor::FontFace face, qor::FontSizeMetrics & metrics), (face, metrics), \
      qor::SYSTEM_FUNCTION_GET_FONT_SIZE_METRICS, \
      "bool_t qor_system_getFontSizeMetrics(qor::FontFace, qor::FontSizeMetrics&)") \
    X(qor::GlyphBitmapInfo*, convertGlyphToBitmap, (qor::FontFace face, uint32_t charCode, uint32_t margin), \
      (face, charCode, margin), qor::SYSTEM_FUNCTION_CONVERT_GLYPH_TO_BITMAP, \
      "qor::GlyphBitmapInfo* qor_system_convertGlyphToBitmap(qor::FontFace, uint32_t, uint32_t)")

// Without application data: WARNING and false (null for the pointer results). Without a system
// table: fatal. With an empty entry (system module not started): WARNING and false/null. Otherwise
// the entry's result, unchanged; nothing is logged on that path.
#define QOR_DECLARE_SYSTEM_SERVICE(result, name, parameters, arguments, entry, signature) \
    result qor_system_##name parameters;
QOR_SYSTEM_SERVICES(QOR_DECLARE_SYSTEM_SERVICE)
#undef QOR_DECLARE_SYSTEM_SERVICE

#endif
