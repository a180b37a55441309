/*
 * Carries a store's variable map and template reference through copying, file exchange and GUID
 * renaming. For writing, the map is flattened to a list of its values without their keys; on
 * reading, the keys are rebuilt from the names the values carry. The map has one owner, so each
 * replacement drops the old map first.
 */
#include "qor_aspectVariableStore.h"

namespace qor {

namespace {

QOR_SERIALIZED_KEY(templatesCategory, "Templates")

} // namespace

void AspectVariableStore::release()
{
    clearMember(m_aspectVariables);
    m_aspectTemplate.clear();
}

void AspectVariableStore::copyFrom(const AspectVariableStore& source)
{
    // A source without a map leaves this store's own map in place, while the reference below is
    // assigned in either case.
    if (source.m_aspectVariables != nullptr) {
        // Cloning comes before the clearing, so copying a store onto itself does not destroy the
        // map being read.
        IHashMapOfObjects<String>* copied = cloneMember(source.m_aspectVariables);
        clearMember(m_aspectVariables);
        m_aspectVariables = copied;
    }
    m_aspectTemplate = source.m_aspectTemplate;
}

IListOfObjects* listOfMapValues(const IHashMapOfObjects<String>* map, const char* function)
{
    if (map == nullptr) return nullptr;
    IListOfObjects* list = qor_createObject<IListOfObjects>();
    if (list == nullptr) return nullptr;
    for (HashMapOfObjectsIterator<String> entry = map->beginConst(); entry != map->endConst(); ++entry) {
        if (entry->m_second == NULL) qor_assertFailed(function, "it->m_second != NULL");
        list->pushBack(entry->m_second);
    }
    return list;
}

void AspectVariableStore::takeReadList(IListOfObjects* list)
{
    // A null list keeps the current map; an empty one replaces it with an empty map.
    if (list == nullptr) return;
    clearMember(m_aspectVariables);
    m_aspectVariables = qor_createObject<IHashMapOfObjects<String> >();
    if (m_aspectVariables == nullptr) return;
    forEachItemOf(list, [&](IObject* item) {
        IAspectVariable* variable = asClassOf<IAspectVariable>(item);
        IVariableValueAbstract* value = variable != nullptr ? variable->getValue() : nullptr;
        // The map refuses a second entry of a name: the first one stays.
        if (value != nullptr) m_aspectVariables->pushBack(value->getName(), variable, nullptr);
    });
}

void AspectVariableStore::collectResourceGUIDReferences(HashMultiSet<String, guid_t>& references) const
{
    if (!isNullGUID(m_aspectTemplate.getGUID()))
        references.pushBack(templatesCategory(), m_aspectTemplate.getGUID(), nullptr);
}

void AspectVariableStore::replaceGUIDsWhereAvailable(HashMap<guid_t, guid_t>& oldToNew)
{
    // The GUID is looked up once, without following chains: with A to B and B to C, a reference to
    // A becomes B.
    if (isNullGUID(m_aspectTemplate.getGUID())) return;
    HashMap<guid_t, guid_t>::iterator renamed = oldToNew.findConst(m_aspectTemplate.getGUID());
    // The template object stays until the reference is bound again.
    if (renamed != oldToNew.endConst()) m_aspectTemplate.setGUID(renamed->m_second);
}

} // namespace qor
