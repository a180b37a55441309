/*
 * Holds the 2D state of an element (transform, rectangles, sibling constraints, flags) along with
 * the results of solving its layout, and gives access to both. All values live in Element2D. Its
 * companion is created by the constructor with a pointer back to the element and reads and writes
 * the working values in place, so both sides see a change at once. One field visitor names what is
 * persistent, while a separate table serves look-ups by variable path. The matrix set through the
 * companion is the one the coordinate conversions use, so it has to be set before their results
 * mean anything.
 */
#include "qor_element2D.h"

#include "qor_elementFields.h"
#include "qor_fieldLookup.h"
#include "qor_interfaceCast.h"

namespace qor {

namespace {

namespace keys {
// The strings are the names under which values are stored, so renaming a C++ member is harmless
// but changing a string breaks the match with data already written.
QOR_SERIALIZED_KEY(transform, "transform")
QOR_SERIALIZED_KEY(cropRect, "cropRect")
QOR_SERIALIZED_KEY(canvasRect, "canvasRect")
QOR_SERIALIZED_KEY(useCanvasRect, "useCanvasRect")
QOR_SERIALIZED_KEY(stretchToCanvas, "stretchToCanvas")
QOR_SERIALIZED_KEY(clipContent, "clipContent")
QOR_SERIALIZED_KEY(parentTransform, "parentTransform")
QOR_SERIALIZED_KEY(integerPixels, "integerPixels")
QOR_SERIALIZED_KEY(hConstraintPrev, "hConstraintPrev")
QOR_SERIALIZED_KEY(vConstraintPrev, "vConstraintPrev")
QOR_SERIALIZED_KEY(hConstraintNext, "hConstraintNext")
QOR_SERIALIZED_KEY(vConstraintNext, "vConstraintNext")
QOR_SERIALIZED_KEY(solvedRect, "solvedRect")
} // namespace keys

// The 2D level's keys in file order, after the element level's.
template <typename T, class Visit>
bool_t visitElement2DKeys(Element2D<T>& e, Visit& visit)
{
    using namespace element_fields;
    // The chain stops at the first visit that returns false: if cropRect fails, canvasRect and
    // everything after it are not visited. The four constraints are passed as ObjectGUIDReference,
    // the type replaceGUIDsWhereAvailable also handles them by.
    return visit(keys::transform(), structure(e.m_transform)) && visit(keys::cropRect(), structure(e.m_cropRect)) &&
           visit(keys::canvasRect(), structure(e.m_canvasRect)) &&
           visit(keys::useCanvasRect(), flag(e.m_useCanvasRect)) &&
           visit(keys::stretchToCanvas(), flag(e.m_stretchToCanvas)) &&
           visit(keys::clipContent(), flag(e.m_clipContent)) &&
           visit(keys::parentTransform(), flag(e.m_parentTransform)) &&
           visit(keys::integerPixels(), flag(e.m_integerPixels)) &&
           visit(keys::hConstraintPrev(), structure<ObjectGUIDReference>(e.m_hConstraintPrev)) &&
           visit(keys::vConstraintPrev(), structure<ObjectGUIDReference>(e.m_vConstraintPrev)) &&
           visit(keys::hConstraintNext(), structure<ObjectGUIDReference>(e.m_hConstraintNext)) &&
           visit(keys::vConstraintNext(), structure<ObjectGUIDReference>(e.m_vConstraintNext)) &&
           visit(keys::solvedRect(), structure(e.m_solvedRect));
}

// The paths differ from the serialized keys: the solved origin and content rect can be reached
// here though they are not serialized, while the four constraints are serialized but have no path
// of their own here.
template <typename T>
VariableReferenceAbstract* lookupElement2DPath(Element2D<T>& element, const String& path)
{
    using namespace field_lookup;
    typedef Element2D<T> E;
    // The table holds pointers to members, not addresses inside one element, so a single static
    // copy per T serves every element.
    static const FieldCase<E> cases[] = {
        nestedContents<&E::m_transform>("transform"),
        nested<&E::m_cropRect>("cropRect"),
        nested<&E::m_canvasRect>("canvasRect"),
        exact<&E::m_useCanvasRect>("useCanvasRect"),
        exact<&E::m_stretchToCanvas>("stretchToCanvas"),
        exact<&E::m_clipContent>("clipContent"),
        exact<&E::m_parentTransform>("parentTransform"),
        exact<&E::m_integerPixels>("integerPixels"),
        nested<&E::m_solvedRect>("solvedRect"),
        nested<&E::m_solvedOrigin>("solvedOrigin"),
        nested<&E::m_contentRect>("contentRect"),
    };
    return lookup<Element>(element, path, cases);
}

} // namespace

// ---- qor::Element2DCompanion

template <typename T>
Element2DCompanion<T>::Element2DCompanion(Element2D<T>* owner)
    : TreeNodeBackwardsReserved<Element2D<T>, IElement2D<T>, Element2DReserved<T> >(owner)
{
}

template <typename T>
void Element2DCompanion<T>::copy_Backwards(const IElement2D<T>* source)
{
    this->copyLevel_Backwards(source, __PRETTY_FUNCTION__);
}

// Each use defines three accessors that go straight to the owner's field. The getters return
// references into the element, so they show later changes and must not outlive it. The setter
// stores the value and touches no dirty flag.
#define QOR_ELEMENT2D_COMPANION_VALUE(Type, Name, member) \
    template <typename T> \
    const Type& Element2DCompanion<T>::get##Name() const \
    { \
        return this->m_object->member; \
    } \
    template <typename T> \
    Type& Element2DCompanion<T>::getMutable##Name() \
    { \
        return this->m_object->member; \
    } \
    template <typename T> \
    void Element2DCompanion<T>::set##Name(const Type& value) \
    { \
        this->m_object->member = value; \
    }
// This is the matrix convertToAbsoluteCoords and convertToRelativeCoords apply, so setting it
// changes their results immediately.
QOR_ELEMENT2D_COMPANION_VALUE(Matrix3x3<T>, TempMatrix, m_tempMatrix)
QOR_ELEMENT2D_COMPANION_VALUE(Rect<T>, ParentSolvedRect, m_parentSolvedRect)
QOR_ELEMENT2D_COMPANION_VALUE(Rect<T>, SolvedRect, m_solvedRect)
QOR_ELEMENT2D_COMPANION_VALUE(Vector2<T>, SolvedOrigin, m_solvedOrigin)
QOR_ELEMENT2D_COMPANION_VALUE(Rect<T>, ContentRect, m_contentRect)
QOR_ELEMENT2D_COMPANION_VALUE(Rect<T>, BoundingRect, m_boundingRect)
QOR_ELEMENT2D_COMPANION_VALUE(Rect<T>, UnfoldedRect, m_unfoldedRect)
QOR_ELEMENT2D_COMPANION_VALUE(T, DisplayScaling, m_displayScaling)
#undef QOR_ELEMENT2D_COMPANION_VALUE

template <typename T>
IElement2D<T>* Element2DCompanion<T>::getTempPrevElement2D() const
{
    return this->m_object->m_tempPrevElement2D;
}

// The pointer is working state: init_This resets it to null, while release_This leaves it alone.
template <typename T>
void Element2DCompanion<T>::setTempPrevElement2D(IElement2D<T>* previous)
{
    this->m_object->m_tempPrevElement2D = previous;
}

// ---- qor::Element2D: construction and identity

template <typename T>
Element2D<T>::Element2D()
    : m_useCanvasRect(0), m_stretchToCanvas(0), m_clipContent(0), m_parentTransform(1), m_integerPixels(1),
      m_transformDirty(1), m_canvasRectDirty(1), m_transformUpdated(0), m_displayScaling(1),
      m_tempPrevElement2D(nullptr), m_element2DReserved(nullptr)
{
    // The companion is made before this level is initialised, and the destructor mirrors that by
    // releasing the level before the companion.
    m_element2DReserved = new Element2DCompanion<T>(this);
    // The qualified name keeps the call at this level even when a derived class has its own
    // init_This.
    Element2D<T>::init_This();
}

template <typename T>
Element2D<T>::~Element2D()
{
    // The Element base is destroyed after this body, so the children can still be walked here and
    // their bindings to each other dropped.
    Element2D<T>::release_This();
    m_element2DReserved->release();
}

// The visitor is handed in here, so a new persistent field goes into visitElement2DKeys.
// copy_Backwards and release_This list their fields by hand and need it added as well.
QOR_DEFINE_ELEMENT_LEVEL_OVER_T(Element2D, IElement2D, QOR_ELEMENT_2D_CLASS_GUID, visitElement2DKeys)

template <typename T>
void Element2D<T>::init_This()
{
    m_useCanvasRect = m_stretchToCanvas = m_clipContent = 0;
    m_parentTransform = m_integerPixels = 1;
    // A fresh element counts as not yet laid out: both dirty flags are set and m_transformUpdated
    // is clear.
    m_transformDirty = m_canvasRectDirty = 1;
    m_transformUpdated = 0;
    m_displayScaling = 1;
    m_tempPrevElement2D = nullptr;
}

// The parent's solved rect, the flags and the display scaling stay: init_This sets what it must.
template <typename T>
void Element2D<T>::release_This()
{
    // The layout binds siblings to each other as neighbours, each holding the other (two scroll bars
    // that end at each other): the children drop those bindings before the list lets them go, or they
    // would keep each other alive. Their GUIDs stay, so a later layout binds them again.
    if (const IListOfObjects* nodes = this->getNodes()) {
        for (ListOfObjectsIterator it = nodes->beginConst(); it != nodes->endConst(); ++it) {
            // The cast gives null for a child that is not a 2D element of the same T, such as a
            // double child under a float parent, and that child is skipped.
            IElement2D<T>* child = interfaceCast<IElement2D<T>*>(*it);
            if (child == nullptr) continue;
            for (GUIDReference<IElement2D<T> >* neighbour :
                 {&child->getMutableHConstraintPrev(), &child->getMutableVConstraintPrev(),
                  &child->getMutableHConstraintNext(), &child->getMutableVConstraintNext()}) {
                // An unbound reference holds no neighbour, so there is nothing to drop and its
                // GUID is left as it is.
                if (neighbour->getObject() == nullptr) continue;
                // The GUID is taken as a local copy because refObject rewrites the reference it
                // was read from.
                const guid_t guid = neighbour->getGUID();
                neighbour->refObject(nullptr, guid);
            }
        }
    }
    m_transform = Transform2D<T>();
    m_cropRect = Rect<T>();
    m_canvasRect = ExtRect<T>();
    // The element's own constraints are cleared outright, unlike those of the children above,
    // which keep their GUIDs.
    m_hConstraintPrev.clear();
    m_vConstraintPrev.clear();
    m_hConstraintNext.clear();
    m_vConstraintNext.clear();
    // With the identity the conversions return a point unchanged: (3, 4) becomes (3, 4, 1) and
    // comes back as (3, 4).
    m_tempMatrix.setIdentity();
    m_solvedRect = Rect<T>();
    m_solvedOrigin = Vector2<T>();
    m_contentRect = Rect<T>();
    m_boundingRect = Rect<T>();
    m_unfoldedRect = Rect<T>();
}

// ---- copying, serialization and GUID walks

template <typename T>
void Element2D<T>::copy_Backwards(const Element2D<T>* p_src)
{
    // The source is dereferenced unconditionally below, so a null one is a caller's error, not an
    // empty copy.
    QOR_ASSERT(p_src != NULL);
    Element::copy_Backwards(p_src);
    m_transform = p_src->m_transform;
    m_cropRect = p_src->m_cropRect;
    m_canvasRect = p_src->m_canvasRect;
    m_useCanvasRect = p_src->m_useCanvasRect;
    m_stretchToCanvas = p_src->m_stretchToCanvas;
    m_clipContent = p_src->m_clipContent;
    m_parentTransform = p_src->m_parentTransform;
    m_integerPixels = p_src->m_integerPixels;
    // By GUID only: the copies are dirty and bound again among the copy's siblings.
    m_hConstraintPrev = p_src->m_hConstraintPrev;
    m_vConstraintPrev = p_src->m_vConstraintPrev;
    m_hConstraintNext = p_src->m_hConstraintNext;
    m_vConstraintNext = p_src->m_vConstraintNext;
    // The solved rect is copied because it is persistent: the fields copied here are exactly those
    // visitElement2DKeys visits. The temporary matrix, solved origin, content, bounding and
    // unfolded rects, display scaling and dirty flags keep the values the target already had.
    m_solvedRect = p_src->m_solvedRect;
}

template <typename T>
void Element2D<T>::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const
{
    Element::collectResourceGUIDReferences(recursive, references);
}

// This level adds nothing to the list; the constraint GUIDs are not reported here, although
// replaceGUIDsWhereAvailable does rewrite them.
template <typename T>
void Element2D<T>::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    Element::collectGUIDsWhereAvailable(recursive, guids);
}

