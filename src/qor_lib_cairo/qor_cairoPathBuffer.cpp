/*
 * Keeps a vector shape as a ready cairo path. The device stores the shape and its rectangle in a
 * CairoPathBuffer, and refreshPathBuffer replays the shape's commands on the device's own context
 * and copies the result into m_path. CairoPathWalk does the replay: it resolves each command's
 * points against the current point and the rectangle, and reduces smooth curves, quadratics and
 * elliptical arcs to the cubics that cairo draws. Shape and rectangle outlive the path, so it can
 * be rebuilt once a context exists. appendShapeToCairoPath offers the same replay for any context.
 */
#include "qor_cairoPathBuffer.h"

#include "qor_cairoDevice.h"

#include "qor_log.h"
#include "qor_path2D.h"

#include <cmath>

// Last: see qor_cairoFunctions.h.
#include "qor_cairoFunctions.h"

namespace qor {

CairoPathBuffer::CairoPathBuffer() : m_shape(nullptr), m_path(nullptr)
{
    initObjectInterface();
    CairoPathBuffer::init_This();
}

CairoPathBuffer::~CairoPathBuffer() { CairoPathBuffer::release_This(); }

QOR_DEFINE_CAIRO_OBJECT_IDENTITY(CairoPathBuffer, WDevicePathBuffer, QOR_CAIRO_PATH_BUFFER_CLASS_GUID)

void CairoPathBuffer::clearDeviceResources()
{
    if (m_path != nullptr) qor_lib_cairo_path_destroy(m_path);
    // Nulled so that a repeated call does nothing; release_This depends on that when the device
    // has already cleared the buffer.
    m_path = nullptr;
}

// Overwrites the pointers without releasing them, so it suits only a buffer that holds nothing
// yet.
void CairoPathBuffer::init_This()
{
    m_rect = Rect<float>();
    m_shape = nullptr;
    m_path = nullptr;
}

void CairoPathBuffer::release_This()
{
    if (m_shape != nullptr) m_shape->release();
    m_shape = nullptr;
    m_rect = Rect<float>();
    // The device unregisters the buffer and destroys its path.
    IGraphicsDevice* device = getDevice(0);
    // The device can refuse, for example before it is initialized, hence the clear that follows.
    if (device != nullptr) device->deleteDevicePathBuffer(this);
    clearDeviceResources();
}

namespace {

const char* const PATH_BUFFER_CLASS_ASSERTION = "p_pathBuffer->findClassGUID(QOR_CAIRO_PATH_BUFFER_CLASS_GUID)";

// pi where degrees and radians meet in the arc conversion.
const double ARC_PI = 3.14159265;

typedef Vector2<double> Point;

Point widened(const Vector2<float>& point) { return Point(point.x, point.y); }

bool isFinitePoint(const Point& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// Takes the point by value because rotate changes it in place.
Point rotated(Point point, double degrees)
{
    point.rotate(degrees);
    return point;
}

// The walk over one path's commands: the current point P, the last control point C and the class
// of the command handled before.
class CairoPathWalk {
public:
    // Keeps references to the rectangle and the signature without copying them, so a walk must not
    // outlive its arguments.
    CairoPathWalk(cairo_t* cr, const Rect<float>& rect, const char* signature)
        : m_cr(cr), m_rect(rect), m_signature(signature), m_previous(nullptr)
    {
    }

    // Draws the commands in list order. A bad entry is skipped and the walk goes on, so one broken
    // command does not lose the rest of the path. Entries that are null or no commands leave
    // m_previous alone, so a smooth curve after them still joins the curve before them.
    void run(IListOfObjects* commands)
    {
        for (ListOfObjectsIterator it = commands->begin(); it != commands->end(); ++it) {
            IObject* object = *it;
            if (object == nullptr) {
                qor_printWarning(m_signature, "Path command is NULL, skipped");
                continue;
            }
            if (!object->findClassGUID(QOR_PATH_2D_COMMAND_CLASS_GUID)) {
                qor_printWarning(m_signature, "Object:" QOR_ADDRESS_FORMAT " is not a path command, skipped",
                                 qor_logAddress(object));
                continue;
            }
            const guid_t& classGUID = object->getClassGUID();
            // Commands of the double instance share the class GUIDs: they fail the cast.
            if (!step(object, classGUID)) {
                // After a skipped command, a smooth curve must not mirror a control point from
                // before the gap; it starts from the current point instead.
                m_previous = nullptr;
                continue;
            }
            m_previous = &classGUID;
        }
    }

private:
    Point solve(const ExtVector2<float>& point) const
    {
        // The current point goes in as the reference for the solving, so commands must be solved
        // in order and m_current must move only after all points of a command are known.
        Vector2<float> out;
        point.solveVector(out, m_current, m_rect);
        return widened(out);
    }

    bool previousIs(const guid_t& first, const guid_t& second) const
    {
        // Null, at the start and after a skipped command, matches nothing.
        return m_previous != nullptr && (*m_previous == first || *m_previous == second);
    }

    // False when the command was skipped: an unknown class, a failed cast or a point that is not
    // finite.
    bool step(IObject* object, const guid_t& classGUID)
    {
        if (classGUID == QOR_MOVE_TO_PATH_2D_COMMAND_CLASS_GUID) {
            auto* command = dynamic_cast<IMoveToPath2DCommand<float>*>(object);
            if (command == nullptr) return skipForeign(object);
            const Point x = solve(command->getPosition());
            // The points are tested before cairo or the walk's state is touched, so a skipped
            // command leaves both as they were.
            if (!finite(object, {x})) return false;
            qor_lib_cairo_move_to(m_cr, x.x, x.y);
            // m_control stays stale here, which does no harm: previousIs lets it be used only
            // directly after a curve.
            moveCurrent(x);
        } else if (classGUID == QOR_LINE_TO_PATH_2D_COMMAND_CLASS_GUID) {
            auto* command = dynamic_cast<ILineToPath2DCommand<float>*>(object);
            if (command == nullptr) return skipForeign(object);
            const Point x = solve(command->getPosition());
            if (!finite(object, {x})) return false;
            qor_lib_cairo_line_to(m_cr, x.x, x.y);
            moveCurrent(x);
        } else if (classGUID == QOR_CURVE_TO_PATH_2D_COMMAND_CLASS_GUID) {
            auto* command = dynamic_cast<ICurveToPath2DCommand<float>*>(object);
            if (command == nullptr) return skipForeign(object);
            // All three points are solved against the same start point, since curveTo moves it
            // only at the end.
            const Point a = solve(command->getP1());
            const Point b = solve(command->getP2());
            const Point x = solve(command->getP3());
            if (!finite(object, {a, b, x})) return false;
            curveTo(a, b, x, b);
        } else if (classGUID == QOR_SMOOTH_PATH_2D_COMMAND_CLASS_GUID) {
            auto* command = dynamic_cast<ISmoothPath2DCommand<float>*>(object);
            if (command == nullptr) return skipForeign(object);
            const Point b = solve(command->getP2());
            const Point x = solve(command->getP3());
            const Point p = widened(m_current);
            // Only a cubic hands its control point on to a smooth cubic. After anything else the
            // first control point is the current point itself.
            const Point a = previousIs(QOR_CURVE_TO_PATH_2D_COMMAND_CLASS_GUID, QOR_SMOOTH_PATH_2D_COMMAND_CLASS_GUID)
                                ? reflectedControl()
                                : p;
            if (!finite(object, {a, b, x})) return false;
            curveTo(a, b, x, b);
        } else if (classGUID == QOR_QUAD_CURVE_TO_PATH_2D_COMMAND_CLASS_GUID) {
            auto* command = dynamic_cast<IQuadCurveToPath2DCommand<float>*>(object);
            if (command == nullptr) return skipForeign(object);
            const Point q = solve(command->getP1());
            const Point x = solve(command->getP2());
            if (!finite(object, {q, x})) return false;
            quadTo(q, x);
        } else if (classGUID == QOR_QUAD_SMOOTH_PATH_2D_COMMAND_CLASS_GUID) {
            auto* command = dynamic_cast<IQuadSmoothPath2DCommand<float>*>(object);
            if (command == nullptr) return skipForeign(object);
            const Point x = solve(command->getP2());
            // Only a quadratic counts as predecessor here, because m_control then holds a
            // quadratic control point.
            const Point q = previousIs(QOR_QUAD_CURVE_TO_PATH_2D_COMMAND_CLASS_GUID,
                                       QOR_QUAD_SMOOTH_PATH_2D_COMMAND_CLASS_GUID)
                                ? reflectedControl()
                                : widened(m_current);
            if (!finite(object, {q, x})) return false;
            quadTo(q, x);
        } else if (classGUID == QOR_ARC_PATH_2D_COMMAND_CLASS_GUID) {
            auto* command = dynamic_cast<IArcPath2DCommand<float>*>(object);
            if (command == nullptr) return skipForeign(object);
            const Point end = solve(command->getEndArc());
            const Point radius = widened(command->getRadius());
            const double rotation = command->getRotation();
            if (!finite(object, {end, radius}) || !std::isfinite(rotation)) return false;
            arcTo(widened(m_current), end, radius, rotation, command->isLargeArc() != 0, command->isClockwise() != 0);
            // arcTo does not touch the walk's state, so the current point is moved here.
            m_current = Vector2<float>(static_cast<float>(end.x), static_cast<float>(end.y));
        } else if (classGUID == QOR_CLOSE_PATH_2D_COMMAND_CLASS_GUID) {
            if (dynamic_cast<IClosePath2DCommand<float>*>(object) == nullptr) return skipForeign(object);
            qor_lib_cairo_close_path(m_cr);
        } else {
            // An unknown command class is skipped without a warning.
            return false;
        }
        return true;
    }

    // A command of another scalar type is skipped like an unknown command class.
    bool skipForeign(IObject*) { return false; }

    bool finite(IObject* object, std::initializer_list<Point> points)
    {
        for (const Point& point : points)
            if (!isFinitePoint(point)) {
                qor_printWarning(m_signature,
                                 "Path command:" QOR_ADDRESS_FORMAT " has a point that is not finite, skipped",
                                 qor_logAddress(object));
                return false;
            }
        return true;
    }

    Point reflectedControl() const
    {
        // Mirrors the last control point in the current point, which keeps the tangent across the
        // joint. With the current point (10, 0) and the control (8, 3) the result is (12, -3).
        return Point(2.0 * double(m_current.x) - double(m_control.x), 2.0 * double(m_current.y) - double(m_control.y));
    }

    // The current point is held in single precision, and the points of later commands are solved
    // from that rounded value.
    void moveCurrent(const Point& x) { m_current = Vector2<float>(static_cast<float>(x.x), static_cast<float>(x.y)); }

    // The control point to remember is passed separately from b, because for a quadratic it is not
    // one of the cubic's own points.
    void curveTo(const Point& a, const Point& b, const Point& x, const Point& control)
    {
        qor_lib_cairo_curve_to(m_cr, a.x, a.y, b.x, b.y, x.x, x.y);
        moveCurrent(x);
        m_control = Vector2<float>(static_cast<float>(control.x), static_cast<float>(control.y));
    }

    // The quadratic as the cubic of the same curve (factor 2/3 in single precision).
    void quadTo(const Point& q, const Point& x)
    {
        const float twoThirds = 0.6666667f;
        const Vector2<float> p = m_current;
        const Vector2<float> qf(static_cast<float>(q.x), static_cast<float>(q.y));
        const Vector2<float> xf(static_cast<float>(x.x), static_cast<float>(x.y));
        // Each cubic control point lies two thirds of the way from an end to q. From (0, 0) over q
        // (3, 3) to (6, 0) they are (2, 2) and (4, 2).
        const Point a(p.x + (qf.x - p.x) * twoThirds, p.y + (qf.y - p.y) * twoThirds);
        const Point b(xf.x + (qf.x - xf.x) * twoThirds, xf.y + (qf.y - xf.y) * twoThirds);
        // Remembers q and not b, so that a following smooth quadratic mirrors the quadratic's own
        // control point.
        curveTo(a, b, x, q);
    }

    // The SVG elliptical arc from s to e, as at most one cubic per 90 degrees.
    void arcTo(const Point& s, const Point& e, Point radius, double rotation, bool large, bool clockwise)
    {
        // The SVG rules: the end point equal to the start draws nothing; a zero radius draws a line.
        if (s.x == e.x && s.y == e.y) return;
        // The sign of a radius has no meaning, so negative ones count as positive.
        radius.x = std::fabs(radius.x);
        radius.y = std::fabs(radius.y);
        if (radius.x == 0.0 || radius.y == 0.0) {
            qor_lib_cairo_line_to(m_cr, e.x, e.y);
            return;
        }
        const Point middle((s.x + e.x) / 2.0, (s.y + e.y) / 2.0);
        // Turning the ellipse upright and stretching y by k makes it a circle of radius radius.x.
        // The centre and the angles are found there, and the points are mapped back at the end.
        const double k = radius.x / radius.y;
        const auto toCircle = [&](const Point& point) {
            Point mapped = rotated(Point(point.x - middle.x, point.y - middle.y), -rotation);
            // The stretch is measured from y 0 and not from middle; the way back divides by k
            // before it subtracts middle, so both steps must keep this order.
            return Point(mapped.x + middle.x, (mapped.y + middle.y) * k);
        };
        const Point s1 = toCircle(s);
        const Point e1 = toCircle(e);
        const Point m((s1.x + e1.x) / 2.0, (s1.y + e1.y) / 2.0);
        const double dx = e1.x - s1.x;
        const double dy = e1.y - s1.y;
        const double d = std::sqrt(dx * dx + dy * dy);
        // d is a divisor below, so ends that coincide after the mapping stop here.
        if (d == 0.0) return;
        // Radii too short to span the chord grow until they just reach: radius 1 with a chord of
        // 10 becomes 5. As k is unchanged, both axes grow in proportion.
        const double r = std::max(radius.x, d / 2.0);
        // Distance from the chord's midpoint to the centre. The max keeps rounding from putting a
        // negative number under the root.
        const double h = std::sqrt(std::max(0.0, r * r - (d / 2.0) * (d / 2.0)));
        // The angle that the chord spans at the centre, in degrees. At h 0 the chord is a diameter
        // and the angle is 180, set directly to avoid a division by zero.
        double alpha = h == 0.0 ? 180.0 : 2.0 * std::atan(d / (2.0 * h)) * 180.0 / ARC_PI;
        if (large) alpha = 360.0 - alpha;
        // Two circles pass through both ends, with centres on either side of the chord. For a
        // chord from (0, 0) to (10, 0) and radius 13, h is 12: the small clockwise arc takes
        // centre (5, 12), the large clockwise one (5, -12).
        const Point centre = large != clockwise ? Point(m.x + h / d * -dy, m.y + h / d * dx)
                                                : Point(m.x + h / d * dy, m.y + h / d * -dx);
        const double a0 = Point(s1.x - centre.x, s1.y - centre.y).getAngle();
        // The sign carries the direction on into step, phi and the control points.
        const double sweep = clockwise ? alpha : -alpha;
        // From (0, 0) to (10, 0) with both radii 5, the sweep is 180 and is cut into two segments
        // of 90 degrees.
        const int segments = static_cast<int>(std::ceil(std::fabs(sweep) / 90.0));
        // Without segments the division for step would have no valid divisor.
        if (segments == 0) return;
        const double step = sweep / segments;
        const double phi = step / 2.0 * ARC_PI / 180.0;
        const double cosPhi = std::cos(phi);
        // phi is half a segment and signed, so bulge changes sign with the direction. For 45
        // degrees it is about 0.317, with the control points at x about 1.098 on a unit circle.
        const double bulge = (1.0 - cosPhi) * (3.0 - cosPhi) / (3.0 * std::sin(phi));
        // One segment centred on angle 0: two control points and the end. Its start is left out,
        // because cairo continues from the point it has reached.
        const Point unit[3] = {Point((4.0 - cosPhi) / 3.0, -bulge), Point((4.0 - cosPhi) / 3.0, bulge),
                               Point(cosPhi, std::sin(phi))};
        for (int segment = 0; segment < segments; ++segment) {
            // The middle angle of the segment. With a0 180 and step 90 the two segments sit at 225
            // and 315 degrees.
            const double theta = a0 + (segment + 0.5) * step;
            Point mapped[3];
            for (int index = 0; index < 3; ++index) {
                const Point q = rotated(unit[index], theta);
                // Undoes toCircle in reverse order: scale and move on the circle, divide y by k,
                // then turn back about middle.
                const Point back(r * q.x + centre.x, (r * q.y + centre.y) / k);
                const Point turned = rotated(Point(back.x - middle.x, back.y - middle.y), rotation);
                mapped[index] = Point(turned.x + middle.x, turned.y + middle.y);
            }
            qor_lib_cairo_curve_to(m_cr, mapped[0].x, mapped[0].y, mapped[1].x, mapped[1].y, mapped[2].x, mapped[2].y);
        }
    }

    cairo_t* m_cr;
    const Rect<float>& m_rect;
    const char* m_signature;
    Vector2<float> m_current;
    // Meaningful only while m_previous names a curve, so read it behind previousIs.
    Vector2<float> m_control;
    // Points at the GUID that the last handled command returned; null while there is none to join.
    const guid_t* m_previous;
};

} // namespace

// Adds to whatever path cr already has, so a caller wanting the shape alone must start a new path
// first. Returns 0 before drawing anything if the shape is not a single-precision path.
bool_t appendShapeToCairoPath(cairo_t* cr, Shape2D<float>* shape, const Rect<float>& rect, const char* signature)
{
    if (shape == nullptr || shape->getID() != 6) return 0;
    Path2D<float>* path = dynamic_cast<Path2D<float>*>(shape);
    if (path == nullptr) return 0;
    IListOfObjects* commands = path->getCommands();
    // A path without a command list counts as an empty path and still succeeds.
    if (commands != nullptr) CairoPathWalk(cr, rect, signature).run(commands);
    return 1;
}

// ---- the device's path-buffer operations

bool_t CairoGraphicsDevice::refreshPathBuffer(CairoPathBuffer* pathBuffer)
{
    if (pathBuffer == nullptr || pathBuffer->m_shape == nullptr) return 0;
    // Without a context there is nothing to build on; the next prepareForRendering rebuilds.
    if (m_cairo == nullptr) return 0;
    // The context is shared by the device, so a path left over in it would otherwise end up in the
    // copy.
    qor_lib_cairo_new_path(m_cairo);
    if (!appendShapeToCairoPath(m_cairo, pathBuffer->m_shape, pathBuffer->m_rect, __PRETTY_FUNCTION__)) return 0;
    pathBuffer->clearDeviceResources();
    // The copy belongs to the buffer and is freed through clearDeviceResources, which also had to
    // free the former path before this assignment.
    pathBuffer->m_path = qor_lib_cairo_copy_path(m_cairo);
    // The built path must not join a later clip, fill or stroke.
    qor_lib_cairo_new_path(m_cairo);
    return 1;
}

IDevicePathBuffer* CairoGraphicsDevice::createDevicePathBufferFromShape2D(Shape2D<float>* shape, const Rect<float>& rect)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet");
        return nullptr;
    }
    CairoPathBuffer* pathBuffer = new CairoPathBuffer();
    // The device must be set before the update, which refuses a buffer of another device.
    pathBuffer->setDevice(getTopLevelDevice());
    if (!updateDevicePathBufferFromShape2D(pathBuffer, shape, rect)) {
        pathBuffer->release();
        return nullptr;
    }
    // Registered only after the update succeeded, so the list does not take in a buffer that was
    // just released.
    m_pathBuffers.pushBack(pathBuffer, pathBuffer, nullptr);
    return pathBuffer;
}

