/*
 * Lets an element carry several named aspects, each a feature, state and action with a list of
 * child layers, and choose one as current. MultiAspectLevel holds the shared logic: a map from the
 * joined texts to the aspects, the three selected texts and a pointer to the current aspect. The
 * plain, 2D and 3D element classes each own one as m_multiAspect and forward initialising,
 * copying, reading, writing and GUID replacement to it after their base class. Layers are stored
 * as GUIDs and resolved to child objects when the running aspect is asked for them. The current
 * aspect must be dropped or looked up again whenever the map changes under it.
 */
#include "qor_multiAspect.h"

#include "qor_interfaceCast.h"
#include "qor_nodePath.h"
#include "qor_recordSerialization.h"
#include "qor_serializedField.h"
#include "qor_serializerObjects.h"

namespace qor {

namespace {

// The key texts are part of the stored format: renaming one means data written under the old name
// no longer matches. Two entries are not field keys: normalText is the fallback selection text and
// listOfObjectsType is the type name passed when the aspect list is read.
QOR_SERIALIZED_KEY(featureKey, "feature")
QOR_SERIALIZED_KEY(stateKey, "state")
QOR_SERIALIZED_KEY(actionKey, "action")
QOR_SERIALIZED_KEY(elementLayersKey, "elementLayers")
QOR_SERIALIZED_KEY(normalText, "Normal")
QOR_SERIALIZED_KEY(aspectsKey, "aspects")
QOR_SERIALIZED_KEY(selectedAspectFeatureKey, "selectedAspectFeature")
QOR_SERIALIZED_KEY(selectedAspectStateKey, "selectedAspectState")
QOR_SERIALIZED_KEY(selectedAspectActionKey, "selectedAspectAction")
QOR_SERIALIZED_KEY(listOfObjectsType, "ListOfObjects")

// The key of an aspect: its three texts joined without a separator.
String aspectKey(const String& feature, const String& state, const String& action)
{
    // Feature "Normal", state "Normal" and action "Hover" give "NormalNormalHover". Adding,
    // selecting and reading all build their keys here, so a change of the rule applies to them
    // together.
    return feature + state + action;
}

// Dereferences the aspect without a check, so callers must rule out null first.
String aspectKeyOf(const IElementAspect* aspect)
{
    return aspectKey(aspect->getFeature(), aspect->getState(), aspect->getAction());
}

bool_t isElementAspect(const IObject* object)
{
    // Tests the class GUID rather than a C++ type, and answers 0 for null, so callers can pass the
    // result of a failed lookup directly.
    return object != nullptr && object->findClassGUID(QOR_ELEMENT_ASPECT_CLASS_GUID);
}

bool_t isElementObject(const IObject* object)
{
    return object != nullptr && object->findClassGUID(QOR_ELEMENT_CLASS_GUID);
}

// The first reference that an element listed under a node path gives for rest; every list is
// released.
VariableReferenceAbstract* findInListed(IListOfObjects* listed, const String& rest)
{
    // Takes over the caller's reference to the list: it is released after the search whether or
    // not a match was found, and callers must not use it afterwards. Entries that do not cast to
    // IElement are passed over.
    VariableReferenceAbstract* reference = nullptr;
    if (listed == nullptr) return nullptr;
    for (ListOfObjectsIterator it = listed->begin(); reference == nullptr && it != listed->end(); ++it) {
        IElement* element = interfaceCast<IElement*>(*it);
        if (element != nullptr) reference = element->getVariableReference(rest);
    }
    listed->release();
    return reference;
}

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
    // Texts and layers are cleared before the companion is released. The qualified name makes
    // plain that this level's version runs, as virtual dispatch in a destructor would not reach a
    // derived class.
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
        // Taken by reference so that setGUID changes the stored layer. A GUID with no entry in the
        // map is kept, since it may name a child that was not renumbered.
        ObjectGUIDReference& layer = m_elementLayers[index];
        if (isNullGUID(layer.getGUID())) continue;
        HashMap<guid_t, guid_t>::iterator found = oldToNew.find(layer.getGUID());
        if (found != oldToNew.end()) layer.setGUID(found->m_second);
    }
}

void ElementAspect::init_This()
{
    // A new aspect therefore has the key "NormalNormalNormal". The layer list is not touched here;
    // release_This empties it.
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
    // The target's own layers go first, so that the result is the source's list in the source's
    // order rather than the two lists joined.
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
    // The header pass announces the list with its count, and the element pass writes the entries.
    // In the remaining passes there is nothing to do for the layers, which counts as success.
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
    // The new layer carries just the GUID; getRunningAspectLayers attaches the child object when
    // it first needs it. No check is made that the GUID names a child or is new to the list.
    ObjectGUIDReference layer;
    layer.setGUID(layerGUID);
    m_elementLayers.pushBack(layer);
}

