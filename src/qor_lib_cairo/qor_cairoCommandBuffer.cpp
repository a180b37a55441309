/*
 * Records 2D drawing commands into a Cairo command buffer and later replays them onto the device's
 * cairo context. Outside a frame the cmd methods pass through recordingBuffer, which refuses a
 * wrong state or argument, and append records of geometry, transform and drawing attributes.
 * During a frame execCommandBuffer2D hands the records in order to replayCommand, which builds a
 * path under the record's matrix and then paints it. ReplayState carries what is known of the
 * context's source and matrix between records, so code that changes either must keep it in step.
 */
#include "qor_cairoCommandBuffer.h"

#include "qor_cairoDevice.h"
#include "qor_cairoDrawable.h"
#include "qor_cairoFont.h"
#include "qor_cairoMaterial.h"
#include "qor_cairoPathBuffer.h"
#include "qor_interfaceCast.h"
#include "qor_log.h"

#include <cmath>

// Last: see qor_cairoFunctions.h.
#include "qor_cairoFunctions.h"

namespace qor {

// ---- records and the buffer

void CairoDraw2DTextCommand::setCursorRect(const Rect<float>& rect)
{
    // The record owns a private copy, so the caller's rect may go away after the call.
    delete m_cursorRect;
    m_cursorRect = new Rect<float>(rect);
}

// Attributes and font face are cleared through their holders, while path strings, cursor rect and
// selection rects are owned and deleted here. The strings go with delete[], so whoever fills
// m_pathStrings must allocate them with new[]. Lists and pointer end up empty, so a second call
// finds nothing left to free.
void CairoDraw2DTextCommand::release_This()
{
    m_FillDrawingAttribute.clear();
    m_StrokeDrawingAttribute.clear();
    m_CursorDrawingAttribute.clear();
    m_SelectionDrawingAttribute.clear();
    // The glyph surfaces belong to the face's glyphs.
    m_glyphMasks.clear();
    for (unsigned long index = 0; index < m_pathStrings.getSize(); ++index) delete[] m_pathStrings[index].m_first;
    m_pathStrings.clear();
    delete m_cursorRect;
    m_cursorRect = nullptr;
    for (unsigned long index = 0; index < m_selectionRects.getSize(); ++index) delete m_selectionRects[index];
    m_selectionRects.clear();
    m_fontFace.clear();
}

CairoCommandBuffer2D::CairoCommandBuffer2D() { initObjectInterface(); }

CairoCommandBuffer2D::~CairoCommandBuffer2D() {}

QOR_DEFINE_CAIRO_OBJECT_IDENTITY(CairoCommandBuffer2D, WDeviceCommandBuffer2D, QOR_CAIRO_COMMAND_BUFFER_2D_CLASS_GUID)

namespace {

const char* const RECORDING_DURING_FRAME =
    "This operation cannot be performed during the rendering but only during the draw 2D rendering layer";

// A rect narrower or lower than one whole unit is not drawn; a width or height that is not a finite
// number counts as too small.
bool tooSmall(const Rect<float>& rect)
{
    // The isfinite tests catch infinity, which would pass the >= 1 comparisons; NaN fails those
    // anyway. A 0.5 by 40 rect is too small, a 1 by 1 rect is not.
    return !(std::isfinite(rect.width) && std::isfinite(rect.height) && rect.width >= 1.0f && rect.height >= 1.0f);
}

// Written so that NaN, zero and negative values fall to the minimum; a scale thus neither
// collapses nor mirrors a piece.
float clampScale(float value) { return value > 0.00001f ? value : 0.00001f; }

// clamp(numerator / denominator); NaN gives the minimum too.
float clampedQuotient(float numerator, float denominator) { return clampScale(numerator / denominator); }

bool isFiniteMatrix(const cairo_matrix_t& matrix)
{
    // The translation x0, y0 is tested too, since the determinant in isUsableMatrix does not
    // contain it.
    const double values[] = {matrix.xx, matrix.yx, matrix.xy, matrix.yy, matrix.x0, matrix.y0};
    for (double value : values)
        if (!std::isfinite(value)) return false;
    return true;
}

// A matrix cairo_set_matrix accepts: finite and invertible. Anything else would put the context
// into its sticky error state. The test is cairo's own (a finite, non-zero determinant), without
// the inverse that cairo_set_matrix computes anyway.
bool isUsableMatrix(const cairo_matrix_t& matrix)
{
    if (!isFiniteMatrix(matrix)) return false;
    const double determinant = matrix.xx * matrix.yy - matrix.yx * matrix.xy;
    // Finite elements can still overflow when multiplied, hence the second test. A scale by 2 and
    // 3 gives determinant 6 and passes; a scale by 0 and 3 gives 0 and is refused.
    return std::isfinite(determinant) && determinant != 0.0;
}

const cairo_matrix_t& identityMatrix()
{
    static const cairo_matrix_t identity = [] {
        cairo_matrix_t made;
        qor_lib_cairo_matrix_init_identity(&made);
        return made;
    }();
    return identity;
}

void setIdentity(cairo_t* cr) { qor_lib_cairo_set_matrix(cr, &identityMatrix()); }

IDeviceMaterial* materialOf(IDrawingAttribute* attribute)
{
    return attribute != nullptr ? attribute->getDeviceMaterial(0) : nullptr;
}

} // namespace

// ---- recording

CairoCommandBuffer2D* CairoGraphicsDevice::recordingBuffer(IDeviceCommandBuffer2D* commandBuffer,
                                                           const char* signature, const char* duringFrame,
                                                           const Rect<float>* sizedRect)
{
    // The gate of the cmd methods: null tells the caller to record nothing. The signature is the
    // caller's, so a warning names the public method and not this helper.
    if (!m_initialized) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                     "This graphics device has not been initialized yet");
        return nullptr;
    }
    if (m_renderingStarted) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "%s", duringFrame);
        return nullptr;
    }
    // Dropped without a warning, before commandBuffer is looked at. Path recording passes null
    // here, so paths are not measured.
    if (sizedRect != nullptr && tooSmall(*sizedRect)) return nullptr;
    if (commandBuffer == nullptr) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature, "The argument commandBuffer is NULL");
        return nullptr;
    }
    if (commandBuffer->getClassGUID() != QOR_CAIRO_COMMAND_BUFFER_2D_CLASS_GUID) {
        qor_printLog("unknown", 0, LOG_LEVEL_WARNING, "WARNING", signature,
                     "The argument commandBuffer:" QOR_ADDRESS_FORMAT " is not a Cairo command buffer 2D",
                     qor_logAddress(commandBuffer));
        return nullptr;
    }
    return interfaceCast<CairoCommandBuffer2D*>(commandBuffer);
}

