// The declaration shared by the device-side classes of the graphics core (the default device,
// command buffers, drawables, font faces, the context and its rendering layers): one level over
// Base implementing I<Class>, with only the init and release levels, its own identity (names, class
// GUIDs, the GUID walks of its base) and a companion that runs its levels.
#ifndef QOR_GRAPHICS_DEVICE_OBJECT_LEVEL_H
#define QOR_GRAPHICS_DEVICE_OBJECT_LEVEL_H

#include "qor_api_graphics.h"
#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"
#include "qor_countedReference.h"
#include "qor_frame.h"
#include "qor_graphicsWrappers.h"
#include "qor_wrapper.h"

#define QOR_DECLARE_DEVICE_OBJECT_LEVEL(Class, Base, OPERATIONS, MEMBERS) \
    class Class : public Base, public virtual I##Class { \
    public: \
        Class(); \
        ~Class() override; \
\
        QOR_DECLARE_FRAME_CLASS_NAMES() \
        QOR_DECLARE_FRAME_CLASS_WALKS() \
        OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION) \
\
        void init_This(); \
        void release_This(); \
\
        MEMBERS \
        InitReleaseReserved<Class, Class##Reserved>* m_##Class##Reserved; \
\
    private: \
        Class(const Class&) = delete; \
        Class& operator=(const Class&) = delete; \
    };

// Constructor, destructor and identity. BIND runs before the level is set up: a root class makes
// the implementation its qor::WObject part wraps (WObject::initObjectInterface();).
#define QOR_DEFINE_DEVICE_OBJECT_LIFETIME(Class, Base, classGUID, BIND) \
    Class::Class() : m_##Class##Reserved(nullptr) \
    { \
        BIND \
        m_##Class##Reserved = new InitReleaseReserved<Class, Class##Reserved>(this); \
        Class::init_This(); \
    } \
    Class::~Class() \
    { \
        Class::release_This(); \
        m_##Class##Reserved->release(); \
    } \
    QOR_DEFINE_OBJECT_NAMES(Class, Base, I##Class, classGUID) \
    QOR_DEFINE_OBJECT_WALKS(Class, Base)

// The same with the companion getter, the interface's last operation.
#define QOR_DEFINE_DEVICE_OBJECT_LEVEL(Class, Base, classGUID, BIND) \
    QOR_DEFINE_DEVICE_OBJECT_LIFETIME(Class, Base, classGUID, BIND) \
    Class##Reserved* Class::get##Class##Reserved() const { return m_##Class##Reserved; }

#endif