// The later layers move one place down, keeping their order (and, like every moved layer, only
// their GUIDs).
bool_t ElementAspect::removeElementLayer(uint32_t index)
{
    const unsigned long count = m_elementLayers.getSize();
    // Also covers an empty list, where no index is valid; nothing has been changed when 0 is
    // returned.
    if (index >= count) return 0;
    // With four layers and index 1, position 1 takes layer 2 and position 2 takes layer 3; the old
    // last place is then surplus. Writing position + 1 < count keeps the read inside the array.
    // For the last index the loop does not run and the pop alone removes the layer.
    for (unsigned long position = index; position + 1 < count; ++position)
        m_elementLayers[position] = m_elementLayers[position + 1];
    m_elementLayers.popBackRange(nullptr, 1);
    return 1;
}
void ElementAspect::clearAllElementLayers() { m_elementLayers.clear(); }
const Array<ObjectGUIDReference>& ElementAspect::getElementLayers() const { return m_elementLayers; }
Array<ObjectGUIDReference>& ElementAspect::getMutableElementLayers() { return m_elementLayers; }
ElementAspectReserved* ElementAspect::getElementAspectReserved() const { return m_elementAspectReserved; }

// ---- qor::MultiAspectLevel

template <class Interface>
void MultiAspectLevel<Interface>::init()
{
    // Overwrites the map pointer without releasing it, so this belongs on a new level or after
    // release(), not on one still holding aspects.
    m_aspects = nullptr;
    m_currentAspect = nullptr;
    m_selectedAspectFeature = m_defaultSelection;
    m_selectedAspectState = m_defaultSelection;
    m_selectedAspectAction = m_defaultSelection;
}

template <class Interface>
void MultiAspectLevel<Interface>::release()
{
    // The pointer is borrowed from the map and holds no reference of its own, so it is simply set
    // to null, and before the map that keeps the aspect is let go.
    m_currentAspect = nullptr;
    clearMember(m_aspects);
    m_selectedAspectFeature.clear();
    m_selectedAspectState.clear();
    m_selectedAspectAction.clear();
}

// The key is computed from the aspect's texts at this moment. Changing the feature, state or
// action afterwards does not move the entry: lookups still need the old key until the map is
// rebuilt, as read() does.
template <class Interface>
bool_t MultiAspectLevel<Interface>::pushBackAspect(IElementAspect* aspect)
{
    if (aspect == nullptr) return 0;
    IHashMapOfObjects<String>* aspects = getMutableMember(m_aspects, 0);
    return aspects != nullptr && aspects->pushBack(aspectKeyOf(aspect), aspect, nullptr);
}

template <class Interface>
bool_t MultiAspectLevel<Interface>::removeAspect(const String& key)
{
    if (m_aspects == nullptr) return 0;
    HashMapOfObjectsIterator<String> found = m_aspects->find(key);
    if (found == m_aspects->end()) return 0;
    // The pointer must be dropped before the entry goes, since the map's removal may end the
    // aspect's life. The three selected texts stay as they are, so later selections still combine
    // with them.
    if (found->m_second == m_currentAspect) m_currentAspect = nullptr;
    return m_aspects->remove(key);
}

template <class Interface>
void MultiAspectLevel<Interface>::clearAllAspects()
{
    m_currentAspect = nullptr;
    clearMember(m_aspects);
}

template <class Interface>
String* MultiAspectLevel<Interface>::selectedText(AspectPart part) const
{
    // The cast lets one helper serve const readers and select(), which writes through the result.
    // Callers on a const level must treat the text as read-only.
    MultiAspectLevel* level = const_cast<MultiAspectLevel*>(this);
    switch (part) {
    case AspectPart::FEATURE: return &level->m_selectedAspectFeature;
    case AspectPart::STATE: return &level->m_selectedAspectState;
    default: return &level->m_selectedAspectAction;
    }
}

