// The declaration shared by the graphics classes generated from field tables (value nodes, texture
// levels, material stages): one level over Base implementing I<Class>, its lifecycle levels, the
// members given and its companion.
#ifndef QOR_GRAPHICS_CLASS_LEVEL_H
#define QOR_GRAPHICS_CLASS_LEVEL_H

#include "qor_backwardsReserved.h"

#define QOR_DECLARE_GRAPHICS_CLASS_LEVEL(Class, Base, OPERATIONS, MEMBERS, reservedMember) \
    QOR_DECLARE_BACKWARDS_RESERVED_OF(Class##BackwardsReserved, Class, I##Class, Class##Reserved) \
    class Class : public Base, public virtual I##Class { \
    public: \
        Class(); \
        ~Class() override; \
\
        QOR_DECLARE_OBJECT_CLASS_IDENTITY() \
        OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION) \
\
        void init_This(); \
        void release_This(); \
        void copy_Backwards(const Class* p_src); \
        bool_t readSerialized_Backwards(IDeserializer* deserializer); \
        bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                         bool_t& headerFlag); \
\
        MEMBERS \
        Class##BackwardsReserved* reservedMember; \
\
    private: \
        Class(const Class&) = delete; \
        Class& operator=(const Class&) = delete; \
    };

#endif
