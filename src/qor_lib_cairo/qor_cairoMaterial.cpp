/*
 * Turns the base colour input of a drawing attribute's material into the source of a cairo
 * context, anew at each call. baseColorNode walks from the attribute over its device material to
 * the node of the enabled stage; setCairoMaterial then sets a plain colour, builds a gradient, or
 * lets createImagePattern wrap the surface of a texture. Gradients and images both pass
 * placementMatrix before their matrix reaches a pattern. The device's create and update operations
 * work ahead of painting: they look up an image node's fixed texture among the device objects and
 * leave it in m_imageTexture, where createImagePattern finds it. A result of 0 or null means that
 * there is nothing to paint with.
 */
#include "qor_cairoMaterial.h"

#include "qor_cairoDevice.h"
#include "qor_cairoTexture.h"
#include "qor_interfaceCast.h"
#include "qor_log.h"
#include "qor_materialEnumerations.h"
#include "qor_shape2D.h"
#include "qor_valueControls.h"

#include <cmath>

// Last: see qor_cairoFunctions.h.
#include "qor_cairoFunctions.h"

namespace qor {

CairoMaterial::CairoMaterial() : m_imageTexture(nullptr)
{
    initObjectInterface();
    CairoMaterial::init_This();
}

CairoMaterial::~CairoMaterial() { CairoMaterial::release_This(); }

QOR_DEFINE_CAIRO_OBJECT_IDENTITY(CairoMaterial, WDeviceMaterial, QOR_CAIRO_MATERIAL_CLASS_GUID)

void CairoMaterial::init_This() { m_imageTexture = nullptr; }

// Runs from the destructor. The device may turn the request down, for example before it is
// initialized, so the texture is dropped here as well; after a successful delete the second clear
// finds the member already null.
void CairoMaterial::release_This()
{
    IGraphicsDevice* device = getDevice(0);
    if (device != nullptr) device->deleteDeviceMaterial(this);
    clearDeviceResources();
}

// Shared by update, which clears before it binds again, by delete and by release_This.
void CairoMaterial::clearDeviceResources() { countedSet(m_imageTexture, static_cast<IDeviceImageTexture2D*>(nullptr)); }

// Elements 6 and 7 are the translation and 2, 5 and 8 are left out, so just the affine part
// reaches cairo. With 2, 0, 0, 2 for the linear part and 10, 5 for the translation, the point (1,
// 1) goes to (12, 7).
void getCairoMatrix(const Matrix3x3<float>& matrix, cairo_matrix_t& out)
{
    qor_lib_cairo_matrix_init(&out, matrix.v[0], matrix.v[1], matrix.v[3], matrix.v[4], matrix.v[6], matrix.v[7]);
}

namespace {

// Text handed to ownCairoResource by update and delete; it names their parameter, so the two must
// be renamed together.
const char* const MATERIAL_CLASS_ASSERTION = "p_deviceMaterial->findClassGUID(QOR_CAIRO_MATERIAL_CLASS_GUID)";

// cairo_extend_t of an ExtendEnum for image patterns and for gradients; -1: cairo's default.
int imageExtend(ExtendEnum extend)
{
    // Indexed by the enum's value, so the order of the entries must follow ExtendEnum.
    static const int modes[] = {CAIRO_EXTEND_NONE, CAIRO_EXTEND_REPEAT, CAIRO_EXTEND_REFLECT};
    // The range is tested before the table is read. For -1 the caller sets no mode, and cairo's
    // default for surfaces equals entry 0: transparent outside the image.
    return extend >= 0 && extend <= 2 ? modes[extend] : -1;
}

int gradientExtend(ExtendEnum extend)
{
    // A gradient without extension continues its end colours.
    static const int modes[] = {CAIRO_EXTEND_PAD, CAIRO_EXTEND_REPEAT, CAIRO_EXTEND_REFLECT};
    // Here too the default left in place by -1 equals entry 0, as cairo pads gradients unless told
    // otherwise.
    return extend >= 0 && extend <= 2 ? modes[extend] : -1;
}

// cairo_filter_t of a FilteringEnum; -1: cairo's default.
int imageFilter(FilteringEnum filtering)
{
    // Indexed by the enum's value 0 to 5; a reordered table would silently swap filters.
    static const int filters[] = {CAIRO_FILTER_NEAREST, CAIRO_FILTER_BILINEAR, CAIRO_FILTER_GAUSSIAN,
                                  CAIRO_FILTER_FAST,    CAIRO_FILTER_GOOD,     CAIRO_FILTER_BEST};
    return filtering >= 0 && filtering <= 5 ? filters[filtering] : -1;
}

// The placement: M, then the element's matrix unless the node is in absolute coordinates, inverted
// (pattern space from user space). False for a matrix cairo cannot invert or that is not finite:
// set as the pattern matrix it would put the context into its sticky error state.
bool placementMatrix(cairo_matrix_t& matrix, const cairo_matrix_t* elementMatrix, bool absolute)
{
    // cairo applies the left operand first, so a point passes through M and then through the
    // element's matrix. With M moving by 10 and the element scaling by 2, pattern x 0 lands on
    // user x 20; after the inversion below, 20 leads back to 0. For absolute coordinates
    // elementMatrix is not read.
    if (!absolute) qor_lib_cairo_matrix_multiply(&matrix, &matrix, elementMatrix);
    // Tested after the multiplication, which can itself overflow. All six values count: the
    // translation plays no part in the determinant, so the inversion alone need not notice an
    // infinite x0 or y0.
    const double values[] = {matrix.xx, matrix.yx, matrix.xy, matrix.yy, matrix.x0, matrix.y0};
    for (double value : values)
        if (!std::isfinite(value)) return false;
    // Inverts in place. A matrix that flattens the plane, such as a scale of 0, has no inverse and
    // gives false.
    return qor_lib_cairo_matrix_invert(&matrix) == CAIRO_STATUS_SUCCESS;
}

void addColorStops(cairo_pattern_t* pattern, const Array<ColorRGBAStop<float> >& stops)
{
    // A gradient needs two stops. With none or one, a ramp from opaque white to opaque black
    // stands in, and the colour of a single stop is not used.
    if (stops.getSize() < 2) {
        qor_lib_cairo_pattern_add_color_stop_rgba(pattern, 0.0, 1.0, 1.0, 1.0, 1.0);
        qor_lib_cairo_pattern_add_color_stop_rgba(pattern, 1.0, 0.0, 0.0, 0.0, 1.0);
        return;
    }
    // Stops are added in list order, which matters for equal offsets: cairo keeps them in the
    // order added, so two stops at 0.5 make a hard edge from the first colour to the second.
    for (unsigned long index = 0; index < stops.getSize(); ++index) {
        const ColorRGBAStop<float>& stop = stops[index];
        qor_lib_cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.color.r, stop.color.g, stop.color.b,
                                                  stop.color.a);
    }
}

// The static colour, or the uniform's when the control is bound to a colour uniform.
ColorRGBA<float> nodeColor(IColorRGBAMaterialNode* node, IUniformBuffer* uniforms)
{
    const UniformControl<ColorRGBA<float> >& control = node->getValue();
    // Each lookup that fails from here on falls back to the static colour, so a node with a broken
    // binding still paints.
    if (control.uniformID == VALUE_CONTROL_UNBOUND || uniforms == nullptr) return control.staticValue;
    IVariableValueAbstract* value = uniforms->getUniformValue(control.uniformID);
    // The uniform's own type is asked before the cast, because a slot can hold a value of another
    // type.
    if (value == nullptr || value->getClassVariableTypeEnum() != VARIABLE_TYPE_COLOR_RGBA_FLOAT)
        return control.staticValue;
    IVariableValue<ColorRGBA<float> >* color = interfaceCast<IVariableValue<ColorRGBA<float> >*>(value);
    return color != nullptr ? color->getValue() : control.staticValue;
}

// Entry slot of an attribute's slot array, or null when the array has no such entry.
template <typename T>
const T* slotEntry(const Array<T>& slots, uint32_t slot)
{
    // Covers an array without storage and a slot past the end: with 3 entries, slot 3 gives null.
    // Callers test for VALUE_CONTROL_UNBOUND first, since an unbound slot has a different meaning
    // for each of them.
    if (slots.getData() == nullptr || slot >= slots.getSize()) return nullptr;
    return &slots[slot];
}

// The node feeding the enabled base colour stage of the attribute's material, with its device
// material and the system uniforms its controls may name; false when there is no such node.
bool baseColorNode(IDrawingAttribute* attribute, IMaterialNode*& node, IDeviceMaterial*& deviceMaterial,
                   IUniformBuffer*& uniforms)
{
    // The outputs are filled as the walk proceeds, so they mean something to the caller only when
    // the result is true.
    if (attribute == nullptr) return false;
    deviceMaterial = attribute->getDeviceMaterial(0);
    if (deviceMaterial == nullptr) return false;
    // The stage and its node are read from the system material at every call and not from a copy
    // in the device material. Only the fixed texture depends on an earlier update.
    IMaterial* material = deviceMaterial->getSystemResource(0);
    if (material == nullptr) return false;
    IBaseColorMaterialStage* stage = material->getBaseColorStage();
    if (stage == nullptr || !stage->isEnabled()) return false;
    node = interfaceCast<IMaterialNode*>(stage->getInput().getObject());
    if (node == nullptr) return false;
    IDeviceUniformBuffer* deviceUniforms = attribute->getDeviceMaterialUniforms(0);
    // Uniforms are optional: null makes nodeColor use the static value.
    uniforms = deviceUniforms != nullptr ? deviceUniforms->getSystemResource(0) : nullptr;
    return true;
}

// The colour of a colour node, or false for any other node.
bool solidColor(IMaterialNode* node, IUniformBuffer* uniforms, ColorRGBA<float>& color)
{
    // Compares the exact class, and color is written only on the way to true.
    if (node->getClassGUID() != QOR_COLOR_RGBA_MATERIAL_NODE_CLASS_GUID) return false;
    IColorRGBAMaterialNode* colorNode = interfaceCast<IColorRGBAMaterialNode*>(node);
    if (colorNode == nullptr) return false;
    color = nodeColor(colorNode, uniforms);
    return true;
}

} // namespace