// Changes one of the three texts and keeps the other two, but only if the resulting combination
// names an aspect in the map. On failure the text of this part and the current aspect are
// unchanged.
template <class Interface>
bool_t MultiAspectLevel<Interface>::select(AspectPart part, const String& text)
{
    if (m_aspects == nullptr) return 0;
    String* texts[] = {&m_selectedAspectFeature, &m_selectedAspectState, &m_selectedAspectAction};
    // Comparing addresses tells the part being selected from the other two. Those are given
    // "Normal" when empty, and keep it even if the lookup below fails: selecting action "Hover"
    // with nothing else selected looks for "NormalNormalHover".
    String* own = selectedText(part);
    for (String* other : texts)
        if (other != own && other->getLength() == 0) *other = normalText();
    const String key = aspectKey(part == AspectPart::FEATURE ? text : m_selectedAspectFeature,
                                 part == AspectPart::STATE ? text : m_selectedAspectState,
                                 part == AspectPart::ACTION ? text : m_selectedAspectAction);
    HashMapOfObjectsIterator<String> found = m_aspects->find(key);
    if (found == m_aspects->end()) return 0;
    *own = text;
    // The text and the pointer are set together after the lookup succeeded, so that the selection
    // and the current aspect describe the same entry.
    m_currentAspect = interfaceCast<IElementAspect*>(found->m_second);
    return 1;
}

template <class Interface>
IElementAspect* MultiAspectLevel<Interface>::currentAspectOf(const Element& element)
{
    // The selection is read from the top-level element rather than from the element passed in, so
    // nested elements follow one choice. A top-level element of another kind fails the cast and
    // yields no aspect.
    const Interface* top = interfaceCast<const Interface*>(element.getTopLevelElement());
    return top != nullptr ? top->getCurrentAspect() : nullptr;
}

// Resolves the current aspect's layers in place and returns the stored array, not a copy. It is
// all or nothing: one layer that cannot be resolved makes the result null, though layers resolved
// before it keep their objects.
template <class Interface>
Array<ObjectGUIDReference>* MultiAspectLevel<Interface>::getRunningAspectLayers(const Element& element) const
{
    IElementAspect* current = currentAspectOf(element);
    if (current == nullptr) return nullptr;
    Array<ObjectGUIDReference>& layers = current->getMutableElementLayers();
    for (unsigned long index = 0; index < layers.getSize(); ++index) {
        ObjectGUIDReference& layer = layers[index];
        // A layer that already has its object is not searched for again, so repeated calls cost no
        // further tree lookups for it.
        if (layer.getObject() != nullptr) continue;
        const guid_t guid = layer.getGUID();
        if (isNullGUID(guid)) return nullptr;
        ITreeNodeListOfObjects* child = element.findNodeByGUID(guid, 0);
        if (!isElementObject(child)) {
            // The child was not found or is not an element, so the reference is reset along with
            // its GUID; a later call will not search for the old GUID.
            layer.refObject(nullptr, guid_t());
            return nullptr;
        }
        layer.refObject(child, guid);
    }
    return &layers;
}

template <class Interface>
VariableReferenceAbstract* MultiAspectLevel<Interface>::getVariableReference(Element& element, const String& name)
{
    // Looks first through the running aspect's layers, in list order, and then falls back to the
    // ordinary element lookup. An empty name has no answer in either.
    if (name.getLength() == 0) return nullptr;
    String first;
    String rest;
    splitElementPath(name, first, rest);
    NodePath node;
    // Both conditions are needed: without a remainder there is nothing to ask of the elements
    // found inside a layer, and a first part that does not parse gives no pattern or index range
    // to search by.
    if (rest.getLength() != 0 && parseNodePath(first, node)) {
        const Interface* top = interfaceCast<const Interface*>(element.getTopLevelElement());
        // The top-level element is asked when it supports the interface, since it owns the
        // aspects; otherwise this level resolves them against the given element. A null array just
        // skips the loop.
        Array<ObjectGUIDReference>* layers =
            top != nullptr ? top->getRunningAspectLayers() : getRunningAspectLayers(element);
        for (unsigned long index = 0; layers != nullptr && index < layers->getSize(); ++index) {
            IElement* layer = interfaceCast<IElement*>((*layers)[index].getObject());
            if (layer == nullptr || !isElementObject(layer)) continue;
            // findInListed releases the list made by the search, so it needs no clean-up here.
            VariableReferenceAbstract* reference = findInListed(
                layer->findElementsByNameAndIndexRange(node.m_pattern, node.m_low, node.m_high, 1, nullptr), rest);
            if (reference != nullptr) return reference;
        }
    }
    // Then every aspect's children, and the element's own paths.
    return element.Element::getVariableReference(name);
}