// A constraint naming a renamed sibling takes the new GUID and is bound again; its object stays.
template <typename T>
void Element2D<T>::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    Element::replaceGUIDsWhereAvailable(recursive, oldToNew);
    ObjectGUIDReference* constraints[] = {&m_hConstraintPrev, &m_vConstraintPrev, &m_hConstraintNext,
                                          &m_vConstraintNext};
    for (ObjectGUIDReference* constraint : constraints) {
        // A null GUID means the side has no constraint, so it is never looked up.
        if (isNullGUID(constraint->getGUID())) continue;
        HashMap<guid_t, guid_t>::iterator renamed = oldToNew.findConst(constraint->getGUID());
        // Each constraint is looked up once, so renames do not chain: with A to B and B to C in
        // the map, a constraint on A ends at B. A GUID missing from the map stays unchanged.
        if (renamed != oldToNew.endConst()) constraint->setGUID(renamed->m_second);
    }
}

// ---- variable paths

template <typename T>
VariableReferenceAbstract* Element2D<T>::getVariableReferenceByPath(const String& path)
{
    return lookupElement2DPath(*this, path);
}

template <typename T>
bool_t Element2D<T>::setVariableValueByPath(const String& path, IVariableValueAbstract* value)
{
    return Element::setVariableValueByPath(path, value);
}

