/*
 * Records the current 2D scene through the graphics context. drawScene takes the scene's unfolded
 * list and walkUnfoldedScene turns each entry into a drawn element or into the start or end of a
 * clip region. drawElement picks the command by class GUID once usableAttribute has brought the
 * materials to the device; shapes go through drawPathBuffer, which caches a device path, and text
 * through drawText. Text results come back through the static draw2DTextFeedback. The pending
 * pointer query belongs to the engine until drawScene pops it, lends it to the walk and deletes
 * it.
 */
#include "qor_graphicsEngine2D.h"

#include "qor_backwardsReserved.h"
#include "qor_interfaceCast.h"
#include "qor_log.h"
#include "qor_path2D.h"
#include "qor_plainElementClass.h"
#include "qor_shape2D.h"

#include <type_traits>

namespace qor {

namespace {

// The names under which the material of each drawing attribute slot is brought to the device.
const char* const ATTRIBUTE_NAMES[] = {"fill", "stroke", "cursor", "selection"};
// The values serve twice, as index into ATTRIBUTE_NAMES and as index of the element's graphics
// attribute, so both orders must stay in step: STROKE is 1, which gives "stroke" and attribute 1.
// drawText also loops from FILL to SELECTION and needs the values to run from 0 without gaps.
enum AttributeSlot { FILL, STROKE, CURSOR, SELECTION };

// The condition texts are written out by hand because the tests sit in a helper; they speak of the
// walk's iterator "it", not of the helper's own parameters.
const char* const ELEMENT_ASSERT = "it->m_element != NULL";
const char* const ELEMENT_2D_ASSERT = "it->m_element->findClassGUID(IElement2D<float>::getClassGUIDStatic())";
const char* const PARENT_2D_ASSERT = "it->m_parent->findClassGUID(IElement2D<float>::getClassGUIDStatic())";

// The entry's element (or parent) as a 2D element of the scene's scalar type; anything else is a
// broken invariant of the unfolded list, asserted with condition under function.
template <typename T>
IElement2D<T>* checkedElement2D(IElement* element, const char* condition, const char* function)
{
    // Either a failed class test or a cast that gives null leaves element2D null, so an element of
    // another scalar type ends in the same assertion as one that is not 2D at all.
    IElement2D<T>* element2D = nullptr;
    if (element->findClassGUID(QOR_ELEMENT_2D_CLASS_GUID)) element2D = interfaceCast<IElement2D<T>*>(element);
    if (element2D == nullptr) qor_assertFailed(function, condition);
    return element2D;
}

// The clip rect of an element: its unfolded rect, inside the page margins for a text element.
Rect<float> clipRectOf(IElement2D<float>* element)
{
    // The rect is taken by value, so taking the margins off below changes the clip region only and
    // not the element's own unfolded rect.
    Rect<float> rect = element->getElement2DReserved()->getUnfoldedRect();
    // The class must match exactly: a class with a GUID of its own, even one built on the text
    // element, gets the plain unfolded rect.
    if (!(element->getClassGUID() == QOR_TEXT_ELEMENT_2D_CLASS_GUID)) return rect;
    ITextElement2D<float>* text = interfaceCast<ITextElement2D<float>*>(element);
    if (text == nullptr) return rect;
    const TextPage& page = text->getPage();
    const float left = static_cast<float>(page.m_marginLeft);
    const float right = static_cast<float>(page.m_marginRight);
    const float top = static_cast<float>(page.m_marginTop);
    const float bottom = static_cast<float>(page.m_marginBottom);
    // The origin moves by the left and top margins while the size loses both sides: x 10 and width
    // 100 with margins 4 and 6 become x 14 and width 90.
    rect.x += left;
    rect.y += top;
    rect.width -= left + right;
    rect.height -= top + bottom;
    return rect;
}

// Once a scene outgrows the caches, every pointer the walk follows (list node, element, its
// companions) waits for memory, and the waits add up per element. While one entry is recorded,
// the entries ahead are fetched one level deeper each step, so that each level has a whole entry's
// recording to arrive: the list node four ahead, the element's interface part three ahead, the
// element's own members two ahead (they lie between the object's start and its interface parts),
// its reserved companion and fill attribute one ahead. Prefetches change nothing that is read.
class UnfoldedSceneLookahead {
public:
    typedef List<UnfoldedSceneElement>::ListNode Node;

