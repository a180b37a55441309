// What the graphics interfaces name before any of them is declared: the 63 interfaces themselves,
// the records and enumerations of the graphics module (completed there), the companions through
// which the wrappers run an implementation's lifecycle levels, and the operation-list helpers
// shared by the graphics families.
#ifndef QOR_API_GRAPHICS_TYPES_H
#define QOR_API_GRAPHICS_TYPES_H

#include "qor_api_image.h"
#include "qor_api_picture.h"
#include "qor_api_projectElements.h"
#include "qor_api_projectTemplates.h"
#include "qor_api_system.h"
#include "qor_systemObjects.h"
#include "qor_threading.h"

#include <cstddef>
#include <cstdint>

namespace qor {

// The graphics interfaces, in creation-table order (qor_api_graphics.h).
class IMaterialGraphicsAttribute;
class IDrawingAttribute;
class IMeshGraphicsAttribute;
class IMaterialNode;
class IScalarMaterialNode;
class IVector2MaterialNode;
class IVector3MaterialNode;
class IVector4MaterialNode;
class IMatrix3x3MaterialNode;
class IMatrix4x4MaterialNode;
class IColorRGBMaterialNode;
class IColorRGBAMaterialNode;
class IPatternTexture2DMaterialNode;
class ILinearPatternTexture2DMaterialNode;
class IRadialPatternTexture2DMaterialNode;
class IShaderProgramTexture2DMaterialNode;
class IImageTexture2DMaterialNode;
class IOperatorMaterialNode;
class IFunctionMaterialNode;
class IMaterialStage;
class IDisplacementMaterialStage;
class IBaseColorMaterialStage;
class ILightingMaterialStage;
class IOpacityMaterialStage;
class IEmissiveMaterialStage;
class IMaterial;
class ITexture;
class ITexture1D;
class IImageTexture1D;
class ITexture2D;
class IImageTexture2D;
class ITexture3D;
class IImageTexture3D;
class IUniformBuffer;
class IUniformBufferDescriptor;
class IVertexAttributesLayout;
class IGraphicsContext;
class IGraphicsDevice;
class IDraw2DRenderingLayer;
class IDraw3DRenderingLayer;
class IDeviceTexture;
class IDeviceTexture1D;
class IDeviceImageTexture1D;
class IDeviceTexture2D;
class IDeviceImageTexture2D;
class IDeviceTexture3D;
class IDeviceImageTexture3D;
class IDeviceVertexBuffer;
class IDeviceIndexBuffer;
class IDeviceUniformBuffer;
class IDeviceMaterial;
class IDeviceCommandBuffer2D;
class IDeviceCommandBuffer3D;
class IDeviceDrawable;
class IDeviceWindowDrawable;
class IDeviceOffscreenDrawable;
class IGraphicsEngine;
class IGraphicsEngine2D;
class IGraphicsEngine3D;
class IDeviceFontFace;
class IDeviceLight;
class IDevicePathBuffer;
class IDeviceStorageBuffer;

// The draw-command records (qor_deviceDrawCommands.h) and the vertex attribute record
// (qor_vertexAttributeInfo.h).
class DeviceDraw2DCommand;
class DeviceDraw2DTextCommand;
class DeviceDraw3DCommand;
class VertexAttributeInfo;

// Records and value controls of the graphics module, passed by reference or pointer only.
template <typename T> class UniformControl;
template <typename T> class AttributeControl;
template <typename T> class Shape2D;
class GraphicsDeviceSettings;
class Draw2DEnvironment;
class Draw3DEnvironment;
class TextExtents;
class PointerFeedbackQuery;
class Draw2DTextFeedback;
class IResourcesHandler;

// Enumerations of the graphics module, completed there with the same underlying type.
enum ExtendEnum : int;
enum FilteringEnum : int;
enum SamplingEnum : int;
enum OperatorEnum : int;
enum CompositingOperatorEnum : int;

// The role of a vertex attribute; for every role but CUSTOM also its slot in a vertex layout.
#define QOR_VERTEX_ATTRIBUTE_FORMATS(X) \
    X(CUSTOM, -1) X(POSITION, 0) X(NORMAL, 1) X(TANGENT, 2) X(BITANGENT, 3) X(COLOR1, 4) X(COLOR2, 5) \
    X(FOGCOORD, 6) X(TEXCOORD1, 7) X(TEXCOORD2, 8) X(TEXCOORD3, 9) X(TEXCOORD4, 10) X(TEXCOORD5, 11) \
    X(TEXCOORD6, 12) X(TEXCOORD7, 13) X(TEXCOORD8, 14) X(BONE_WEIGHT, 15) X(BONE_INDEX, 16) X(BONE_TOTAL, 17)
enum VertexAttributeFormatEnum : int32_t {
#define QOR_VERTEX_ATTRIBUTE_FORMAT_ENUMERATOR(name, value) VERTEX_ATTRIBUTE_FORMAT_##name = value,
    QOR_VERTEX_ATTRIBUTE_FORMATS(QOR_VERTEX_ATTRIBUTE_FORMAT_ENUMERATOR)
#undef QOR_VERTEX_ATTRIBUTE_FORMAT_ENUMERATOR
};

// A vertex layout's attributes by key; a name, since an operation's result must not hold a comma.
template <typename K, typename V> class SortedMap;
typedef SortedMap<unsigned int, VertexAttributeInfo> VertexAttributeInfoMap;

// The callbacks that the context and the 2D engine take: a rendering barrier, run once after the
// next 2D layer is closed, and the feedback of a laid-out text.
typedef bool_t (*RenderingBarrierCallback)(RefCountedData* data);
typedef void (*Draw2DTextFeedbackCallback)(const IObject* object, const String& path,
                                           const Draw2DTextFeedback& feedback);

// ---- companions: the lifecycle levels of an implementation that its wrapper runs

// The shapes are the picture module's: device-side objects, drawables, command buffers, layers, the
// context and the device have the init and release levels; the serialized classes (attributes,
// material parts, system textures, uniform buffers and layouts) the copy, read and write levels too.
#define QOR_DECLARE_GRAPHICS_INIT_RELEASE_COMPANION(Name) QOR_DECLARE_PICTURE_INIT_RELEASE_COMPANION(Name)
#define QOR_DECLARE_GRAPHICS_SERIALIZABLE_COMPANION(Name) QOR_DECLARE_PICTURE_SERIALIZED_COMPANION(Name)

// The graphics engines: their wrappers run no level of them.
#define QOR_DECLARE_GRAPHICS_PLAIN_COMPANION(Name) \
    class Name##Reserved { \
    public: \
        virtual ~Name##Reserved() {} \
        virtual void release() = 0; \
    };

} // namespace qor