IDeviceCommandBuffer2D* CairoGraphicsDevice::beginCommandBuffer2D(IDeviceCommandBuffer2D* update,
                                                                  const Draw2DEnvironment& environment)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet");
        return nullptr;
    }
    if (m_renderingStarted) {
        QOR_LOG_WARNING("%s", RECORDING_DURING_FRAME);
        return nullptr;
    }
    IDeviceCommandBuffer2D* buffer = update;
    if (buffer == nullptr) {
        CairoCommandBuffer2D* made = new CairoCommandBuffer2D();
        made->setDevice(getTopLevelDevice());
        buffer = made;
    } else if (buffer->getClassGUID() != QOR_CAIRO_COMMAND_BUFFER_2D_CLASS_GUID) {
        QOR_LOG_WARNING("update:" QOR_ADDRESS_FORMAT " is not a Cairo command buffer 2D", qor_logAddress(update));
        return nullptr;
    }
    // Applied to new and reused buffers alike. The replay below does not read it; it goes by the
    // records' own transforms.
    buffer->setWorldViewMatrix(environment.worldViewMatrix);
    return buffer;
}

void CairoGraphicsDevice::endCommandBuffer2D(IDeviceCommandBuffer2D* commandBuffer)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet");
        return;
    }
    if (m_renderingStarted) {
        QOR_LOG_WARNING("%s", RECORDING_DURING_FRAME);
        return;
    }
    if (commandBuffer == nullptr) QOR_LOG_WARNING("The argument commandBuffer is NULL");
}

void CairoGraphicsDevice::cmdDraw2DSetClipRect(IDeviceCommandBuffer2D* commandBuffer, const Rect<float>& rect,
                                               const Matrix3x3<float>& transform)
{
    CairoCommandBuffer2D* buffer = recordingBuffer(commandBuffer, __PRETTY_FUNCTION__, RECORDING_DURING_FRAME, &rect);
    if (buffer == nullptr) return;
    CairoDraw2DSetClipRectCommand* command = new CairoDraw2DSetClipRectCommand();
    command->m_clipRect = rect;
    command->setTransform(transform);
    buffer->getMutableDrawCommands().pushBack(command);
}

