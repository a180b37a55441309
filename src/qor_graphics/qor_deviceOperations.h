// The one table of the graphics device's operations, in the interface's order. Each row gives:
//   - the default device's answer: STUB (false, null or nothing, by the result type), TEXT (the text
//     pointer it was given), CLEAR_MAP (the capability map emptied) or COMPANION;
//   - the state a working device demands: ANY, INITIALIZED, RECORDING (initialized, no frame open),
//     IN_FRAME (initialized, a frame open) or BEGIN_FRAME (initialized, no frame open; refused with
//     the frame's own message);
//   - the resource kind and verb that a device's refusals of a null or foreign resource name
//     ("Device material is NULL. Unable to delete");
//   - for the sixteen resource operations that the graphics context forwards: its argument checks,
//     in the order they run (argument position, NULL or ZERO_SIZE test, message), and the argument
//     that the new device resource gets as its system resource.
// The default device's stubs, the context's resource forwarders and a device's refusal texts are
// all generated from it.
#ifndef QOR_GRAPHICS_DEVICE_OPERATIONS_H
#define QOR_GRAPHICS_DEVICE_OPERATIONS_H

#include "qor_api_graphics.h"

#include <cstddef>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

namespace qor {

// The answer column of the table is pasted onto DEVICE_ANSWER_, so a new answer needs an
// enumerator here and a branch in defaultDeviceAnswer, which picks the branch at compile time.
// TEXT returns argument 1 and CLEAR_MAP clears argument 0, so a row may use them only if its
// operation has the text pointer or the map at that position.
enum DeviceDefaultAnswerEnum { DEVICE_ANSWER_STUB, DEVICE_ANSWER_TEXT, DEVICE_ANSWER_CLEAR_MAP, DEVICE_ANSWER_COMPANION };
// Pasted from the table's state column in the same way. The default device chooses its answer from
// m_answer alone, so it gives the same answer whatever state a row demands.
enum DeviceStateEnum {
    DEVICE_STATE_ANY,
    DEVICE_STATE_INITIALIZED,
    DEVICE_STATE_RECORDING,
    DEVICE_STATE_IN_FRAME,
    DEVICE_STATE_BEGIN_FRAME,
};
// A test is tied to a type of argument: NULL can refuse only pointers and ZERO_SIZE only integers.
// NO_TEST marks an unused check slot.
enum DeviceArgumentTestEnum { DEVICE_ARGUMENT_NO_TEST, DEVICE_ARGUMENT_NULL, DEVICE_ARGUMENT_ZERO_SIZE };

// One argument check of a row. m_position counts from 0 in the operation's parameter list; a
// position that the operation does not have matches no argument, so such a check refuses nothing
// and gives no error.
struct DeviceArgumentCheck {
    int m_position;
    DeviceArgumentTestEnum m_test;
    const char* m_message;
};

// One row of the table as constant data. m_kind and m_verb are both null in rows that name no
// resource. The order of m_contextChecks matters, since the first failing check supplies the
// message.
struct DeviceOperationInfo {
    const char* m_name;
    DeviceDefaultAnswerEnum m_answer;
    DeviceStateEnum m_state;
    const char* m_kind;
    const char* m_verb;
    DeviceArgumentCheck m_contextChecks[2];
    // The zero-based position of the system resource in the operation's arguments. It is 0 for
    // creating a texture or a material from a system resource and for creating a uniform buffer
    // from a uniform buffer.
    int m_systemResourceArgument;  // -1: none
};

// These expand to braced initializers for DeviceArgumentCheck. Their commas do no harm in a table
// row, because the preprocessor separates a macro's arguments before it expands them. A row macro
// that passed a check on to another function-like macro would have it split into three arguments.
#define QOR_NO_CHECK {-1, DEVICE_ARGUMENT_NO_TEST, nullptr}
#define QOR_NULL_CHECK(position, message) {position, DEVICE_ARGUMENT_NULL, message}
#define QOR_ZERO_SIZE_CHECK(position, message) {position, DEVICE_ARGUMENT_ZERO_SIZE, message}

// (operation, default answer, state, kind, verb, first context check, second context check, system
// resource argument)
#define QOR_GRAPHICS_DEVICE_OPERATION_TABLE(X) \
    X(initialize, STUB, ANY, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(getCapabilities, CLEAR_MAP, ANY, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(createWindowDrawable, STUB, ANY, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(createOffscreenDrawable, STUB, ANY, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(setDrawableForRendering, STUB, ANY, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(prepareForRendering, STUB, ANY, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(captureFramebufferToImage, STUB, ANY, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(updateDeviceFontFaceUsedGlyphs, STUB, INITIALIZED, "Device font face", "update", QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(createDeviceFontFaceFromFontDescription, STUB, INITIALIZED, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(deleteDeviceFontFace, STUB, INITIALIZED, "Device font face", "delete", QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(updateDeviceTexture2DSubImageFromSystemData, STUB, INITIALIZED, "Device texture", "update", \
      QOR_NULL_CHECK(0, "graphics texture is NULL. Unable to update texture data"), QOR_NO_CHECK, -1) \
    X(createDeviceImageTexture2DFromImage, STUB, INITIALIZED, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(updateImageTexture2DFromSystemResource, STUB, INITIALIZED, "Device texture", "update", \
      QOR_NULL_CHECK(1, "System resource is NULL. Unable to create device texture"), \
      QOR_NULL_CHECK(0, "Graphics texture is NULL. Unable to update"), -1) \
    X(createDeviceImageTexture2DFromSystemResource, STUB, INITIALIZED, nullptr, nullptr, \
      QOR_NULL_CHECK(0, "System resource is NULL. Unable to create device texture"), QOR_NO_CHECK, 0) \
    X(deleteDeviceImageTexture2D, STUB, INITIALIZED, "Device texture", "delete", QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(updateDeviceMaterialFromSystemResource, STUB, INITIALIZED, "Device material", "update", \
      QOR_NULL_CHECK(1, "System resource is NULL. Unable to create device material"), \
      QOR_NULL_CHECK(0, "Graphics material is NULL. Unable to update"), -1) \
    X(createDeviceMaterialFromSystemResource, STUB, INITIALIZED, nullptr, nullptr, \
      QOR_NULL_CHECK(0, "System resource is NULL. Unable to create device material"), QOR_NO_CHECK, 0) \
    X(deleteDeviceMaterial, STUB, INITIALIZED, "Device material", "delete", QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(updateDevicePathBufferFromShape2D, STUB, INITIALIZED, "Device path buffer", "update", \
      QOR_NULL_CHECK(0, "graphics path buffer is NULL. Unable to update path buffer data"), QOR_NO_CHECK, -1) \
    X(createDevicePathBufferFromShape2D, STUB, INITIALIZED, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(deleteDevicePathBuffer, STUB, INITIALIZED, "Device path buffer", "delete", QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(updateDeviceVertexBufferSubDataFromSystemData, STUB, INITIALIZED, "Device vertex buffer", "update", \
      QOR_NULL_CHECK(0, "graphics vertex buffer is NULL. Unable to update vertex buffer data"), QOR_NO_CHECK, -1) \
    X(createDeviceVertexBufferFromSystemData, STUB, INITIALIZED, nullptr, nullptr, \
      QOR_ZERO_SIZE_CHECK(1, "Vertex buffer size is 0. Unable to create vertex buffer"), QOR_NO_CHECK, -1) \
    X(deleteDeviceVertexBuffer, STUB, INITIALIZED, "Device vertex buffer", "delete", QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(updateDeviceIndexBufferSubDataFromSystemData, STUB, INITIALIZED, "Device index buffer", "update", \
      QOR_NULL_CHECK(0, "graphics index buffer is NULL. Unable to update index buffer data"), QOR_NO_CHECK, -1) \
    X(createDeviceIndexBufferFromSystemData, STUB, INITIALIZED, nullptr, nullptr, \
      QOR_ZERO_SIZE_CHECK(1, "Index buffer size is 0. Unable to create index buffer"), QOR_NO_CHECK, -1) \
    X(deleteDeviceIndexBuffer, STUB, INITIALIZED, "Device index buffer", "delete", QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(updateDeviceUniformBufferFromUniformBuffer, STUB, INITIALIZED, "Device uniform buffer", "update", \
      QOR_NULL_CHECK(1, "Uniform buffer is NULL. Unable to update graphics uniform buffer data"), \
      QOR_NULL_CHECK(0, "graphics uniform buffer is NULL. Unable to update uniform buffer data"), -1) \
    X(createDeviceUniformBufferFromUniformBuffer, STUB, INITIALIZED, nullptr, nullptr, \
      QOR_NULL_CHECK(0, "Uniform buffer is NULL. Unable to create uniform buffer data"), QOR_NO_CHECK, 0) \
    X(deleteDeviceUniformBuffer, STUB, INITIALIZED, "Device uniform buffer", "delete", QOR_NO_CHECK, QOR_NO_CHECK, \
      -1) \
    X(updateDeviceStorageBufferSubDataFromSystemData, STUB, INITIALIZED, "Device storage buffer", "update", \
      QOR_NULL_CHECK(0, "graphics storage buffer is NULL. Unable to update storage buffer data"), QOR_NO_CHECK, -1) \
    X(createDeviceStorageBufferFromSystemData, STUB, INITIALIZED, nullptr, nullptr, \
      QOR_ZERO_SIZE_CHECK(0, "Storage buffer size is 0. Unable to create storage buffer"), QOR_NO_CHECK, -1) \
    X(deleteDeviceStorageBuffer, STUB, INITIALIZED, "Device storage buffer", "delete", QOR_NO_CHECK, QOR_NO_CHECK, \
      -1) \
    X(beginCommandBuffer2D, STUB, RECORDING, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(endCommandBuffer2D, STUB, RECORDING, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(cmdDraw2DSetClipRect, STUB, RECORDING, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(cmdDraw2DRestoreClipRect, STUB, RECORDING, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(cmdDraw2DRect, STUB, RECORDING, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(cmdDraw2DFramedRect, STUB, RECORDING, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(cmdDraw2DPathBuffer, STUB, RECORDING, "Device path buffer", "draw", QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(cmdDraw2DText, STUB, RECORDING, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(cmdDraw2DTextPrepareResources, STUB, RECORDING, "Device font face", "draw", QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(cmdDraw2DTextBitmapRendering, STUB, RECORDING, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(cmdDraw2DTextPathRendering, STUB, RECORDING, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(cmdDraw2DTextInsertCursor, STUB, RECORDING, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(cmdDraw2DTextInsertSelectionRect, STUB, RECORDING, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(calculateTextExtentsBitmapRendering, TEXT, ANY, "Device font face", "measure", QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(calculateTextExtentsPathRendering, TEXT, ANY, "Device font face", "measure", QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(pointInTextToRender, STUB, ANY, "Device font face", "measure", QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(beginCommandBuffer3D, STUB, RECORDING, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(endCommandBuffer3D, STUB, RECORDING, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(cmdDraw3DVertexBuffer, STUB, RECORDING, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(beginFrameRendering, STUB, BEGIN_FRAME, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(endFrameRendering, STUB, IN_FRAME, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(setViewport, STUB, ANY, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(setScissor, STUB, ANY, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(clearColor, STUB, IN_FRAME, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(clearDepth, STUB, IN_FRAME, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(execCommandBuffer2D, STUB, IN_FRAME, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(execCommandBuffer3D, STUB, IN_FRAME, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1) \
    X(getGraphicsDeviceReserved, COMPANION, ANY, nullptr, nullptr, QOR_NO_CHECK, QOR_NO_CHECK, -1)

// The enumerators count up from 0 in row order, so each one is also the index of its row in
// DEVICE_OPERATIONS: initialize is 0, getCapabilities is 1. DEVICE_OPERATION_COUNT comes after the
// last row and so equals the number of rows.
enum DeviceOperationEnum {
#define QOR_DEVICE_OPERATION_ENUMERATOR(name, ...) DEVICE_OPERATION_##name,
    QOR_GRAPHICS_DEVICE_OPERATION_TABLE(QOR_DEVICE_OPERATION_ENUMERATOR)
#undef QOR_DEVICE_OPERATION_ENUMERATOR
    DEVICE_OPERATION_COUNT
};

// The rows must stay constexpr: defaultDeviceAnswer uses m_answer in if constexpr, and the order
// check below reads the names at compile time. Both this array and the enumeration expand the same
// table, which keeps index and row together.
constexpr DeviceOperationInfo DEVICE_OPERATIONS[] = {
#define QOR_DEVICE_OPERATION_ROW(name, answer, state, kind, verb, check1, check2, systemResource) \
    {#name, DEVICE_ANSWER_##answer, DEVICE_STATE_##state, kind, verb, {check1, check2}, systemResource},
    QOR_GRAPHICS_DEVICE_OPERATION_TABLE(QOR_DEVICE_OPERATION_ROW)
#undef QOR_DEVICE_OPERATION_ROW
};

// The table's rows follow the interface's operation list one for one.
constexpr const char* DEVICE_INTERFACE_OPERATION_NAMES[] = {
#define QOR_DEVICE_INTERFACE_OPERATION_NAME(result, name, ...) #name,
    QOR_IGRAPHICS_DEVICE_OPERATIONS(QOR_DEVICE_INTERFACE_OPERATION_NAME)
#undef QOR_DEVICE_INTERFACE_OPERATION_NAME
};
// Compares the characters, not the pointers, since equal string literals need not share an
// address. It is written out because std::strcmp cannot be used portably in a constant expression.
constexpr bool sameOperationName(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b) ++a, ++b;
    // The loop stops at the first difference or at the end of a, so this last comparison decides.
    // For clearColor and clearDepth it compares C with D and gives false; for a name that is only
    // the beginning of the other it compares the terminator with a letter, also false.
    return *a == *b;
}
// Compares the table with the interface by number and then name by name, so a missing, extra,
// renamed or swapped row makes it false. It looks at names only: a wrong argument position, state
// or message in a row is not noticed.
constexpr bool deviceOperationTableFollowsInterface()
{
    // The counts are compared first so that the loop below can index both arrays with the same row
    // and stay inside them.
    if (sizeof(DEVICE_INTERFACE_OPERATION_NAMES) / sizeof(const char*) != DEVICE_OPERATION_COUNT) return false;
    for (int row = 0; row < DEVICE_OPERATION_COUNT; ++row)
        if (!sameOperationName(DEVICE_OPERATIONS[row].m_name, DEVICE_INTERFACE_OPERATION_NAMES[row])) return false;
    return true;
}
// Adding, removing or moving an interface operation stops the build here until the table has the
// same change at the same place.
static_assert(deviceOperationTableFollowsInterface(), "one device operation row per interface operation, in order");

// Whether an argument fails a context check: a null pointer, or a zero size.
template <typename T>
bool deviceArgumentRefused(const T& argument, DeviceArgumentTestEnum test)
{
    // The branch is chosen by the argument's type at compile time, because comparing a class value
    // with nullptr or 0 need not compile. A test that does not suit the type refuses nothing: a
    // zero-size test on a pointer gives false, as does either test on a float, an enumeration or a
    // class value.
    if constexpr (std::is_pointer<T>::value)
        return test == DEVICE_ARGUMENT_NULL && argument == nullptr;
    else if constexpr (std::is_integral<T>::value)
        return test == DEVICE_ARGUMENT_ZERO_SIZE && argument == 0;
    else
        return false;
}

// The message of the first context check of the operation that its arguments fail, or null.
template <typename Tuple, size_t... positions>
const char* failedDeviceArgumentCheck(const DeviceOperationInfo& operation, const Tuple& arguments,
                                      std::index_sequence<positions...>)
{
    // The slots run in row order and the first failure wins. For
    // updateDeviceMaterialFromSystemResource the first slot tests argument 1 and the second
    // argument 0, so when both are null the message is the one about the system resource.
    for (const DeviceArgumentCheck& check : operation.m_contextChecks) {
        // An empty slot is skipped rather than ending the loop, so a check in the second slot runs
        // even if the first is empty.
        if (check.m_test == DEVICE_ARGUMENT_NO_TEST) continue;
        // std::get needs an index known at compile time, while m_position is read at run time. The
        // fold therefore visits every position and tests only the one that matches: with three
        // arguments and m_position 1, positions 0 and 2 stop at the comparison and position 1 sets
        // refused.
        bool refused = false;
        ((void)(int(positions) == check.m_position &&
                (refused = deviceArgumentRefused(std::get<positions>(arguments), check.m_test))),
         ...);
        // The message is a string literal from the table, so the caller must not free it and may
        // keep the pointer.
        if (refused) return check.m_message;
    }
    // Null means that no check failed, which is also the result for a row whose two slots are
    // empty.
    return nullptr;
}
// The form to call: it looks up the row and numbers the tuple's elements, 0, 1, 2 for three
// arguments. The tuple must hold the arguments in the operation's own parameter order, because the
// checks find them by position. The operation must be below DEVICE_OPERATION_COUNT, as the index
// is not checked.
template <typename Tuple>
const char* failedDeviceArgumentCheck(DeviceOperationEnum operation, const Tuple& arguments)
{
    return failedDeviceArgumentCheck(DEVICE_OPERATIONS[operation], arguments,
                                     std::make_index_sequence<std::tuple_size<Tuple>::value>());
}

} // namespace qor

#endif