// ---- the paint of one fill or stroke

bool_t getCairoSolidColor(IDrawingAttribute* attribute, ColorRGBA<float>& color)
{
    IMaterialNode* node = nullptr;
    IDeviceMaterial* deviceMaterial = nullptr;
    IUniformBuffer* uniforms = nullptr;
    // The order of the operands matters: solidColor uses node without a null test and relies on
    // baseColorNode having returned true.
    return baseColorNode(attribute, node, deviceMaterial, uniforms) && solidColor(node, uniforms, color);
}

// Returns 1 once the source of cr is set. On 0 the context still has its earlier source, so a
// caller that painted regardless would paint with whatever was set before.
bool_t CairoGraphicsDevice::setCairoMaterial(cairo_t* cr, const cairo_matrix_t* elementMatrix,
                                             IDrawingAttribute* attribute)
{
    IMaterialNode* node = nullptr;
    IDeviceMaterial* deviceMaterial = nullptr;
    IUniformBuffer* uniforms = nullptr;
    if (!baseColorNode(attribute, node, deviceMaterial, uniforms)) return 0;
    const guid_t& classGUID = node->getClassGUID();
    ColorRGBA<float> color;
    if (classGUID == QOR_COLOR_RGBA_MATERIAL_NODE_CLASS_GUID) {
        if (!solidColor(node, uniforms, color)) return 0;
        qor_lib_cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
        return 1;
    }
    cairo_pattern_t* pattern = nullptr;
    cairo_matrix_t matrix;
    // The general pattern class is matched first, then the exact class picks linear or radial.
    // Stops, transform and extend are common to both and are handled once after the branch.
    if (node->findClassGUID(QOR_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID)) {
        IPatternTexture2DMaterialNode* patternNode = interfaceCast<IPatternTexture2DMaterialNode*>(node);
        ILinearPatternTexture2DMaterialNode* linear = interfaceCast<ILinearPatternTexture2DMaterialNode*>(node);
        IRadialPatternTexture2DMaterialNode* radial = interfaceCast<IRadialPatternTexture2DMaterialNode*>(node);
        if (classGUID == QOR_LINEAR_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID && linear != nullptr) {
            const Vector2<float>& start = linear->getStartPoint();
            const Vector2<float>& end = linear->getEndPoint();
            // The geometry is given in the node's own coordinates; the pattern matrix set below
            // brings it to its place on the element.
            pattern = qor_lib_cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
        } else if (classGUID == QOR_RADIAL_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID && radial != nullptr) {
            const Circle<float>& start = radial->getStartCircle();
            const Circle<float>& end = radial->getEndCircle();
            pattern = qor_lib_cairo_pattern_create_radial(start.m_origin.x, start.m_origin.y, start.m_radius,
                                                          end.m_origin.x, end.m_origin.y, end.m_radius);
        } else {
            QOR_LOG_WARNING("Unknown 2D pattern, cannot process cairo fragment material node:" QOR_ADDRESS_FORMAT,
                            qor_logAddress(node));
            // No pattern has been created on this path, so there is nothing to destroy.
            return 0;
        }
        addColorStops(pattern, patternNode->getColorStops());
        getCairoMatrix(patternNode->getTransform().staticValue, matrix);
        if (!placementMatrix(matrix, elementMatrix, patternNode->hasAbsoluteCoords())) {
            QOR_LOG_WARNING("Pattern matrix of material node:" QOR_ADDRESS_FORMAT
                            " cannot be inverted, nothing is painted",
                            qor_logAddress(node));
            // From its creation on the pattern belongs to this function, so each exit after that
            // point has to destroy it.
            qor_lib_cairo_pattern_destroy(pattern);
            return 0;
        }
        qor_lib_cairo_pattern_set_matrix(pattern, &matrix);
        const int extend = gradientExtend(patternNode->getExtend());
        if (extend >= 0) qor_lib_cairo_pattern_set_extend(pattern, cairo_extend_t(extend));
    } else if (classGUID == QOR_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID &&
               interfaceCast<IImageTexture2DMaterialNode*>(node) != nullptr) {
        pattern = createImagePattern(interfaceCast<IImageTexture2DMaterialNode*>(node), deviceMaterial, attribute,
                                     elementMatrix);
        // createImagePattern has already logged the reason.
        if (pattern == nullptr) return 0;
    } else {
        QOR_LOG_WARNING("Fragment material node:" QOR_ADDRESS_FORMAT " with class name:%s is not supported",
                        qor_logAddress(node), node->getClassName().m_data);
        return 0;
    }
    // A pattern in cairo's error state would put the context into it for good.
    if (qor_lib_cairo_pattern_status(pattern) != CAIRO_STATUS_SUCCESS) {
        QOR_LOG_WARNING("Pattern of material node:" QOR_ADDRESS_FORMAT " is in error:%s, nothing is painted",
                        qor_logAddress(node), qor_lib_cairo_status_to_string(qor_lib_cairo_pattern_status(pattern)));
        qor_lib_cairo_pattern_destroy(pattern);
        return 0;
    }
    qor_lib_cairo_set_source(cr, pattern);
    // The context holds its own reference to the source, so this gives up only the one from
    // creation.
    qor_lib_cairo_pattern_destroy(pattern);
    return 1;
}