void CairoGraphicsDevice::cmdDraw2DRestoreClipRect(IDeviceCommandBuffer2D* commandBuffer, const Rect<float>& rect,
                                                   const Matrix3x3<float>& transform)
{
    // The size test is the one cmdDraw2DSetClipRect makes, so both calls need the same rect: a 0.5
    // wide clip then drops both records, while dropping one alone would unbalance cairo's save and
    // restore.
    CairoCommandBuffer2D* buffer = recordingBuffer(commandBuffer, __PRETTY_FUNCTION__, RECORDING_DURING_FRAME, &rect);
    if (buffer == nullptr) return;
    CairoDraw2DRestoreClipRectCommand* command = new CairoDraw2DRestoreClipRectCommand();
    command->m_clipRect = rect;
    command->setTransform(transform);
    buffer->getMutableDrawCommands().pushBack(command);
}

// One fill-only or fill-and-stroke rect record.
void CairoGraphicsDevice::appendRect(CairoCommandBuffer2D* buffer, const Rect<float>& rect,
                                     const Matrix3x3<float>& transform, IDrawingAttribute* fill,
                                     IDrawingAttribute* stroke)
{
    // No size test here: the callers have tested the whole rect, and a frame's pieces may be
    // thinner than one unit.
    CairoDraw2DRectCommand* command = new CairoDraw2DRectCommand();
    command->m_rect = rect;
    command->setTransform(transform);
    command->setFillDrawingAttribute(fill);
    command->setStrokeDrawingAttribute(stroke);
    buffer->getMutableDrawCommands().pushBack(command);
}

void CairoGraphicsDevice::cmdDraw2DRect(IDeviceCommandBuffer2D* commandBuffer, const Rect<float>& rect,
                                        const Matrix3x3<float>* transform,
                                        IDeviceUniformBuffer* transformUniformBuffer, IDrawingAttribute* fill,
                                        IDrawingAttribute* stroke)
{
    CairoCommandBuffer2D* buffer = recordingBuffer(commandBuffer, __PRETTY_FUNCTION__, RECORDING_DURING_FRAME, &rect);
    if (buffer == nullptr) return;
    appendRect(buffer, rect, transform != nullptr ? *transform : Matrix3x3<float>(), fill, stroke);
}