// ---- accessors and conversions

#define QOR_ELEMENT2D_VALUE(Type, Name, member) \
    template <typename T> \
    const Type& Element2D<T>::get##Name() const \
    { \
        return member; \
    } \
    template <typename T> \
    Type& Element2D<T>::getMutable##Name() \
    { \
        return member; \
    } \
    template <typename T> \
    void Element2D<T>::set##Name(const Type& value) \
    { \
        member = value; \
    }
// These setters only store. setTransform, for example, leaves m_transformDirty as it was, and so
// does writing through getMutableTransform; marking the element dirty is a separate call.
QOR_ELEMENT2D_VALUE(Transform2D<T>, Transform, m_transform)
QOR_ELEMENT2D_VALUE(Rect<T>, CropRect, m_cropRect)
QOR_ELEMENT2D_VALUE(ExtRect<T>, CanvasRect, m_canvasRect)
QOR_ELEMENT2D_VALUE(GUIDReference<IElement2D<T> >, HConstraintPrev, m_hConstraintPrev)
QOR_ELEMENT2D_VALUE(GUIDReference<IElement2D<T> >, VConstraintPrev, m_vConstraintPrev)
QOR_ELEMENT2D_VALUE(GUIDReference<IElement2D<T> >, HConstraintNext, m_hConstraintNext)
QOR_ELEMENT2D_VALUE(GUIDReference<IElement2D<T> >, VConstraintNext, m_vConstraintNext)
#undef QOR_ELEMENT2D_VALUE

