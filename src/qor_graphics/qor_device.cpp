#include "qor_device.h"

namespace qor {

namespace {

// The default device's answer to an operation, by its row of the operation table.
template <typename Result, DeviceOperationEnum operation, typename Arguments>
Result defaultDeviceAnswer(const GraphicsDevice* device, Arguments&& arguments)
{
    constexpr DeviceDefaultAnswerEnum answer = DEVICE_OPERATIONS[operation].m_answer;
    if constexpr (answer == DEVICE_ANSWER_TEXT) {
        return std::get<1>(arguments);  // (fontFace, text, ...): nothing measured
    } else if constexpr (answer == DEVICE_ANSWER_CLEAR_MAP) {
        std::get<0>(arguments).clear();
    } else if constexpr (answer == DEVICE_ANSWER_COMPANION) {
        return device->m_GraphicsDeviceReserved;
    } else if constexpr (!std::is_void<Result>::value) {
        return Result();
    }
}

} // namespace

// The companion getter is one of the table's operations.
QOR_DEFINE_DEVICE_OBJECT_LIFETIME(GraphicsDevice, WObject, QOR_GRAPHICS_DEVICE_CLASS_GUID, WObject::initObjectInterface();)

void GraphicsDevice::init_This() {}
void GraphicsDevice::release_This() {}

#define QOR_DEFINE_DEFAULT_DEVICE_OPERATION(result, name, parameters, arguments, qualifiers) \
    result GraphicsDevice::name parameters qualifiers \
    { \
        return defaultDeviceAnswer<result, DEVICE_OPERATION_##name>(this, std::forward_as_tuple arguments); \
    }
QOR_IGRAPHICS_DEVICE_OPERATIONS(QOR_DEFINE_DEFAULT_DEVICE_OPERATION)
#undef QOR_DEFINE_DEFAULT_DEVICE_OPERATION

} // namespace qor