void CairoGraphicsDevice::cmdDraw2DFramedRect(IDeviceCommandBuffer2D* commandBuffer, const Rect<float>& rect,
                                              bool_t stretchToCanvas, const Rect<float>& cropRect,
                                              const Rect<float>& overRect, const Rect<float>& outerRect,
                                              const Rect<float>& innerRect, const Rect<float>& filledRect,
                                              const Matrix3x3<float>& transform, IDrawingAttribute* fill,
                                              IDrawingAttribute* stroke)
{
    CairoCommandBuffer2D* buffer = recordingBuffer(commandBuffer, __PRETTY_FUNCTION__, RECORDING_DURING_FRAME, &rect);
    if (buffer == nullptr) return;
    // The worked numbers below use C = (0, 0, 100, 100), U = (10, 10, 80, 80), I = (30, 30, 40,
    // 40), F = (20, 20, 60, 60) and R = (0, 0, 200, 200), as x, y, width, height.
    const Rect<float>& R = rect;
    const Rect<float>& C = cropRect;
    const Rect<float>& O = overRect;
    const Rect<float>& U = outerRect;
    const Rect<float>& I = innerRect;
    const Rect<float>& F = filledRect;
    typedef Vector2<float> V;
    // M · A · B ...: a copy of M with each factor post-multiplied in turn.
    const auto piece = [&](std::initializer_list<std::pair<bool, V> > factors) {
        // A point passes through the factors from last to first and then through transform, so
        // read the lists below from right to left. The factors work from R's origin; R's own
        // position has to come from transform.
        Matrix3x3<float> matrix = transform;
        for (const auto& factor : factors) {
            if (factor.first)
                matrix.translate(factor.second);
            else
                matrix.scale(factor.second);
        }
        return matrix;
    };
    const auto T = [](float x, float y) { return std::make_pair(true, V(x, y)); };
    const auto S = [](float x, float y) { return std::make_pair(false, V(x, y)); };
    if (stretchToCanvas) {
        // Stretching moves C's top left corner to the origin and scales C to R's size, borders
        // included: a 100 by 50 crop in a 200 by 100 rect gives scale 2 on both axes. The stroke
        // is not used in this mode.
        if (fill == nullptr) return;
        appendRect(buffer, O,
                   piece({S(clampedQuotient(R.width, C.width), clampedQuotient(R.height, C.height)), T(-C.x, -C.y)}),
                   fill, nullptr);
        return;
    }
    // E is where C has to land for U to cover R while the borders keep their size. Here E = (-10,
    // -10, 220, 220), so U runs from -10 + 10 = 0 to 210 - 10 = 200.
    const Rect<float> E(R.x - (U.x - C.x), R.y - (U.y - C.y), R.width + (C.width - U.width),
                        R.height + (C.height - U.height));
    // Dx and Dy are E's offset from R's origin, here -10; dX and dY are how much larger E is than
    // C, here 120. Right and bottom pieces are moved by the latter.
    const float Dx = E.x - R.x;
    const float Dy = E.y - R.y;
    const float dX = E.width - C.width;
    const float dY = E.height - C.height;
    // F is stretched so that its distances to C's edges keep their size: its width becomes 220 -
    // (100 - 60) = 180, a scale of 3, and it runs from 10 to 190.
    if (fill != nullptr)
        appendRect(buffer, F,
                   piece({T(Dx, Dy), T(F.x - C.x, F.y - C.y),
                          S(clampedQuotient(E.width - (C.width - F.width), F.width),
                            clampedQuotient(E.height - (C.height - F.height), F.height)),
                          T(-F.x, -F.y)}),
                   fill, nullptr);
    // Border pieces are filled shapes, so the stroke attribute goes into appendRect's fill place.
    if (stroke == nullptr) return;
    // The stretch of the parts between the corners, worked out as for F but with I: (220 - (100 -
    // 40)) / 40 = 4.
    const float sx = clampedQuotient(E.width - (C.width - I.width), I.width);
    const float sy = clampedQuotient(E.height - (C.height - I.height), I.height);
    const float Ox2 = O.x + O.width;
    const float Oy2 = O.y + O.height;
    const float Ix2 = I.x + I.width;
    const float Iy2 = I.y + I.height;
    // Present when O reaches above I. Corners are just moved; the middle piece is scaled along x
    // alone. It ends at -10 + 30 + 40 * 4 = 180, where the right corner begins: 70 + 120 - 10 =
    // 180.
    if (I.y - O.y > 0) {
        appendRect(buffer, Rect<float>(O.x, O.y, I.x - O.x, I.y - O.y), piece({T(Dx, Dy), T(-C.x, -C.y)}), stroke,
                   nullptr);
        appendRect(buffer, Rect<float>(I.x, O.y, I.width, I.y - O.y),
                   piece({T(Dx, Dy), T(I.x - C.x, 0), S(sx, 1), T(-I.x, -C.y)}), stroke, nullptr);
        appendRect(buffer, Rect<float>(Ix2, O.y, Ox2 - Ix2, I.y - O.y), piece({T(Dx, Dy), T(dX - C.x, -C.y)}), stroke,
                   nullptr);
    }
    // The sides are scaled along y alone and do not depend on there being a top or bottom row.
    appendRect(buffer, Rect<float>(O.x, I.y, I.x - O.x, I.height),
               piece({T(Dx, Dy), T(0, I.y - C.y), S(1, sy), T(-C.x, -I.y)}), stroke, nullptr);
    appendRect(buffer, Rect<float>(Ix2, I.y, Ox2 - Ix2, I.height),
               piece({T(Dx, Dy), T(0, I.y - C.y), S(1, sy), T(dX - C.x, -I.y)}), stroke, nullptr);
    // Like the top row, but moved down by dY.
    if (Oy2 - Iy2 > 0) {
        appendRect(buffer, Rect<float>(O.x, Iy2, I.x - O.x, Oy2 - Iy2), piece({T(Dx, Dy), T(-C.x, dY - C.y)}), stroke,
                   nullptr);
        appendRect(buffer, Rect<float>(I.x, Iy2, I.width, Oy2 - Iy2),
                   piece({T(Dx, Dy), T(I.x - C.x, 0), S(sx, 1), T(-I.x, dY - C.y)}), stroke, nullptr);
        appendRect(buffer, Rect<float>(Ix2, Iy2, Ox2 - Ix2, Oy2 - Iy2), piece({T(Dx, Dy), T(dX - C.x, dY - C.y)}),
                   stroke, nullptr);
    }
}