template <class Interface>
void MultiAspectLevel<Interface>::copyFrom(const MultiAspectLevel& source)
{
    // Clearing first also drops the current aspect, which would otherwise point into the discarded
    // map. It is not set again here: the copied aspects are new objects, and the selected texts of
    // this level are left as they were.
    clearAllAspects();
    m_aspects = cloneMember(source.m_aspects);
}

template <class Interface>
bool_t MultiAspectLevel<Interface>::read(IDeserializer* deserializer)
{
    // The aspects must be loaded before the selected texts are used, because the current aspect is
    // found by looking those texts up in the map.
    IListOfObjects* list = nullptr;
    if (!readMemberObject(deserializer, aspectsKey(), list, listOfObjectsType())) return 0;
    // A null list leaves the present aspects in place. Otherwise they are replaced, and each key
    // is recomputed from the texts of the aspect read; keys themselves are not stored.
    if (list != nullptr) {
        clearAllAspects();
        m_aspects = qor_createObject<IHashMapOfObjects<String> >();
        for (ListOfObjectsIterator it = list->begin(); m_aspects != nullptr && it != list->end(); ++it) {
            IElementAspect* aspect = interfaceCast<IElementAspect*>(*it);
            // Entries of other classes are skipped rather than failing the read.
            if (aspect != nullptr && isElementAspect(aspect)) m_aspects->pushBack(aspectKeyOf(aspect), aspect, nullptr);
        }
        list->release();
    }
    bool_t found = 0;
    if (!deserializer->readSingleStringVariable(selectedAspectFeatureKey(), found, m_selectedAspectFeature, nullptr) ||
        !deserializer->readSingleStringVariable(selectedAspectStateKey(), found, m_selectedAspectState, nullptr) ||
        !deserializer->readSingleStringVariable(selectedAspectActionKey(), found, m_selectedAspectAction, nullptr))
        return 0;
    // The old pointer may belong to a map that was just cleared, so it is reset before the search.
    // Texts "Normal", "Normal" and "Hover" restore the aspect stored under "NormalNormalHover".
    m_currentAspect = nullptr;
    if (m_aspects != nullptr) {
        HashMapOfObjectsIterator<String> current =
            m_aspects->find(aspectKey(m_selectedAspectFeature, m_selectedAspectState, m_selectedAspectAction));
        if (current != m_aspects->end()) {
            m_currentAspect = interfaceCast<IElementAspect*>(current->m_second);
            return 1;
        }
    }
    // No aspect matches the stored selection, which is not an error. The three texts are emptied
    // together so that they do not claim an aspect that is not current; select() fills the empty
    // ones with "Normal" again.
    m_selectedAspectFeature.clear();
    m_selectedAspectState.clear();
    m_selectedAspectAction.clear();
    return 1;
}

// "aspects" as a list made for the write, then the selection as elements of the second pass.
template <class Interface>
bool_t MultiAspectLevel<Interface>::write(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                          bool_t& headerFlag) const
{
    IListOfObjects* list = nullptr;
    // Without a map the list stays null and is passed on as such, which keeps a level with no map
    // distinct from one whose map is empty.
    if (m_aspects != nullptr) {
        list = qor_createObject<IListOfObjects>();
        if (list == nullptr) return 0;
        for (HashMapOfObjectsIterator<String> it = m_aspects->beginConst(); it != m_aspects->endConst(); ++it)
            list->pushBack(it->m_second);
    }
    const bool_t written = writeMemberObject(serializer, aspectsKey(), list, propertyPass, headerPass, headerFlag);
    // The temporary list is released before the result is tested, so a failed write does not leave
    // it behind. A new one is built on each call, and so in each pass.
    releaseMember(list);
    return written &&
           writeContentStringField(serializer, selectedAspectFeatureKey(), m_selectedAspectFeature, propertyPass,
                                   headerPass, headerFlag) &&
           writeContentStringField(serializer, selectedAspectStateKey(), m_selectedAspectState, propertyPass,
                                   headerPass, headerFlag) &&
           writeContentStringField(serializer, selectedAspectActionKey(), m_selectedAspectAction, propertyPass,
                                   headerPass, headerFlag);
}

template <class Interface>
void MultiAspectLevel<Interface>::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    // The map's keys are made of texts, not GUIDs, so the entries can be updated in place without
    // being stored anew.
    if (m_aspects == nullptr) return;
    for (HashMapOfObjectsIterator<String> it = m_aspects->begin(); it != m_aspects->end(); ++it)
        if (isElementAspect(it->m_second)) it->m_second->replaceGUIDsWhereAvailable(recursive, oldToNew);
}

