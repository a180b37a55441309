// qor::isPlainDrawnClass: the walks of a frame ask each element which composite kind it is
// (instance, multi-aspect element, container view, widget); for the commonest elements, the plain
// rects and texts, the element's own class GUID answers all of these at once.
#ifndef QOR_API_PLAIN_ELEMENT_CLASS_H
#define QOR_API_PLAIN_ELEMENT_CLASS_H

#include "qor_api_object.h"
#include "qor_classGUIDs.h"

namespace qor {

// Whether the object is exactly a rect, framed rect or text element (null is not). A class GUID
// names one class, and none of these is an instance, a multi-aspect element, a container view or a
// widget: asking for those by class level would walk every level of the object's class to find
// nothing.
inline bool_t isPlainDrawnClass(const IObject* object)
{
    if (object == nullptr) return 0;
    const guid_t& classGUID = object->getClassGUID();
    return classGUID == QOR_RECT_ELEMENT_2D_CLASS_GUID || classGUID == QOR_TEXT_ELEMENT_2D_CLASS_GUID ||
           classGUID == QOR_FRAMED_RECT_ELEMENT_2D_CLASS_GUID;
}

} // namespace qor

#endif
