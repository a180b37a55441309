// The class identity that every GUI class over T defines the same way: its registered name (that of
// its interface), version 100, the scalar type, its class GUID and the lookups by class GUID that
// answer for this level and ask the wrapper level below for the rest.
#ifndef QOR_GUI_CLASS_IDENTITY_H
#define QOR_GUI_CLASS_IDENTITY_H

#include "qor_backwardsReserved.h"

#define QOR_DEFINE_GUI_CLASS_IDENTITY_OVER_T(Class, Base, Interface, classGUID) \
    QOR_DEFINE_OBJECT_NAMES_IN(template <typename T>, Class<T>, Base, Interface<T>, classGUID) \
    template <typename T> \
    unsigned int Class<T>::getClassVersion() const \
    { \
        return 100; \
    } \
    template <typename T> \
    VariableTypeEnum Class<T>::getClassVariableTypeEnum() const \
    { \
        return qor_getVariableTypeEnum<T>(nullptr); \
    } \
    template <typename T> \
    unsigned long Class<T>::getClassVariableTypeSize() const \
    { \
        return sizeof(T); \
    }

#endif