void CairoGraphicsDevice::cmdDraw2DPathBuffer(IDeviceCommandBuffer2D* commandBuffer, IDevicePathBuffer* p_pathBuffer,
                                              const Matrix3x3<float>* transform,
                                              IDeviceUniformBuffer* transformUniformBuffer, IDrawingAttribute* fill,
                                              IDrawingAttribute* stroke)
{
    CairoCommandBuffer2D* buffer = recordingBuffer(commandBuffer, __PRETTY_FUNCTION__, RECORDING_DURING_FRAME, nullptr);
    if (buffer == nullptr) return;
    if (p_pathBuffer == nullptr) {
        QOR_LOG_WARNING("Path buffer is NULL");
        return;
    }
    // Replay takes the cairo path straight out of the buffer, so one made by another device is
    // refused here.
    if (!ownsResource(p_pathBuffer)) {
        QOR_LOG_WARNING("Device path buffer has been created by a different graphics device");
        return;
    }
    QOR_ASSERT(p_pathBuffer->findClassGUID(QOR_CAIRO_PATH_BUFFER_CLASS_GUID));
    CairoDraw2DPathBufferCommand* command = new CairoDraw2DPathBufferCommand();
    command->m_pathBuffer.set(p_pathBuffer);
    if (transform != nullptr) command->setTransform(*transform);
    command->setFillDrawingAttribute(fill);
    command->setStrokeDrawingAttribute(stroke);
    buffer->getMutableDrawCommands().pushBack(command);
}

// ---- replay

// So that a run of like records sets its paint once, and a matrix nothing reads is not set.
struct CairoGraphicsDevice::ReplayState {
    // The attribute whose solid colour is m_cairo's source; null when the source may be any.
    IDrawingAttribute* m_solidSource = nullptr;
    // The last attribute found not to paint a solid colour.
    IDrawingAttribute* m_notSolid = nullptr;
    // The matrix a drawn record ends with, set only when something reads it: a text's glyphs, a
    // clip's save, or the end of the replay. The next record's own matrix replaces it.
    cairo_matrix_t m_endMatrix;
    // False at first, when m_endMatrix has no value yet; read the matrix just while this is true.
    bool m_endMatrixPending = false;
};

void CairoGraphicsDevice::execCommandBuffer2D(IDeviceCommandBuffer2D* commandBuffer)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet");
        return;
    }
    if (!m_renderingStarted) {
        QOR_LOG_WARNING("Unable to draw if the frame rendering hasn't been started before");
        return;
    }
    if (commandBuffer == nullptr) {
        QOR_LOG_WARNING("The argument commandBuffer is NULL");
        return;
    }
    const List<DeviceDraw2DCommand*>& commands = commandBuffer->getDrawCommands();
    if (commands.isEmpty()) {
        QOR_LOG_INFO("The argument commandBuffer is empty. Nothing to do");
        return;
    }
    if (commandBuffer->getClassGUID() != QOR_CAIRO_COMMAND_BUFFER_2D_CLASS_GUID) {
        QOR_LOG_WARNING("The argument commandBuffer:" QOR_ADDRESS_FORMAT " is not a Cairo command buffer 2D",
                        qor_logAddress(commandBuffer));
        return;
    }
    // dropContexts leaves this null, so after an error further replays stop here until a context
    // exists again.
    if (m_cairo == nullptr) {
        QOR_LOG_WARNING("No cairo context to render with, prepare for rendering first");
        return;
    }
    // Made new for each replay, because other code may change the context's source and matrix in
    // between.
    ReplayState state;
    for (auto it = commands.beginConst(); it != commands.endConst(); ++it) replayCommand(*it, state);
    // The last drawn record may have left the identity in force; its own matrix is put back before
    // the context is used elsewhere.
    settleEndMatrix(state);
    // A cairo error sticks to the context and would swallow every later frame: the contexts go, and
    // the next prepareForRendering makes them again.
    const cairo_status_t status = qor_lib_cairo_status(m_cairo);
    if (status != CAIRO_STATUS_SUCCESS) {
        QOR_LOG_WARNING("Cairo context is in error:%s, it is made again at the next preparation",
                        qor_lib_cairo_status_to_string(status));
        dropContexts();
    }
}