    // With entry 10 being recorded, the loop fetches the companions of entry 11, the members of
    // 12, the interface part of 13, and reads the link of 14 to fetch the node of 15. Near the end
    // of the list it stops at the first missing node.
    static void prefetchAhead(const Node* current)
    {
        for (int distance = 0; distance < 4; ++distance) {
            current = current->m_next;
            if (current == nullptr) return;
            switch (distance) {
            case 0: prefetchCompanions(current->m_item); break;
            case 1: prefetchMembers(current->m_item.m_element); break;
            case 2: __builtin_prefetch(current->m_item.m_element); break;
            // Reading this link touches the node four ahead, which the previous step of the walk
            // has already asked for; what is fetched here is the node after it, ready for the next
            // step.
            default: __builtin_prefetch(current->m_next); break;
            }
        }
    }

private:
    static void prefetchMembers(const IElement* element)
    {
        if (element == nullptr) return;
        // A dynamic_cast to void pointer gives the start of the complete object. It has to read
        // the element's virtual table pointer, which is why the interface part is fetched one step
        // earlier.
        const char* start = static_cast<const char*>(dynamic_cast<const void*>(element));
        const char* end = reinterpret_cast<const char*>(element) + CACHE_LINE;
        // For a very large object the bytes closest to the interface part are kept: with the part
        // 5000 bytes in, the span of 5064 is cut to 4096 and begins at byte 968.
        if (end - start > MEMBER_BYTES_LIMIT) start = end - MEMBER_BYTES_LIMIT;
        for (const char* line = start; line < end; line += CACHE_LINE) __builtin_prefetch(line);
    }
    // Only a drawn entry reads its element's attributes.
    static void prefetchCompanions(const UnfoldedSceneElement& entry)
    {
        // A null element is passed over quietly here; the assertion belongs to the walk and comes
        // when the entry itself is reached.
        if (entry.m_element == nullptr) return;
        // The getter really is called now, so the element's own members must be near already; only
        // the object it returns is left to the prefetch.
        __builtin_prefetch(entry.m_element->getElementReserved());
        if (entry.m_type == UnfoldedSceneElementTypeEnum::ITERATE)
            __builtin_prefetch(entry.m_element->getGraphicsAttribute(FILL));
    }