// The member templates are defined in this source file, so an interface used with MultiAspectLevel
// elsewhere needs its own line here to link.
template class MultiAspectLevel<IMultiAspectElement>;
template class MultiAspectLevel<IMultiAspectElement2D<float> >;
template class MultiAspectLevel<IMultiAspectElement2D<double> >;
template class MultiAspectLevel<IMultiAspectElement3D<float> >;
template class MultiAspectLevel<IMultiAspectElement3D<double> >;

// ---- qor::MultiAspectElement

MultiAspectElement::MultiAspectElement() : m_multiAspect("Normal"), m_multiAspectElementReserved(nullptr)
{
    m_multiAspectElementReserved =
        new BackwardsReserved<MultiAspectElement, IMultiAspectElement, MultiAspectElementReserved>(this);
    MultiAspectElement::init_This();
}

MultiAspectElement::~MultiAspectElement()
{
    // The aspects are released while the companion still exists; the Element part is destroyed
    // after this body, as C++ runs base destructors last.
    MultiAspectElement::release_This();
    m_multiAspectElementReserved->release();
}

QOR_DEFINE_OBJECT_COPY_IDENTITY(MultiAspectElement, Element, IMultiAspectElement, QOR_MULTI_ASPECT_ELEMENT_CLASS_GUID)
QOR_DEFINE_OBJECT_CLEARING_READ(MultiAspectElement)
QOR_DEFINE_OBJECT_WRITE_FRAME(MultiAspectElement)

void MultiAspectElement::collectResourceGUIDReferences(bool_t recursive,
                                                       HashMultiSet<String, guid_t>& references) const
{
    Element::collectResourceGUIDReferences(recursive, references);
}

void MultiAspectElement::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    Element::collectGUIDsWhereAvailable(recursive, guids);
}

void MultiAspectElement::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    // The base replaces its GUIDs first, then the aspects' layers follow through the same map.
    // Leaving out the second step would make layers search for children under their former GUIDs.
    Element::replaceGUIDsWhereAvailable(recursive, oldToNew);
    m_multiAspect.replaceGUIDsWhereAvailable(recursive, oldToNew);
}

void MultiAspectElement::init_This() { m_multiAspect.init(); }
void MultiAspectElement::release_This() { m_multiAspect.release(); }

void MultiAspectElement::copy_Backwards(const MultiAspectElement* p_src)
{
    QOR_ASSERT(p_src != NULL);
    // The base copy comes first, then the aspects. Layers are stored by GUID, so they are matched
    // to children when the running aspect is next resolved.
    Element::copy_Backwards(p_src);
    m_multiAspect.copyFrom(p_src->m_multiAspect);
}

bool_t MultiAspectElement::readSerialized_Backwards(IDeserializer* deserializer)
{
    // A failure in the base part ends the read before the aspects are touched. The write below
    // uses the same order, base and then aspects.
    return Element::readSerialized_Backwards(deserializer) && m_multiAspect.read(deserializer);
}

bool_t MultiAspectElement::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                                     bool_t& headerFlag)
{
    return Element::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0) &&
           m_multiAspect.write(serializer, propertyPass, headerPass, headerFlag);
}

MultiAspectElementReserved* MultiAspectElement::getMultiAspectElementReserved() const
{
    return m_multiAspectElementReserved;
}

// ---- qor::MultiAspectElement2D<T> and qor::MultiAspectElement3D<T>