// Both contexts go together and become null, which execCommandBuffer2D tests before drawing. A
// window's remembered surface rect is reset too, so that it does not go on describing contexts
// that are gone.
void CairoGraphicsDevice::dropContexts()
{
    if (m_cairo != nullptr) qor_lib_cairo_destroy(m_cairo);
    if (m_cairoPresent != nullptr) qor_lib_cairo_destroy(m_cairoPresent);
    m_cairo = nullptr;
    m_cairoPresent = nullptr;
    CairoWindowDrawable* window = nullptr;
    if (m_drawable != nullptr && m_drawable->getClassGUID() == QOR_CAIRO_WINDOW_DRAWABLE_CLASS_GUID)
        window = dynamic_cast<CairoWindowDrawable*>(m_drawable);
    if (window != nullptr) window->m_surfaceRect = Rect<int>();
}

// False means that the caller must not paint with this attribute. The cached solid source is
// forgotten first, because setCairoMaterial may put another kind of source in place. K is passed
// on its own, as the context may be under the identity at this time.
bool_t CairoGraphicsDevice::paint(const cairo_matrix_t& K, IDrawingAttribute* attribute, ReplayState& state)
{
    state.m_solidSource = nullptr;
    return setCairoMaterial(m_cairo, &K, attribute);
}

// A solid colour ignores the user space it is set in, so the fill stays under the record's matrix
// and the source is set only when the run's colour changes: no identity matrix back and forth and
// no path copy.
bool CairoGraphicsDevice::fillSolidRect(const Rect<float>& rect, IDrawingAttribute* fill, ReplayState& state)
{
    // Returning false before the path is touched lets replayCommand go on with its general way.
    // Remembering the attribute saves asking again in a run of rects that share it.
    if (fill == state.m_notSolid) return false;
    cairo_t* cr = m_cairo;
    // Attributes are compared by address, so ten rects in a row with one solid attribute set the
    // source once. This counts on the attribute keeping its colour during the replay.
    if (fill != state.m_solidSource) {
        ColorRGBA<float> color;
        if (!getCairoSolidColor(fill, color)) {
            state.m_notSolid = fill;
            return false;
        }
        qor_lib_cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
        state.m_solidSource = fill;
    }
    // Set again for each rect, as a path record in between leaves other antialiasing behind.
    qor_lib_cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    qor_lib_cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    qor_lib_cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    qor_lib_cairo_fill(cr);
    return true;
}

void CairoGraphicsDevice::settleEndMatrix(ReplayState& state)
{
    if (!state.m_endMatrixPending) return;
    qor_lib_cairo_set_matrix(m_cairo, &state.m_endMatrix);
    state.m_endMatrixPending = false;
}

