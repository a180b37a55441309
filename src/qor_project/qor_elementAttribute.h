// The graphics, physics and audio attributes that elements hold in their attribute arrays. They
// carry no data of their own: they give the three kinds a class identity and a place in files, and
// the graphics kind answers its slot operations with empty results that real paints (extending it
// through qor::WGraphicsAttribute) replace. Each extends the core object through qor::WObject: the
// held qor::Object keeps the object level, the only level of a file record.
#ifndef QOR_PROJECT_ELEMENT_ATTRIBUTE_H
#define QOR_PROJECT_ELEMENT_ATTRIBUTE_H

#include "qor_api_project.h"
#include "qor_backwardsReserved.h"
#include "qor_wrapper.h"

// (class, operation list of its interface, class GUID)
#define QOR_ELEMENT_ATTRIBUTE_CLASSES(X) \
    X(GraphicsAttribute, QOR_IGRAPHICS_ATTRIBUTE_OPERATIONS, QOR_GRAPHICS_ATTRIBUTE_CLASS_GUID) \
    X(PhysicsAttribute, QOR_IPHYSICS_ATTRIBUTE_OPERATIONS, QOR_PHYSICS_ATTRIBUTE_CLASS_GUID) \
    X(AudioAttribute, QOR_IAUDIO_ATTRIBUTE_OPERATIONS, QOR_AUDIO_ATTRIBUTE_CLASS_GUID)

namespace qor {

#define QOR_DECLARE_ELEMENT_ATTRIBUTE(Name, OPERATIONS, classGUID) \
    class Name : public WObject, public virtual I##Name { \
    public: \
        Name(); \
        ~Name() override; \
        \
        QOR_DECLARE_OBJECT_CLASS_IDENTITY() \
        unsigned int getClassVersion() const override; \
        OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION) \
        \
        /* This class's own levels: nothing of its own, the WObject level where they chain. */ \
        void init_This(); \
        void release_This(); \
        void copy_Backwards(const Name* p_src); \
        bool_t readSerialized_Backwards(IDeserializer* deserializer); \
        bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                         bool_t& headerFlag); \
        \
        Name##Reserved* m_reserved; \
        \
    private: \
        Name(const Name&) = delete; \
        Name& operator=(const Name&) = delete; \
    };
QOR_ELEMENT_ATTRIBUTE_CLASSES(QOR_DECLARE_ELEMENT_ATTRIBUTE)
#undef QOR_DECLARE_ELEMENT_ATTRIBUTE

} // namespace qor

#endif