// Gives the caller a pattern it must destroy, or null after a warning has been logged.
cairo_pattern_t* CairoGraphicsDevice::createImagePattern(IImageTexture2DMaterialNode* node,
                                                         IDeviceMaterial* deviceMaterial, IDrawingAttribute* attribute,
                                                         const cairo_matrix_t* elementMatrix)
{
    IDeviceTexture* texture = nullptr;
    const AttributeControl<ObjectGUIDReference>& textureControl = node->getTexture();
    // An unbound slot means the fixed texture that the last update resolved. Otherwise the texture
    // comes from the attribute's slots at each paint, so attributes sharing a material can show
    // different images.
    if (textureControl.attributeSlot == VALUE_CONTROL_UNBOUND) {
        if (CairoMaterial* cairoMaterial = interfaceCast<CairoMaterial*>(deviceMaterial))
            texture = cairoMaterial->m_imageTexture;
    } else {
        IDeviceTexture* const* entry = slotEntry(attribute->getDeviceTextureSlots(), textureControl.attributeSlot);
        texture = entry != nullptr ? *entry : nullptr;
    }
    // The cast also turns a texture of another class into null, which the same warning covers.
    CairoImageTexture2D* chosen = interfaceCast<CairoImageTexture2D*>(texture);
    if (chosen == nullptr) {
        QOR_LOG_WARNING("Image texture 2D is NULL, cannot process cairo fragment material node:" QOR_ADDRESS_FORMAT,
                        qor_logAddress(node));
        return nullptr;
    }
    IArrayOfObjects* atlas = chosen->getTextureAtlas();
    // With an atlas, the sub-image ID picks one of its textures, and that texture then supplies
    // both the surface and the size used for the source rectangle.
    if (atlas != nullptr && atlas->getData() != nullptr) {
        const AttributeControl<unsigned int>& subImage = node->getSubImageID();
        bool found = false;
        unsigned int id = 0;
        if (subImage.attributeSlot == VALUE_CONTROL_UNBOUND) {
            id = subImage.staticValue;
            found = true;
        } else {
            const unsigned int* entry = slotEntry(attribute->getSubImageIDSlots(), subImage.attributeSlot);
            // An entry may itself be marked unbound, which counts as having no ID.
            if (entry != nullptr && *entry != VALUE_CONTROL_UNBOUND) {
                id = *entry;
                found = true;
            }
        }
        // Without an ID, or with one past the end, chosen stays the texture that holds the atlas.
        // With 4 sub-images, ID 3 picks the last and ID 4 leaves the whole texture.
        if (found && id < atlas->getSize()) {
            chosen = interfaceCast<CairoImageTexture2D*>(atlas->get(id));
            if (chosen == nullptr) {
                QOR_LOG_WARNING("Image texture 2D is NULL, cannot process cairo fragment material node:"
                                QOR_ADDRESS_FORMAT,
                                qor_logAddress(node));
                return nullptr;
            }
        }
    }
    if (chosen->m_surface == nullptr) {
        QOR_LOG_WARNING("Image texture 2D:" QOR_ADDRESS_FORMAT
                        " has no surface, cannot process cairo fragment material node:" QOR_ADDRESS_FORMAT,
                        qor_logAddress(chosen), qor_logAddress(node));
        return nullptr;
    }
    cairo_matrix_t matrix;
    getCairoMatrix(node->getTransform().staticValue, matrix);
    if (node->hasUseSrcRect()) {
        const AttributeControl<Rect<float> >& control = node->getSrcRect();
        const Rect<float>* rect = &control.staticValue;
        if (control.attributeSlot != VALUE_CONTROL_UNBOUND) {
            const Rect<float>* entry = slotEntry(attribute->getSrcRectSlots(), control.attributeSlot);
            // A missing slot entry keeps the static rectangle.
            if (entry != nullptr) rect = entry;
        }
        // x and y are fractions of the chosen texture's size. At x 0.25 and width 200 the shift is
        // -50, so texel column 50 lands where column 0 would have been. cairo applies this
        // translation before the rest of the matrix, and it has to come before placementMatrix,
        // which inverts the result.
        qor_lib_cairo_matrix_translate(&matrix, -rect->x * float(chosen->getWidth()),
                                       -rect->y * float(chosen->getHeight()));
    }
    // Done before the pattern is created, so the failing path has nothing to destroy.
    if (!placementMatrix(matrix, elementMatrix, node->hasAbsoluteCoords())) {
        QOR_LOG_WARNING("Pattern matrix of material node:" QOR_ADDRESS_FORMAT " cannot be inverted, nothing is painted",
                        qor_logAddress(node));
        return nullptr;
    }
    // The pattern holds a reference to the surface and does not copy its pixels.
    cairo_pattern_t* pattern = qor_lib_cairo_pattern_create_for_surface(chosen->m_surface);
    qor_lib_cairo_pattern_set_matrix(pattern, &matrix);
    const int extend = imageExtend(node->getExtend());
    if (extend >= 0) qor_lib_cairo_pattern_set_extend(pattern, cairo_extend_t(extend));
    const int filter = imageFilter(node->getFiltering());
    if (filter >= 0) qor_lib_cairo_pattern_set_filter(pattern, cairo_filter_t(filter));
    return pattern;
}

