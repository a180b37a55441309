// The object operations every class of the vulkan module answers itself (names, version 100, class
// GUIDs and the GUID walks); the rest are its wrapper's.
#ifndef QOR_LIB_VULKAN_VULKAN_OBJECT_IDENTITY_H
#define QOR_LIB_VULKAN_VULKAN_OBJECT_IDENTITY_H

#include "qor_backwardsReserved.h"
#include "qor_classGUIDs.h"

#define QOR_DECLARE_VULKAN_OBJECT_IDENTITY() \
    const String& getClassName() const override; \
    unsigned int getClassVersion() const override; \
    const guid_t& getClassGUID() const override; \
    bool_t findClassGUID(const guid_t& classGUID) const override; \
    IObject* findInterfaceObjectByClassGUID(const guid_t& classGUID) const override; \
    void collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const override; \
    void collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const override; \
    void replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) override;

// Class answers the name associated with it and its own GUID, then its wrapper Base's.
#define QOR_DEFINE_VULKAN_OBJECT_IDENTITY(Class, Base, classGUID) \
    QOR_DEFINE_OBJECT_NAMES(Class, Base, Class, classGUID) \
    QOR_DEFINE_OBJECT_WALKS(Class, Base) \
    unsigned int Class::getClassVersion() const { return 100; }

#endif