#define QOR_ELEMENT2D_FLAG(test, Name, member) \
    template <typename T> \
    bool_t Element2D<T>::test() const \
    { \
        return member; \
    } \
    template <typename T> \
    void Element2D<T>::set##Name(bool_t value) \
    { \
        member = value; \
    }
QOR_ELEMENT2D_FLAG(hasUseCanvasRect, UseCanvasRect, m_useCanvasRect)
QOR_ELEMENT2D_FLAG(isStretchedToCanvas, StretchToCanvas, m_stretchToCanvas)
QOR_ELEMENT2D_FLAG(hasClipContent, ClipContent, m_clipContent)
QOR_ELEMENT2D_FLAG(hasParentTransform, ParentTransform, m_parentTransform)
QOR_ELEMENT2D_FLAG(hasIntegerPixels, IntegerPixels, m_integerPixels)
QOR_ELEMENT2D_FLAG(isTransformDirty, TransformDirty, m_transformDirty)
QOR_ELEMENT2D_FLAG(isCanvasRectDirty, CanvasRectDirty, m_canvasRectDirty)
QOR_ELEMENT2D_FLAG(isTransformUpdated, TransformUpdated, m_transformUpdated)
#undef QOR_ELEMENT2D_FLAG

namespace {

// The point gets 1 as its third coordinate so that the matrix can translate it, and the result is
// divided by its own third coordinate: (8, 6, 2) gives (4, 3). An affine matrix leaves that
// coordinate at 1 and the division changes nothing. It must not come out as zero.
template <typename T>
Vector2<T> transformPoint(const Matrix3x3<T>& matrix, const Vector2<T>& point)
{
    const Vector3<T> result = matrix * Vector3<T>(point.x, point.y, 1);
    return Vector2<T>(result.x / result.z, result.y / result.z);
}

} // namespace

// The result is as current as the matrix last stored; nothing is recomputed here, even when the
// transform is marked dirty.
template <typename T>
Vector2<T> Element2D<T>::convertToAbsoluteCoords(const Vector2<T>& point) const
{
    return transformPoint(m_tempMatrix, point);
}

template <typename T>
Vector2<T> Element2D<T>::convertToRelativeCoords(const Vector2<T>& point) const
{
    // inverse() works in place, so it runs on a copy and the stored matrix survives. The matrix
    // must be invertible. With a plain scaling by 2, the absolute point (10, 6) gives the relative
    // point (5, 3). The inverse is computed anew on every call.
    Matrix3x3<T> inverse = m_tempMatrix;
    inverse.inverse();
    return transformPoint(inverse, point);
}

// The companion belongs to the element, whose destructor releases it.
template <typename T>
Element2DReserved<T>* Element2D<T>::getElement2DReserved() const
{
    return m_element2DReserved;
}

// The template bodies are in this source file, so other sources can link only against the
// instances named here. Another coordinate type needs its own pair of lines.
template class Element2DCompanion<float>;
template class Element2DCompanion<double>;
template class Element2D<float>;
template class Element2D<double>;

} // namespace qor