// ---- the device's material operations

IDeviceMaterial* CairoGraphicsDevice::createDeviceMaterialFromSystemResource(
    IMaterial* material, const IHashMapOfObjects<IObject*>* deviceObjects)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet");
        return nullptr;
    }
    if (material == nullptr) {
        QOR_LOG_WARNING("System resource is NULL. Unable to create device material");
        return nullptr;
    }
    CairoMaterial* deviceMaterial = new CairoMaterial();
    // The device and the system resource are set before the update, because the update refuses a
    // material that belongs to another device.
    deviceMaterial->setDevice(getTopLevelDevice());
    deviceMaterial->setSystemResource(material);
    if (!updateDeviceMaterialFromSystemResource(deviceMaterial, material, deviceObjects)) {
        // Gives up the unfinished material, so the caller gets either a complete one or null.
        deviceMaterial->release();
        return nullptr;
    }
    return deviceMaterial;
}

// Returns 1 for each valid material, even if no texture gets bound; a texture that could not be
// resolved shows up as a warning when createImagePattern needs it.
bool_t CairoGraphicsDevice::updateDeviceMaterialFromSystemResource(IDeviceMaterial* p_deviceMaterial,
                                                                   IMaterial* material,
                                                                   const IHashMapOfObjects<IObject*>* deviceObjects)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet. Unable to update device material");
        return 0;
    }
    if (material == nullptr) {
        QOR_LOG_WARNING("System resource is NULL. Unable to update device material");
        return 0;
    }
    CairoMaterial* deviceMaterial = ownCairoResource<CairoMaterial>(
        p_deviceMaterial, __PRETTY_FUNCTION__, "Device material is NULL. Unable to update",
        "Device material has been created by a different graphics device. Unable to update", MATERIAL_CLASS_ASSERTION);
    if (deviceMaterial == nullptr) return 0;
    // Cleared before the early returns below, so a material that no longer names a fixed texture
    // does not hold on to the previous one.
    deviceMaterial->clearDeviceResources();
    if (deviceObjects == nullptr) return 1;
    IBaseColorMaterialStage* stage = material->getBaseColorStage();
    if (stage == nullptr || !stage->isEnabled()) return 1;
    IObject* node = stage->getInput().getObject();
    if (node == nullptr || node->getClassGUID() != QOR_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID) return 1;
    IImageTexture2DMaterialNode* imageNode = interfaceCast<IImageTexture2DMaterialNode*>(node);
    if (imageNode == nullptr) return 1;
    const AttributeControl<ObjectGUIDReference>& control = imageNode->getTexture();
    // A texture bound to a slot is left for createImagePattern to look up at paint time.
    if (control.attributeSlot != VALUE_CONTROL_UNBOUND || control.staticValue.getObject() == nullptr) return 1;
    IObject* systemTexture = control.staticValue.getObject();
    // The map leads from the system texture to the device object made for it.
    auto found = deviceObjects->findConst(systemTexture);
    if (found == deviceObjects->endConst()) return 1;
    // If the mapped object is not an image texture, the cast gives null and the material stays
    // without one.
    countedSet(deviceMaterial->m_imageTexture, interfaceCast<IDeviceImageTexture2D*>(found->m_second));
    return 1;
}

// Drops what the material holds but not the material itself, whose life depends on its reference
// count. release_This calls this during destruction, so it must not release the object.
bool_t CairoGraphicsDevice::deleteDeviceMaterial(IDeviceMaterial* p_deviceMaterial)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet. Unable to delete device material");
        return 0;
    }
    CairoMaterial* deviceMaterial = ownCairoResource<CairoMaterial>(
        p_deviceMaterial, __PRETTY_FUNCTION__, "Device material is NULL. Unable to delete",
        "Device material has been created by a different graphics device. Unable to delete", MATERIAL_CLASS_ASSERTION);
    if (deviceMaterial == nullptr) return 0;
    deviceMaterial->clearDeviceResources();
    return 1;
}

} // namespace qor