#define QOR_DEFINE_MULTI_ASPECT_DIMENSION_CLASS(Class, Base, classGUID, member) \
    template <typename T> \
    Class<T>::Class() : m_multiAspect(""), m_##member##Reserved(nullptr) \
    { \
        m_##member##Reserved = new BackwardsReserved<Class<T>, I##Class<T>, Class##Reserved<T> >(this); \
        Class<T>::init_This(); \
    } \
    template <typename T> \
    Class<T>::~Class() \
    { \
        Class<T>::release_This(); \
        m_##member##Reserved->release(); \
    } \
    QOR_DEFINE_OBJECT_COPY_IDENTITY_IN(template <typename T>, Class<T>, Base<T>, I##Class<T>, classGUID) \
    QOR_DEFINE_OBJECT_CLEARING_READ_IN(template <typename T>, Class<T>) \
    QOR_DEFINE_OBJECT_WRITE_FRAME_IN(template <typename T>, Class<T>) \
    template <typename T> \
    void Class<T>::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const \
    { \
        Base<T>::collectResourceGUIDReferences(recursive, references); \
    } \
    template <typename T> \
    void Class<T>::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const \
    { \
        Base<T>::collectGUIDsWhereAvailable(recursive, guids); \
    } \
    template <typename T> \
    void Class<T>::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) \
    { \
        Base<T>::replaceGUIDsWhereAvailable(recursive, oldToNew); \
        m_multiAspect.replaceGUIDsWhereAvailable(recursive, oldToNew); \
    } \
    template <typename T> \
    void Class<T>::init_This() \
    { \
        m_multiAspect.init(); \
    } \
    template <typename T> \
    void Class<T>::release_This() \
    { \
        m_multiAspect.release(); \
    } \
    template <typename T> \
    void Class<T>::copy_Backwards(const Class<T>* p_src) \
    { \
        QOR_ASSERT(p_src != NULL); \
        Base<T>::copy_Backwards(p_src); \
        m_multiAspect.copyFrom(p_src->m_multiAspect); \
    } \
    template <typename T> \
    bool_t Class<T>::readSerialized_Backwards(IDeserializer* deserializer) \
    { \
        return Base<T>::readSerialized_Backwards(deserializer) && m_multiAspect.read(deserializer); \
    } \
    template <typename T> \
    bool_t Class<T>::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass, \
                                               bool_t& headerFlag) \
    { \
        return Base<T>::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag, 0) && \
               m_multiAspect.write(serializer, propertyPass, headerPass, headerFlag); \
    } \
    template <typename T> \
    Class##Reserved<T>* Class<T>::get##Class##Reserved() const \
    { \
        return m_##member##Reserved; \
    }
// Both dimension classes share one body and differ in base class, class GUID and companion. A
// change to the macro therefore reaches the float and double forms of each; MultiAspectElement is
// written out above and has to be changed separately.
QOR_DEFINE_MULTI_ASPECT_DIMENSION_CLASS(MultiAspectElement2D, Element2D, QOR_MULTI_ASPECT_ELEMENT_2D_CLASS_GUID,
                                        multiAspectElement2D)
QOR_DEFINE_MULTI_ASPECT_DIMENSION_CLASS(MultiAspectElement3D, Element3D, QOR_MULTI_ASPECT_ELEMENT_3D_CLASS_GUID,
                                        multiAspectElement3D)
#undef QOR_DEFINE_MULTI_ASPECT_DIMENSION_CLASS

template <typename T>
bool_t MultiAspectElement2D<T>::selectAspectActionExclusive(const String& action, const String& otherAction)
{
    // Works like a radio group over the children of the top-level element's parent: called within
    // B of siblings A, B and C, it asks B for action and A and C for otherAction. The result is 0
    // when there is no element parent with child nodes, and 1 once the siblings were visited, even
    // if some had no matching aspect.
    IElement* top = this->getTopLevelElement();
    ITreeNodeListOfObjects* parent = top->getParent(1);
    if (parent == nullptr) return 0;
    IListOfObjects* siblings = isElementObject(parent) ? parent->getNodes() : nullptr;
    if (siblings == nullptr) {
        // The parent came from getParent and must be released on this exit as well as on the
        // normal one below.
        parent->release();
        return 0;
    }
    for (ListOfObjectsIterator it = siblings->begin(); it != siblings->end(); ++it) {
        IObject* sibling = *it;
        if (sibling == nullptr || !sibling->findClassGUID(QOR_MULTI_ASPECT_ELEMENT_2D_CLASS_GUID)) continue;
        IMultiAspectElement2D<T>* multiAspect = interfaceCast<IMultiAspectElement2D<T>*>(sibling);
        if (multiAspect == nullptr) continue;
        // Both sides are compared as IObject pointers, because the same object can have different
        // addresses when seen through different interfaces.
        const String& chosen = sibling == static_cast<IObject*>(top) ? action : otherAction;
        // A sibling lacking the requested action falls back to "Normal". The result of that second
        // attempt is ignored, so a sibling with neither does not stop the others from being set.
        if (!multiAspect->selectAspectAction(chosen)) multiAspect->selectAspectAction(normalText());
    }
    // Released after the loop, since the sibling list was obtained from the parent and is in use
    // until then.
    parent->release();
    return 1;
}

// These must follow the definition of selectAspectActionExclusive, so that the explicit
// instantiation of the 2D class includes it.
template class MultiAspectElement2D<float>;
template class MultiAspectElement2D<double>;
template class MultiAspectElement3D<float>;
template class MultiAspectElement3D<double>;

} // namespace qor