    static constexpr std::ptrdiff_t CACHE_LINE = 64;
    static constexpr std::ptrdiff_t MEMBER_BYTES_LIMIT = 4096;
};

// The walk of one scene's list, checking every entry; only a scene over float is recorded.
template <typename T>
void walkUnfoldedScene(GraphicsEngine2D* engine, List<UnfoldedSceneElement>& entries, IGraphicsContext* context,
                       const PointerFeedbackQuery* query, const char* function)
{
    // A compile-time constant, so that "if constexpr" drops the recording code for double. It
    // would not compile there, since clipRectOf takes float elements, and drawElement is
    // instantiated for float alone.
    constexpr bool draw = std::is_same<T, float>::value;
    for (List<UnfoldedSceneElement>::iterator it = entries.begin(); it != entries.end(); ++it) {
        UnfoldedSceneLookahead::prefetchAhead(it.m_current);
        // Tested before checkedElement2D, which calls into the element straight away.
        if (it->m_element == nullptr) qor_assertFailed(function, ELEMENT_ASSERT);
        IElement2D<T>* element = checkedElement2D<T>(it->m_element, ELEMENT_2D_ASSERT, function);
        if (it->m_type == UnfoldedSceneElementTypeEnum::ITERATE) {
            // An entry without a parent is accepted, but a parent that is present must be a 2D
            // element of the same scalar type, although drawElement does not use it.
            IElement2D<T>* parent =
                it->m_parent != nullptr ? checkedElement2D<T>(it->m_parent, PARENT_2D_ASSERT, function) : nullptr;
            if constexpr (draw) engine->drawElement(element, parent, query);
            continue;
        }
        if constexpr (draw) {
            // Rect and matrix are worked out again for the end of a region, so its two commands
            // agree as long as both entries name the same element and nothing alters it during the
            // walk.
            const Rect<float> rect = clipRectOf(element);
            const Matrix3x3<float>& matrix = element->getElement2DReserved()->getTempMatrix();
            // Any kind but COLOR ends a clip region.
            if (it->m_type == UnfoldedSceneElementTypeEnum::COLOR)
                context->cmdDraw2DSetClipRect(rect, matrix);
            else
                context->cmdDraw2DRestoreClipRect(rect, matrix);
        }
    }
}

} // namespace

// ---- qor::GraphicsEngine2D

GraphicsEngine2D::GraphicsEngine2D() : m_pointerFeedbackQuery(nullptr), m_graphicsEngine2DReserved(nullptr)
{
    // The companion holds a bare pointer back to this engine, so it must not be used once the
    // engine is gone.
    m_graphicsEngine2DReserved = new GraphicsEngine2DCompanion(this);
}

GraphicsEngine2D::~GraphicsEngine2D()
{
    // Frees a query that was pushed but never taken by a drawScene; with none pending this deletes
    // null, which does nothing.
    delete m_pointerFeedbackQuery;
    m_graphicsEngine2DReserved->release();
}

QOR_DEFINE_OBJECT_NAMES(GraphicsEngine2D, GraphicsEngine, IGraphicsEngine2D, QOR_GRAPHICS_ENGINE_2D_CLASS_GUID)

unsigned int GraphicsEngine2D::getClassVersion() const { return 100; }

GraphicsEngine2DReserved* GraphicsEngine2D::getGraphicsEngine2DReserved() const { return m_graphicsEngine2DReserved; }

// Replaces the pending query instead of queueing behind it: pushing (10, 20) and then (30, 40)
// before a draw leaves only the second to be answered. A pointer obtained earlier from
// frontPointerFeedbackQuery is invalid afterwards.
bool_t GraphicsEngine2D::pushBackPointerFeedbackQuery(const Vector2<float>& position, int32_t lineOffset,
                                                      bool_t screenCoordinates)
{
    delete m_pointerFeedbackQuery;
    m_pointerFeedbackQuery = new PointerFeedbackQuery();
    m_pointerFeedbackQuery->m_position = position;
    m_pointerFeedbackQuery->m_lineOffset = lineOffset;
    m_pointerFeedbackQuery->m_screenCoordinates = screenCoordinates;
    return 1;
}

// Passes ownership to the caller, who must delete the query; a second call without a push in
// between returns null.
PointerFeedbackQuery* GraphicsEngine2D::popFrontPointerFeedbackQuery()
{
    PointerFeedbackQuery* query = m_pointerFeedbackQuery;
    m_pointerFeedbackQuery = nullptr;
    return query;
}

// The pointer stays the engine's: it must not be deleted by the caller nor kept across a push or a
// drawScene.
PointerFeedbackQuery* GraphicsEngine2D::frontPointerFeedbackQuery() { return m_pointerFeedbackQuery; }

// Without a context nothing is passed on and the result is 0, so the caller cannot count on the
// callback being run.
bool_t GraphicsEngine2D::pushBackRenderingBarrierQuery(RenderingBarrierCallback callback, RefCountedData* data)
{
    IGraphicsContext* context = m_context.peek();
    return context != nullptr ? context->pushBackRenderingBarrierQuery(callback, data) : 0;
}

// Returns 0 when there is no scene to draw or its scalar type is neither float nor double. Both
// exits come before the query is popped, so it stays pending for a later frame. A scene over
// double returns 1 though nothing is recorded, and it uses up the query.
bool_t GraphicsEngine2D::drawScene()
{
    const char* function = __PRETTY_FUNCTION__;
    IScene* scene = sceneToDraw(function);
    if (scene == nullptr) return 0;
    List<UnfoldedSceneElement>& entries = scene->getSceneReserved()->getMutableUnfoldedScene();
    const VariableTypeEnum type = scene->getClassVariableTypeEnum();
    const bool_t isFloat = type == qor_getVariableTypeEnum<float>(nullptr);
    if (!isFloat && type != qor_getVariableTypeEnum<double>(nullptr)) {
        QOR_LOG_WARNING("Current scene:" QOR_ADDRESS_FORMAT " class variable type:0x%X is not supported",
                        qor_logAddress(scene), static_cast<unsigned int>(type));
        return 0;
    }
    // The walk answers the pending query; it is gone afterwards.
    PointerFeedbackQuery* query = popFrontPointerFeedbackQuery();
    // Scenes over double are walked and checked, not drawn.
    if (isFloat)
        walkUnfoldedScene<float>(this, entries, m_context.peek(), query, function);
    else
        walkUnfoldedScene<double>(this, entries, m_context.peek(), query, function);
    // Deleted only after the whole walk, because every text element drawn by it is handed the same
    // pointer.
    delete query;
    return 1;
}

// Null stands for an absent slot, whatever the cause: no attribute, an attribute of another class,
// or a material that could not be brought to the device. The material update is a side effect the
// draw commands rely on, so this has to run before they are recorded. The index must be one of the
// four slots.
IDrawingAttribute* GraphicsEngine2D::usableAttribute(IElement* element, uint32_t index)
{
    IGraphicsAttribute* attribute = element->getGraphicsAttribute(index);
    if (attribute == nullptr || !(attribute->getClassGUID() == QOR_DRAWING_ATTRIBUTE_CLASS_GUID)) return nullptr;
    IDrawingAttribute* drawing = interfaceCast<IDrawingAttribute*>(attribute);
    if (drawing == nullptr || !updateMaterialAssociatedToAttribute(drawing, ATTRIBUTE_NAMES[index])) return nullptr;
    return drawing;
}

template <typename T>
void GraphicsEngine2D::drawElement(IElement2D<T>* element, IElement2D<T>*, const PointerFeedbackQuery* query)
{
    // Leaving here keeps the canvas rect dirty flag set, so a path that changed while invisible is
    // rebuilt at its next visible draw.
    if (!element->getElementReserved()->isTempVisible()) return;
    const guid_t& classGUID = element->getClassGUID();
    Element2DReserved<T>* reserved = element->getElement2DReserved();
    const bool_t isText = classGUID == QOR_TEXT_ELEMENT_2D_CLASS_GUID;
    const bool_t isRect = classGUID == QOR_RECT_ELEMENT_2D_CLASS_GUID;
    const bool_t isFramedRect = classGUID == QOR_FRAMED_RECT_ELEMENT_2D_CLASS_GUID;
    // The plain classes are no shapes: only other classes ask for the shape level, which a class
    // without it answers from its wrapped node, a load per element.
    const bool_t isShape = !isPlainDrawnClass(element) && element->findClassGUID(QOR_SHAPE_ELEMENT_2D_CLASS_GUID);
    if (isText) {
        ITextElement2D<T>* text = interfaceCast<ITextElement2D<T>*>(element);
        if (text != nullptr) drawText(text, query);
    } else if (isShape || isRect || isFramedRect) {
        IDrawingAttribute* fill = usableAttribute(element, FILL);
        IDrawingAttribute* stroke = usableAttribute(element, STROKE);
        // One usable attribute is enough; the other is passed on as null.
        if (fill != nullptr || stroke != nullptr) {
            const Matrix3x3<T>& matrix = reserved->getTempMatrix();
            const Rect<T>& unfolded = reserved->getUnfoldedRect();
            if (isShape) {
                // Only rounded rects and paths provide a shape below. Any other shape class leaves
                // this null and records nothing.
                Shape2D<float>* shape = nullptr;
                if (classGUID == QOR_ROUNDED_RECT_ELEMENT_2D_CLASS_GUID) {
                    IRoundedRectElement2D<T>* rounded = interfaceCast<IRoundedRectElement2D<T>*>(element);
                    if (rounded != nullptr) shape = rounded->getMutableRoundedRect(0);
                } else if (classGUID == QOR_PATH_ELEMENT_2D_CLASS_GUID) {
                    IPathElement2D<T>* path = interfaceCast<IPathElement2D<T>*>(element);
                    if (path != nullptr) shape = path->getMutablePath2D(0);
                }
                if (shape != nullptr) drawPathBuffer(element, shape, fill, stroke);
            } else if (isRect) {
                m_context.peek()->cmdDraw2DRect(unfolded, &matrix, nullptr, fill, stroke);
            } else {
                IFramedRectElement2D<T>* framed = interfaceCast<IFramedRectElement2D<T>*>(element);
                if (framed != nullptr)
                    m_context.peek()->cmdDraw2DFramedRect(
                        unfolded, element->isStretchedToCanvas(), element->getCropRect(), framed->getOverRect(),
                        framed->getOuterRect(), framed->getInnerRect(), framed->getFilledRect(), matrix, fill, stroke);
            }
        }
    }
    // Cleared last because drawPathBuffer reads the flag to decide whether its cached device path
    // is still good.
    element->setCanvasRectDirty(0);
}

// Creates the device path when the holder has none or the element's canvas rect changed, and
// otherwise records the cached one again. The caller must pass at least one attribute that is not
// null, since the holder is dereferenced unchecked.
template <typename T>
void GraphicsEngine2D::drawPathBuffer(IElement2D<T>* element, Shape2D<float>* shape, IDrawingAttribute* fill,
                                      IDrawingAttribute* stroke)
{
    // The device path is cached on the fill attribute, else on the stroke one.
    IDrawingAttribute* holder = fill != nullptr ? fill : stroke;
    Element2DReserved<T>* reserved = element->getElement2DReserved();
    if (holder->getDevicePathBuffer(0) == nullptr || element->isCanvasRectDirty()) {
        // The old path is dropped before the new one is made, so a failed creation cannot leave
        // outdated geometry in the cache and the next draw tries again.
        holder->setDevicePathBuffer(nullptr);
        // A stretched element uses its solved rect. A path that is not stretched uses the shape's
        // origin and the element's size: origin (5, 8), width 40 and height 30 give (5, 8, 40,
        // 30). A rounded rect that is not stretched keeps the zero rect.
        Rect<float> rect(0, 0, 0, 0);
        if (element->isStretchedToCanvas()) {
            rect = reserved->getSolvedRect();
        } else if (element->getClassGUID() == QOR_PATH_ELEMENT_2D_CLASS_GUID) {
            IPathElement2D<T>* path = interfaceCast<IPathElement2D<T>*>(element);
            rect = Rect<float>(shape->m_origin.x, shape->m_origin.y, path->getWidth(), path->getHeight());
        }
        IDevicePathBuffer* buffer = m_context.peek()->createDevicePathBufferFromShape2D(shape, rect);
        if (buffer != nullptr) {
            holder->setDevicePathBuffer(buffer);
            // Drops the reference from the creation; from here on the buffer is reached through
            // the holder, as the command below does.
            buffer->release();
        }
    }
    m_context.peek()->cmdDraw2DPathBuffer(holder->getDevicePathBuffer(0), &reserved->getTempMatrix(), nullptr, fill,
                                          stroke);
}

template <typename T>
void GraphicsEngine2D::drawText(ITextElement2D<T>* element, const PointerFeedbackQuery* query)
{
    IDrawingAttribute* attributes[4];
    bool_t any = 0;
    // The loop does not stop at the first usable slot, because each of the four needs its own
    // material brought to the device before the command names it.
    for (uint32_t slot = FILL; slot <= SELECTION; ++slot) {
        attributes[slot] = usableAttribute(element, slot);
        if (attributes[slot] != nullptr) any = 1;
    }
    // Leaving before getParent is called means that no reference has been taken that would need
    // releasing.
    if (!any) return;
    // The element the layout's results are fed back to, with a reference for the command.
    const String& path = element->getGraphicsFeedbackPath();
    Draw2DTextFeedbackCallback callback = nullptr;
    IObject* feedbackObject = nullptr;
    // An m_size of 1 or less counts as no path, the same test that draw2DTextFeedback makes at the
    // other end.
    if (path.m_size > 1) {
        ITreeNodeListOfObjects* parent = element->getParent(element->getGraphicsFeedbackParentCount());
        if (parent != nullptr) {
            // Object and callback are set together, so the command receives either both or
            // neither.
            feedbackObject = parent;
            callback = &GraphicsEngine2D::draw2DTextFeedback;
        }
    }
    Element2DReserved<T>* reserved = element->getElement2DReserved();
    const Rect<T>& rect = reserved->getUnfoldedRect();
    const Matrix3x3<T>* matrix = &reserved->getTempMatrix();
    const T scaling = reserved->getDisplayScaling();
    // When the element supplies a string by reference, the command gets that pointer in place of
    // the element's own text; the remaining arguments are the same in both calls.
    String* byRef = element->getTextByRef();
    if (byRef != nullptr)
        m_context.peek()->cmdDraw2DTextByRef(byRef, element->getIndentation(), element->getFont(), element->getPage(),
                                             rect, scaling, matrix, nullptr, attributes[FILL], attributes[STROKE],
                                             attributes[CURSOR], attributes[SELECTION], callback, feedbackObject, path,
                                             query);
    else
        m_context.peek()->cmdDraw2DText(element->getText(), element->getIndentation(), element->getFont(),
                                        element->getPage(), rect, scaling, matrix, nullptr, attributes[FILL],
                                        attributes[STROKE], attributes[CURSOR], attributes[SELECTION], callback,
                                        feedbackObject, path, query);
}

// Static because it travels as a plain function pointer: the object and the path passed with the
// command are all it has to find its targets.
void GraphicsEngine2D::draw2DTextFeedback(const IObject* object, const String& path, const Draw2DTextFeedback& feedback)
{
    if (object == nullptr || path.m_size <= 1 || !object->findClassGUID(QOR_ELEMENT_2D_CLASS_GUID)) return;
    const IElement* element = interfaceCast<const IElement*>(object);
    if (element == nullptr) return;
    // Both ends start from the same preset value, which goes to the search unchanged if the parse
    // sets no range.
    Pair<unsigned int, unsigned int> range(0xFFFFFFFEu, 0xFFFFFFFEu);
    const String name = path.parseBraketsStringAndIndexRange("nodes", '[', ']', &range);
    if (name.m_size <= 1) return;
    IListOfObjects* found = element->findElementsByNameAndIndexRange(name, range.m_first, range.m_second, 1, nullptr);
    if (found == nullptr) return;
    // Several elements can match, and each text element among them receives the same results.
    // Entries that do not fit are skipped rather than ending the function, so the release after
    // the loop is always reached.
    for (ListOfObjectsIterator it = found->begin(); it != found->end(); ++it) {
        if (*it == nullptr || !(*it)->findClassGUID(QOR_TEXT_ELEMENT_2D_CLASS_GUID)) continue;
        ITextElement2D<float>* text = interfaceCast<ITextElement2D<float>*>(*it);
        if (text == nullptr) continue;
        TextElement2DReserved<float>* reserved = text->getTextElement2DReserved();
        reserved->setTempSolvedRect(feedback.m_solvedRect);
        reserved->setTempSolvedTransform(feedback.m_solvedTransform);
        reserved->setTempMaxTextWidth(feedback.m_maxTextWidth);
        reserved->setTempScreenLines(feedback.m_screenLines);
        reserved->setTempTotalLines(feedback.m_totalLines);
        reserved->setTempCursorXPositionInScreenCoords(feedback.m_cursorXPositionInScreenCoords);
        reserved->setTempCursorYPositionInScreenCoords(feedback.m_cursorYPositionInScreenCoords);
        reserved->setTempCursorXPositionInRelativeCoords(feedback.m_cursorXPositionInRelativeCoords);
        reserved->setTempCursorYPositionInRelativeCoords(feedback.m_cursorYPositionInRelativeCoords);
        reserved->setTempCursorYPositionInLines(feedback.m_cursorYPositionInLines);
        reserved->setTempCursorFeedback(feedback.m_cursorFeedback);
        reserved->setTempPointerOnCharInBytes(feedback.m_pointerOnCharInBytes);
        reserved->setTempPointerFeedback(feedback.m_pointerFeedback);
    }
    // The search hands over a list with a reference for the caller; the returns above all come
    // before it was obtained.
    found->release();
}

// Only scenes over float are drawn.
template void GraphicsEngine2D::drawElement<float>(IElement2D<float>*, IElement2D<float>*, const PointerFeedbackQuery*);

} // namespace qor
