#include "qor_multiAspect.h"

#include "qor_serializedField.h"
#include "qor_serializerObjects.h"

namespace qor {

namespace {

QOR_SERIALIZED_KEY(featureKey, "feature")
QOR_SERIALIZED_KEY(stateKey, "state")
QOR_SERIALIZED_KEY(actionKey, "action")
QOR_SERIALIZED_KEY(elementLayersKey, "elementLayers")
QOR_SERIALIZED_KEY(normalText, "Normal")

} // namespace

// ---- qor::ElementAspect

ElementAspect::ElementAspect() : m_elementAspectReserved(nullptr)
{
    WObject::initObjectInterface();
    m_elementAspectReserved = new BackwardsReserved<ElementAspect, IElementAspect, ElementAspectReserved>(this);
    init_This();
}

ElementAspect::~ElementAspect()
{
    ElementAspect::release_This();
    m_elementAspectReserved->release();
}

QOR_DEFINE_OBJECT_COPY_IDENTITY(ElementAspect, WObject, IElementAspect, QOR_ELEMENT_ASPECT_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(ElementAspect)
QOR_DEFINE_OBJECT_WRITE_FRAME(ElementAspect)

unsigned int ElementAspect::getClassVersion() const { return 100; }

// The layer GUIDs are references to the holder's children, not resources: never collected.
void ElementAspect::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const
{
    WObject::collectResourceGUIDReferences(recursive, references);
}

void ElementAspect::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    WObject::collectGUIDsWhereAvailable(recursive, guids);
}

// A layer follows its child to a new GUID; a null layer stays null.
void ElementAspect::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    WObject::replaceGUIDsWhereAvailable(recursive, oldToNew);
    for (unsigned long index = 0; index < m_elementLayers.getSize(); ++index) {
        ObjectGUIDReference& layer = m_elementLayers[index];
        if (isNullGUID(layer.getGUID())) continue;
        HashMap<guid_t, guid_t>::iterator found = oldToNew.find(layer.getGUID());
        if (found != oldToNew.end()) layer.setGUID(found->m_second);
    }
}

void ElementAspect::init_This()
{
    m_feature = normalText();
    m_state = normalText();
    m_action = normalText();
}

void ElementAspect::release_This()
{
    m_feature.clear();
    m_state.clear();
    m_action.clear();
    m_elementLayers.clear();
}

void ElementAspect::copy_Backwards(const ElementAspect* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_feature = p_src->m_feature;
    m_state = p_src->m_state;
    m_action = p_src->m_action;
    m_elementLayers.clear();
    for (unsigned long index = 0; index < p_src->m_elementLayers.getSize(); ++index)
        m_elementLayers.pushBack(p_src->m_elementLayers[index]);
}

bool_t ElementAspect::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!WObject::readSerialized_This(deserializer)) return 0;
    bool_t found = 0;
    if (!deserializer->readSingleStringVariable(featureKey(), found, m_feature, nullptr) ||
        !deserializer->readSingleStringVariable(stateKey(), found, m_state, nullptr) ||
        !deserializer->readSingleStringVariable(actionKey(), found, m_action, nullptr))
        return 0;
    return readMultipleStructureTypeVariables(deserializer, elementLayersKey(), found, m_elementLayers);
}

// The texts are attributes of the first text pass; the layers a list of the element pass.
bool_t ElementAspect::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                bool_t& headerFlag)
{
    if (!WObject::writeSerialized_This(serializer, propertyPass, headerPass, headerFlag)) return 0;
    if (!writeSingleStringField(serializer, featureKey(), m_feature, propertyPass, headerPass, headerFlag) ||
        !writeSingleStringField(serializer, stateKey(), m_state, propertyPass, headerPass, headerFlag) ||
        !writeSingleStringField(serializer, actionKey(), m_action, propertyPass, headerPass, headerFlag))
        return 0;
    const uint32_t count = static_cast<uint32_t>(m_elementLayers.getSize());
    if (headerPass)
        return writeHeaderMultipleStructureTypeVariables(serializer, elementLayersKey(), count,
                                                         m_elementLayers.getData(), headerFlag);
    if (!isElementPass(propertyPass)) return 1;
    return writeMultipleStructureTypeVariables(serializer, elementLayersKey(), count, m_elementLayers.getData());
}

const String& ElementAspect::getFeature() const { return m_feature; }
void ElementAspect::setFeature(const String& feature) { m_feature = feature; }
const String& ElementAspect::getState() const { return m_state; }
void ElementAspect::setState(const String& state) { m_state = state; }
const String& ElementAspect::getAction() const { return m_action; }
void ElementAspect::setAction(const String& action) { m_action = action; }

void ElementAspect::pushBackElementLayer(const guid_t& layerGUID)
{
    ObjectGUIDReference layer;
    layer.setGUID(layerGUID);
    m_elementLayers.pushBack(layer);
}

// The later layers move one place down, keeping their order (and, like every moved layer, only
// their GUIDs).
bool_t ElementAspect::removeElementLayer(uint32_t index)
{
    const unsigned long count = m_elementLayers.getSize();
    if (index >= count) return 0;
    for (unsigned long position = index; position + 1 < count; ++position)
        m_elementLayers[position] = m_elementLayers[position + 1];
    m_elementLayers.popBackRange(nullptr, 1);
    return 1;
}
void ElementAspect::clearAllElementLayers() { m_elementLayers.clear(); }
const Array<ObjectGUIDReference>& ElementAspect::getElementLayers() const { return m_elementLayers; }
Array<ObjectGUIDReference>& ElementAspect::getMutableElementLayers() { return m_elementLayers; }
ElementAspectReserved* ElementAspect::getElementAspectReserved() const { return m_elementAspectReserved; }

} // namespace qor
