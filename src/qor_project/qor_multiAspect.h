// Element aspects: one look of a multi-aspect element, named by a feature, a state and an action,
// with the element layers (GUIDs of the holder's direct children) shown while it is selected. The
// aspect only stores them: the holder resolves the layers against its own children.
#ifndef QOR_PROJECT_MULTI_ASPECT_H
#define QOR_PROJECT_MULTI_ASPECT_H

#include "qor_api_project.h"
#include "qor_backwardsReserved.h"
#include "qor_projectMembers.h"
#include "qor_wrapper.h"

namespace qor {

class ElementAspect : public WObject, public virtual IElementAspect {
public:
    ElementAspect();
    ~ElementAspect() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    unsigned int getClassVersion() const override;
    QOR_IELEMENT_ASPECT_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    // Copies of the layers keep only the GUIDs: each copy resolves against its own holder.
    QOR_DECLARE_CLASS_LEVELS(ElementAspect)

    String m_feature;
    String m_state;
    String m_action;
    Array<ObjectGUIDReference> m_elementLayers;
    ElementAspectReserved* m_elementAspectReserved;

private:
    ElementAspect(const ElementAspect&) = delete;
    ElementAspect& operator=(const ElementAspect&) = delete;
};

} // namespace qor

#endif