bool_t CairoGraphicsDevice::updateDevicePathBufferFromShape2D(IDevicePathBuffer* p_pathBuffer, Shape2D<float>* shape,
                                                              const Rect<float>& rect)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet. Unable to update device path buffer");
        return 0;
    }
    CairoPathBuffer* pathBuffer = ownCairoResource<CairoPathBuffer>(
        p_pathBuffer, __PRETTY_FUNCTION__, "Device path buffer is NULL. Unable to update",
        "Device path buffer has been created by a different graphics device. Unable to update",
        PATH_BUFFER_CLASS_ASSERTION);
    if (pathBuffer == nullptr) return 0;
    // The rect and shape are kept even before the first context: prepareForRendering builds the
    // path from them, so that a buffer made early is not drawn empty for good.
    pathBuffer->m_rect = rect;
    // The new reference is taken before the old one is dropped. If the same shape is passed again,
    // the other order could destroy it in between.
    if (shape != nullptr) shape->addRef();
    if (pathBuffer->m_shape != nullptr) pathBuffer->m_shape->release();
    pathBuffer->m_shape = shape;
    // Without a context the update counts as done, since shape and rectangle are stored for the
    // later build.
    if (m_cairo == nullptr) return 1;
    return refreshPathBuffer(pathBuffer);
}

bool_t CairoGraphicsDevice::deleteDevicePathBuffer(IDevicePathBuffer* p_pathBuffer)
{
    if (!m_initialized) {
        QOR_LOG_WARNING("This graphics device has not been initialized yet");
        return 0;
    }
    CairoPathBuffer* pathBuffer = ownCairoResource<CairoPathBuffer>(
        p_pathBuffer, __PRETTY_FUNCTION__, "Cairo path buffer is NULL. Unable to delete path buffer data",
        "Device path buffer has been created by a different graphics device. Unable to delete",
        PATH_BUFFER_CLASS_ASSERTION);
    if (pathBuffer == nullptr) return 0;
    // Taken off the device's list first, so the list does not keep a pointer to a buffer in
    // destruction; release_This comes through here. The buffer object itself is not released.
    m_pathBuffers.remove(pathBuffer);
    pathBuffer->clearDeviceResources();
    return 1;
}

} // namespace qor
