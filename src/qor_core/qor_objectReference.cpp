// The resource IDs' reflection paths. Out of line on purpose: the first of them anchors each
// record's virtual table here, so the units that only embed a resource ID do not each generate the
// record's virtual functions and the key maps they reach.
#include "qor_objectReference.h"

namespace qor {

VariableReferenceAbstract* ResourceID::getVariableReferenceByPath(const String& path)
{
    switch (findFieldByPath(path)) {
    case ResourceIDField::GUID: return new VariableReference<guid_t>(&m_guid);
    case ResourceIDField::SUB_DATA_ID: return new VariableReference<unsigned int>(&m_subDataID);
    case ResourceIDField::NAME: return new VariableReference<String>(&static_cast<NamedResourceID*>(this)->m_name);
    default: return nullptr;
    }
}

ResourceIDField ResourceID::findFieldByPath(const String& path) const
{
    static const char* keys[] = {"guidRef", "subDataID"};
    static const HashMap<String, unsigned int>* const keyMap = String::createMapOfStringCases(2, keys);
    String root, rest;
    String::getStringPathRoot(path, root, rest);
    if (rest.m_size > 1) return ResourceIDField::NONE;
    unsigned int index = 0;
    switch (String::getCaseFromString(root, index, *keyMap)) {
    case 0: return ResourceIDField::GUID;
    case 1: return ResourceIDField::SUB_DATA_ID;
    default: return ResourceIDField::NONE;
    }
}

ResourceIDField NamedResourceID::findFieldByPath(const String& path) const
{
    static const char* keys[] = {"name"};
    static const HashMap<String, unsigned int>* const keyMap = String::createMapOfStringCases(1, keys);
    String root, rest;
    String::getStringPathRoot(path, root, rest);
    unsigned int index = 0;
    if (String::getCaseFromString(root, index, *keyMap) == 0)
        return rest.m_size > 1 ? ResourceIDField::NONE : ResourceIDField::NAME;
    return ResourceID::findFieldByPath(path);
}

} // namespace qor
