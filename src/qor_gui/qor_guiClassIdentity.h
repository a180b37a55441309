// The class identity that every GUI class over T defines the same way: its registered name (that of
// its interface), version 100, the scalar type, its class GUID and the lookups by class GUID that
// answer for this level and ask the wrapper level below for the rest.
#ifndef QOR_GUI_CLASS_IDENTITY_H
#define QOR_GUI_CLASS_IDENTITY_H

#include "qor_backwardsReserved.h"
#include "qor_projectMembers.h"

#define QOR_DEFINE_GUI_CLASS_IDENTITY_OVER_T(Class, Base, Interface, classGUID) \
    QOR_DEFINE_OBJECT_NAMES_IN(template <typename T>, Class<T>, Base, Interface<T>, classGUID) \
    QOR_DEFINE_SCALAR_CLASS_VERSION(Class)

#endif