void CairoGraphicsDevice::replayCommand(DeviceDraw2DCommand* command, ReplayState& state)
{
    cairo_t* cr = m_cairo;
    const uint32_t id = command->getID();
    cairo_matrix_t K;
    // Cairo transforms path points as they are added, so K must be in force while a path is built
    // but need not be while it is painted.
    getCairoMatrix(command->getTransform(), K);
    if (id == DEVICE_DRAW_2D_COMMAND_SET_CLIP_RECT) {
        const Rect<float>& clip = static_cast<CairoDraw2DSetClipRectCommand*>(command)->m_clipRect;
        // The save keeps the matrix the previous record ended with, for the restore to bring back.
        settleEndMatrix(state);
        // Saved whatever the matrix, so that the restore record stays paired.
        qor_lib_cairo_save(cr);
        if (isUsableMatrix(K)) {
            qor_lib_cairo_set_matrix(cr, &K);
            qor_lib_cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
        } else {
            // A degenerate clip shows nothing.
            QOR_LOG_WARNING("Cairo draw 2D command:" QOR_ADDRESS_FORMAT
                            " has a matrix that cannot be inverted, its clip is empty",
                            qor_logAddress(command));
            setIdentity(cr);
            qor_lib_cairo_rectangle(cr, 0, 0, 0, 0);
        }
        // The new clip is intersected with the one in force, and the path is emptied. Cairo keeps
        // the clip in device space, so the identity set next does not move it.
        qor_lib_cairo_clip(cr);
        setIdentity(cr);
        return;
    }
    if (id == DEVICE_DRAW_2D_COMMAND_RESTORE_CLIP_RECT) {
        // The restored state brings back the source and the matrix of the save.
        state.m_solidSource = nullptr;
        // The saved matrix must win, so the pending one is dropped and not settled. m_notSolid
        // stays, as it tells about an attribute and not about the context.
        state.m_endMatrixPending = false;
        qor_lib_cairo_restore(cr);
        return;
    }
    // Tested before the context is touched, so the previous record's end matrix stays pending.
    if (!isUsableMatrix(K)) {
        QOR_LOG_WARNING("Cairo draw 2D command:" QOR_ADDRESS_FORMAT
                        " has a matrix that cannot be inverted, nothing is drawn",
                        qor_logAddress(command));
        return;
    }
    state.m_endMatrixPending = false;
    qor_lib_cairo_set_matrix(cr, &K);
    qor_lib_cairo_new_path(cr);

    IDrawingAttribute* fill = nullptr;
    IDrawingAttribute* stroke = nullptr;
    CairoDraw2DTextCommand* text = nullptr;
    switch (id) {
    case DEVICE_DRAW_2D_COMMAND_RECT: {
        CairoDraw2DRectCommand* rect = static_cast<CairoDraw2DRectCommand*>(command);
        fill = rect->m_FillDrawingAttribute.peek();
        stroke = rect->m_StrokeDrawingAttribute.peek();
        break;
    }
    case DEVICE_DRAW_2D_COMMAND_PATH_BUFFER: {
        CairoDraw2DPathBufferCommand* path = static_cast<CairoDraw2DPathBufferCommand*>(command);
        fill = path->m_FillDrawingAttribute.peek();
        stroke = path->m_StrokeDrawingAttribute.peek();
        break;
    }
    case DEVICE_DRAW_2D_COMMAND_TEXT:
        text = interfaceCast<CairoDraw2DTextCommand*>(command);
        if (text == nullptr) return;
        fill = text->m_FillDrawingAttribute.peek();
        stroke = text->m_StrokeDrawingAttribute.peek();
        // Done before the text's path is built, as it uses and clears the path itself, and before
        // the material test below, so a selection shows even when the text has no paint of its
        // own.
        replaySelection(text, K, state);
        break;
    default:
        QOR_LOG_WARNING("Cairo draw 2D command:" QOR_ADDRESS_FORMAT " has ID:0x%X that is not supported",
                        qor_logAddress(command), id);
        return;
    }
    IDeviceMaterial* fillMaterial = materialOf(fill);
    IDeviceMaterial* strokeMaterial = materialOf(stroke);
    if (stroke == nullptr && fillMaterial == nullptr) {
        QOR_LOG_DEBUG("Device draw 2D command:" QOR_ADDRESS_FORMAT " has NULL material, nothing to draw",
                      qor_logAddress(command));
        return;
    }
    // The path, with K in force.
    if (id == DEVICE_DRAW_2D_COMMAND_RECT) {
        const Rect<float>& rect = static_cast<CairoDraw2DRectCommand*>(command)->m_rect;
        // The quick way for a plain solid fill. It paints under K and leaves K in force, so no end
        // matrix has to be marked as pending.
        if (strokeMaterial == nullptr && fillMaterial != nullptr && fillSolidRect(rect, fill, state)) return;
        qor_lib_cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        // With a stroke the near edges move in by one unit and the far ones stay: (0, 0, 100, 50)
        // becomes (1, 1, 99, 49), still ending at 100 and 50. Both passes share this path, so the
        // fill is inset as well.
        if (strokeMaterial != nullptr)
            qor_lib_cairo_rectangle(cr, rect.x + 1, rect.y + 1, rect.width - 1, rect.height - 1);
        else
            qor_lib_cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    } else if (id == DEVICE_DRAW_2D_COMMAND_PATH_BUFFER) {
        CairoPathBuffer* pathBuffer =
            interfaceCast<CairoPathBuffer*>(static_cast<CairoDraw2DPathBufferCommand*>(command)->m_pathBuffer.peek());
        if (pathBuffer == nullptr) {
            QOR_LOG_WARNING("Cairo draw 2D path command:" QOR_ADDRESS_FORMAT " has NULL path buffer",
                            qor_logAddress(command));
            return;
        }
        if (pathBuffer->m_path == nullptr) {
            QOR_LOG_WARNING("Cairo draw 2D path command:" QOR_ADDRESS_FORMAT
                            " has a path buffer without path, nothing is drawn",
                            qor_logAddress(command));
            return;
        }
        qor_lib_cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        qor_lib_cairo_append_path(cr, pathBuffer->m_path);
    } else if (text->m_pathStrings.getSize() > 0) {
        // Path text takes the face and size it was laid out with.
        if (selectCairoFontFace(cr, text->m_fontFace.peek())) {
            // Runs start at whole units, the fraction being cut off: 12.7 becomes 12. The outlines
            // add up in one path, which the passes below paint together.
            for (unsigned long index = 0; index < text->m_pathStrings.getSize(); ++index) {
                const Pair<char*, Vector2<float> >& run = text->m_pathStrings[index];
                qor_lib_cairo_move_to(cr, std::trunc(run.m_second.x), std::trunc(run.m_second.y));
                qor_lib_cairo_text_path(cr, run.m_first);
            }
        } else {
            QOR_LOG_WARNING("Cairo draw 2D text command:" QOR_ADDRESS_FORMAT
                            " has no cairo font face, its text paths are not drawn",
                            qor_logAddress(command));
        }
    }
    // Fill, then stroke, each under the identity (patterns in device space, line width in pixels)
    // and each only with a source of its own. The fill keeps the path for the stroke.
    bool painted = false;
    // The path already lies in device space, so the identity does not move it.
    setIdentity(cr);
    if (fillMaterial != nullptr && paint(K, fill, state)) {
        qor_lib_cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        qor_lib_cairo_fill_preserve(cr);
        painted = true;
    }
    if (strokeMaterial != nullptr && paint(K, stroke, state)) {
        qor_lib_cairo_stroke(cr);
        painted = true;
    }
    // A stroke empties the path but cairo_fill_preserve does not, so after a fill without stroke
    // there is still a path to clear.
    qor_lib_cairo_new_path(cr);
    if (text == nullptr) {
        // The context is under the identity now. K is noted and not set, which spares a matrix
        // change when the next record brings its own.
        state.m_endMatrix = K;
        state.m_endMatrixPending = true;
        return;
    }
    // Mask positions are in the text's coordinates, so K must be back in force. It then stays, and
    // a text leaves no end matrix pending.
    qor_lib_cairo_set_matrix(cr, &K);
    // The glyphs take the source the passes set last; without one they are not painted.
    if (painted)
        for (unsigned long index = 0; index < text->m_glyphMasks.getSize(); ++index) {
            const Pair<cairo_surface_t*, Vector2<float> >& mask = text->m_glyphMasks[index];
            qor_lib_cairo_mask_surface(cr, mask.m_first, mask.m_second.x, mask.m_second.y);
        }
    // Painted last, so the cursor lies over the glyphs.
    IDrawingAttribute* cursor = text->m_CursorDrawingAttribute.peek();
    if (cursor != nullptr && materialOf(cursor) != nullptr && text->m_cursorRect != nullptr) {
        const Rect<float>& rect = *text->m_cursorRect;
        qor_lib_cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        qor_lib_cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
        if (paint(K, cursor, state)) {
            qor_lib_cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            qor_lib_cairo_fill(cr);
        }
        qor_lib_cairo_new_path(cr);
    }
}

// The selection lies under the text.
void CairoGraphicsDevice::replaySelection(CairoDraw2DTextCommand* text, const cairo_matrix_t& K, ReplayState& state)
{
    IDrawingAttribute* selection = text->m_SelectionDrawingAttribute.peek();
    if (selection == nullptr || materialOf(selection) == nullptr || text->m_selectionRects.getSize() == 0) return;
    cairo_t* cr = m_cairo;
    // The rects gather in one path and are filled in one go, so a translucent colour is not laid
    // on twice where they overlap.
    for (unsigned long index = 0; index < text->m_selectionRects.getSize(); ++index) {
        const Rect<float>& rect = *text->m_selectionRects[index];
        qor_lib_cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        qor_lib_cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    }
    if (paint(K, selection, state)) {
        // Even-odd would leave a hole where two rects overlap; winding fills rects of the same
        // direction as their union.
        qor_lib_cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        qor_lib_cairo_fill(cr);
    }
    // Needed when paint fails, or the selection rects would become part of the text's own path.
    qor_lib_cairo_new_path(cr);
}

} // namespace qor