// A property read through get, changed through getMutable and replaced through set
// (QOR_ELEMENT_VALUE_OPERATIONS), a flag (QOR_ELEMENT_FLAG_OPERATIONS), and a plain value pair.
#define QOR_GRAPHICS_PAIR_OPERATIONS(X, Type, Name) \
    X(Type, get##Name, (), (), const) \
    X(void, set##Name, (Type value), (value), )

// The device (or device-side owner) of a resource, with the reference flag of the getter.
#define QOR_GRAPHICS_DEVICE_LINK_OPERATIONS(X) \
    X(qor::IGraphicsDevice*, getDevice, (bool_t addRef), (addRef), const) \
    X(void, setDevice, (qor::IGraphicsDevice* device), (device), )

// The system resource a device object was made from.
#define QOR_GRAPHICS_SYSTEM_RESOURCE_OPERATIONS(X, Type) \
    X(Type*, getSystemResource, (bool_t addRef), (addRef), const) \
    X(void, setSystemResource, (Type* resource), (resource), )

// The counted slot of an optional part: read, made on first use, cleared.
#define QOR_GRAPHICS_PART_OPERATIONS(X, Type, Name) \
    X(Type*, get##Name, (), (), const) \
    X(Type*, getMutable##Name, (bool_t addRef), (addRef), ) \
    X(void, clear##Name, (), (), )

#endif
