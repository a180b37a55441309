#include "qor_material.h"

#include "qor_graphicsFields.h"
#include "qor_recordSerialization.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qor {

namespace {

const char* const REPLACE_GUIDS_SIGNATURE =
    "virtual void qor::Material::replaceGUIDsWhereAvailable(bool_t, qor::HashMap<guid_t, guid_t>&)";

QOR_SERIALIZED_KEY(discardAlphaThresholdKey, "discardAlphaThreshold")
QOR_SERIALIZED_KEY(nodesKey, "nodes")
QOR_SERIALIZED_KEY(listOfObjectsType, "ListOfObjects")

// The references of an enabled lighting stage that relocation binds, in order.
ExpressionNodeReference<IMaterialNode>& (ILightingMaterialStage::*const LIGHTING_REFERENCES[])() = {
    &ILightingMaterialStage::getMutableAmbient,   &ILightingMaterialStage::getMutableDiffuse,
    &ILightingMaterialStage::getMutableSpecular,  &ILightingMaterialStage::getMutableMetallic,
    &ILightingMaterialStage::getMutableRoughness, &ILightingMaterialStage::getMutableNormalMap,
    &ILightingMaterialStage::getMutableHeightMap, &ILightingMaterialStage::getMutableLightMap,
};

// The inputs of an operator or function node; null for every other node.
Array<ObjectInputGUIDReference>* inputsOf(IObject* node)
{
    const guid_t& classGUID = node->getClassGUID();
    if (classGUID == QOR_OPERATOR_MATERIAL_NODE_CLASS_GUID) {
        if (auto* operatorNode = dynamic_cast<IOperatorMaterialNode*>(node)) return &operatorNode->getMutableInputs();
    } else if (classGUID == QOR_FUNCTION_MATERIAL_NODE_CLASS_GUID) {
        if (auto* functionNode = dynamic_cast<IFunctionMaterialNode*>(node)) return &functionNode->getMutableInputs();
    }
    return nullptr;
}

bool_t isEnabledStage(const IMaterialStage* stage) { return stage != nullptr && stage->isEnabled(); }

// Before the map drops its nodes: unbinds the inputs of every node that only the map and the inputs
// of its nodes hold. Bound by relocation, a cycle among them (a file can hold one) would otherwise
// keep itself alive, and a long chain would be freed by each destructor inside the one before.
// A node that something else holds keeps its inputs bound, and so does every node it reaches.
void unbindNodesHeldByMapAlone(IHashMapOfObjects<guid_t>* nodes)
{
    // A map held elsewhere keeps its nodes.
    if (nodes == nullptr || nodes->getRefCount() != 0) return;
    struct Holders {
        unsigned int m_inside = 0;  // references from the map and from its nodes' inputs
        bool m_outside = false;     // held, directly or through inputs, by something else
    };
    std::unordered_map<IObject*, Holders> holders;
    holders.reserve(nodes->getSize());
    for (auto entry = nodes->beginConst(); entry != nodes->endConst(); ++entry)
        if (entry->m_second != nullptr) ++holders[entry->m_second].m_inside;
    for (const auto& node : holders)
        if (Array<ObjectInputGUIDReference>* inputs = inputsOf(node.first))
            for (unsigned long index = 0; index < inputs->getSize(); ++index) {
                auto found = holders.find((*inputs)[index].getObject());
                if (found != holders.end()) ++found->second.m_inside;
            }
    // A count of n is n + 1 owners: every one beyond those inside holds the node from outside.
    std::vector<IObject*> pending;
    for (auto& node : holders)
        if (node.first->getRefCount() + 1 > node.second.m_inside) {
            node.second.m_outside = true;
            pending.push_back(node.first);
        }
    while (!pending.empty()) {
        Array<ObjectInputGUIDReference>* inputs = inputsOf(pending.back());
        pending.pop_back();
        for (unsigned long index = 0; inputs != nullptr && index < inputs->getSize(); ++index) {
            auto found = holders.find((*inputs)[index].getObject());
            if (found == holders.end() || found->second.m_outside) continue;
            found->second.m_outside = true;
            pending.push_back(found->first);
        }
    }
    // The map still holds every node here, so none goes before the map drops it.
    for (const auto& node : holders) {
        Array<ObjectInputGUIDReference>* inputs = node.second.m_outside ? nullptr : inputsOf(node.first);
        for (unsigned long index = 0; inputs != nullptr && index < inputs->getSize(); ++index) {
            ObjectInputGUIDReference& input = (*inputs)[index];
            input.refObjectInputIndex(nullptr, input.getGUID(), input.getInputIndex());
        }
    }
}

// A new map with the nodes of the list under their own GUIDs, in list order: null entries are
// skipped and the first node of a GUID wins.
IHashMapOfObjects<guid_t>* nodeMapOf(IListOfObjects* list)
{
    IHashMapOfObjects<guid_t>* map = qor_createObject<IHashMapOfObjects<guid_t> >();
    if (map == nullptr) return nullptr;
    for (auto item = list->beginConst(); item != list->endConst(); ++item)
        if (*item != nullptr) map->pushBack((*item)->getGUID(), *item, nullptr);
    return map;
}

} // namespace

Material::Material() : m_discardAlphaThreshold(0.0f), m_materialReserved(nullptr)
{
    WResource::initObjectInterface();
    m_materialReserved = new MaterialBackwardsReserved(this);
    Material::init_This();
}

Material::~Material()
{
    Material::release_This();
    m_materialReserved->release();
}

QOR_DEFINE_OBJECT_COPY_IDENTITY(Material, WResource, IMaterial, QOR_MATERIAL_CLASS_GUID)
QOR_DEFINE_OBJECT_WRITE_FRAME(Material)
QOR_DEFINE_OBJECT_CLEARING_READ(Material)

void Material::init_This() { m_discardAlphaThreshold = 0.0f; }

void Material::release_This()
{
#define QOR_MATERIAL_PART_CLEAR(Interface, Name, key) m_##Name.clear();
    QOR_MATERIAL_STAGE_PARTS(QOR_MATERIAL_PART_CLEAR)
    Material::clearNodes();
    QOR_MATERIAL_TRAILING_PARTS(QOR_MATERIAL_PART_CLEAR)
#undef QOR_MATERIAL_PART_CLEAR
    m_nodesWithTextures.clear();
}

// Every part is cloned; the clone's references name their nodes by GUID until it is relocated.
void Material::copy_Backwards(const Material* p_src)
{
    QOR_ASSERT(p_src != NULL);
    WResource::copy_Backwards(p_src);
#define QOR_MATERIAL_PART_CLONE(Interface, Name, key) m_##Name.cloneFrom(p_src->m_##Name);
    QOR_MATERIAL_STAGE_PARTS(QOR_MATERIAL_PART_CLONE)
    m_discardAlphaThreshold = p_src->m_discardAlphaThreshold;
    m_nodes.cloneFrom(p_src->m_nodes);
    QOR_MATERIAL_TRAILING_PARTS(QOR_MATERIAL_PART_CLONE)
#undef QOR_MATERIAL_PART_CLONE
}

#define QOR_MATERIAL_PART_ACCESSORS(Interface, Name, key) \
    Interface* Material::get##Name() const { return m_##Name.get(); } \
    Interface* Material::getMutable##Name(bool_t addRef) { return m_##Name.getMutable(addRef); } \
    void Material::clear##Name() { m_##Name.clear(); }
QOR_MATERIAL_STAGE_PARTS(QOR_MATERIAL_PART_ACCESSORS)
QOR_MATERIAL_TRAILING_PARTS(QOR_MATERIAL_PART_ACCESSORS)
#undef QOR_MATERIAL_PART_ACCESSORS

float Material::getDiscardAlphaThreshold() const { return m_discardAlphaThreshold; }
void Material::setDiscardAlphaThreshold(float value) { m_discardAlphaThreshold = value; }

IHashMapOfObjects<guid_t>* Material::getNodes() const { return m_nodes.get(); }
IHashMapOfObjects<guid_t>* Material::getMutableNodes(bool_t addRef) { return m_nodes.getMutable(addRef); }

void Material::setNodesItems(const IHashMapOfObjects<guid_t>* nodes, bool_t clone)
{
    IHashMapOfObjects<guid_t>* map = m_nodes.getMutable(0);
    if (map != nullptr) map->setItems(nodes, clone);
}

// The nodes-with-textures list is left as it is.
void Material::clearNodes()
{
    unbindNodesHeldByMapAlone(m_nodes.get());
    m_nodes.clear();
}

IListOfObjects* Material::getMaterialNodesWithTextures() const { return m_nodesWithTextures.get(); }
IListOfObjects* Material::getMaterialNodesWithTextures(bool_t addRef) const
{
    return countedGet(m_nodesWithTextures.get(), addRef);
}

MaterialReserved* Material::getMaterialReserved() const { return m_materialReserved; }

void Material::relocateExpressionNodeObjects(IHashMapOfObjects<guid_t>* nodeMap, ObjectInputGUIDReference& reference)
{
    if (nodeMap == nullptr) return;
    // An explicit stack: a file can hold a chain deeper than the thread's stack, or a cycle.
    std::vector<ObjectInputGUIDReference*> pending(1, &reference);
    std::unordered_set<const IObject*> descended;
    while (!pending.empty()) {
        ObjectInputGUIDReference* current = pending.back();
        pending.pop_back();
        const guid_t guid = current->getGUID();
        if (isNullGUID(guid)) continue;
        auto found = nodeMap->findConst(guid);
        if (found == nodeMap->endConst()) continue;
        IObject* node = found->m_second;
        current->refObjectInputIndex(node, guid, current->getInputIndex());
        Array<ObjectInputGUIDReference>* inputs = inputsOf(node);
        if (inputs == nullptr || !descended.insert(node).second) continue;
        // Pushed last to first, so that inputs are bound in index order.
        for (unsigned long index = inputs->getSize(); index > 0; --index) pending.push_back(&(*inputs)[index - 1]);
    }
}

void Material::relocateMaterialNodes()
{
    IHashMapOfObjects<guid_t>* nodes = m_nodes.get();
    if (nodes == nullptr) return;
    IBaseColorMaterialStage* baseColor = m_BaseColorStage.get();
    if (isEnabledStage(baseColor)) relocateExpressionNodeObjects(nodes, baseColor->getMutableInput());
    ILightingMaterialStage* lighting = m_LightingStage.get();
    if (isEnabledStage(lighting))
        for (auto reference : LIGHTING_REFERENCES) relocateExpressionNodeObjects(nodes, (lighting->*reference)());

    IListOfObjects* list = m_nodesWithTextures.getMutable(0);
    if (list == nullptr) return;
    list->clear();
    for (auto entry = nodes->beginConst(); entry != nodes->endConst(); ++entry)
        if (entry->m_second != nullptr && entry->m_second->getClassGUID() == QOR_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID)
            list->pushBack(entry->m_second);
}

// ---- GUID walks: the resource part, the present stages, then the node map when recursive.

void Material::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const
{
    WResource::collectResourceGUIDReferences(recursive, references);
#define QOR_MATERIAL_STAGE_COLLECT(Interface, Name, key) \
    if (m_##Name.get() != nullptr) m_##Name.get()->collectResourceGUIDReferences(recursive, references);
    QOR_MATERIAL_STAGE_PARTS(QOR_MATERIAL_STAGE_COLLECT)
#undef QOR_MATERIAL_STAGE_COLLECT
    if (recursive && m_nodes.get() != nullptr) m_nodes.get()->collectResourceGUIDReferences(recursive, references);
}

void Material::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const
{
    WResource::collectGUIDsWhereAvailable(recursive, guids);
#define QOR_MATERIAL_STAGE_COLLECT(Interface, Name, key) \
    if (m_##Name.get() != nullptr) m_##Name.get()->collectGUIDsWhereAvailable(recursive, guids);
    QOR_MATERIAL_STAGE_PARTS(QOR_MATERIAL_STAGE_COLLECT)
#undef QOR_MATERIAL_STAGE_COLLECT
    if (recursive && m_nodes.get() != nullptr) m_nodes.get()->collectGUIDsWhereAvailable(recursive, guids);
}

// After a recursive replacement the map is rebuilt under the nodes' new GUIDs (a node whose new
// GUID is taken is dropped); the references need a relocation before they are bound again.
void Material::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew)
{
    WResource::replaceGUIDsWhereAvailable(recursive, oldToNew);
#define QOR_MATERIAL_STAGE_REPLACE(Interface, Name, key) \
    if (m_##Name.get() != nullptr) m_##Name.get()->replaceGUIDsWhereAvailable(recursive, oldToNew);
    QOR_MATERIAL_STAGE_PARTS(QOR_MATERIAL_STAGE_REPLACE)
#undef QOR_MATERIAL_STAGE_REPLACE
    IHashMapOfObjects<guid_t>* nodes = m_nodes.get();
    if (!recursive || nodes == nullptr) return;
    nodes->replaceGUIDsWhereAvailable(recursive, oldToNew);
    IHashMapOfObjects<guid_t>* rebuilt = qor_createObject<IHashMapOfObjects<guid_t> >();
    if (rebuilt == nullptr) return;
    for (auto it = nodes->beginConst(); it != nodes->endConst(); ++it) {
        if (it->m_second == nullptr) qor_assertFailed(REPLACE_GUIDS_SIGNATURE, "it->m_second != NULL");
        rebuilt->pushBack(it->m_second->getGUID(), it->m_second, nullptr);
    }
    m_nodes.adopt(rebuilt);
}

// ---- serialization: every key of the material in the element pass of a text format.

bool_t Material::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                           bool_t& headerFlag)
{
    if (!WResource::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag)) return 0;
#define QOR_MATERIAL_PART_WRITE(Interface, Name, key) \
    { \
        static const String partKey(key); \
        if (!writeObjectField(serializer, partKey, m_##Name.get(), propertyPass, headerPass, headerFlag)) return 0; \
    }
    QOR_MATERIAL_STAGE_PARTS(QOR_MATERIAL_PART_WRITE)
    if (!writeContentFloatField(serializer, discardAlphaThresholdKey(), m_discardAlphaThreshold, propertyPass,
                                headerPass, headerFlag))
        return 0;
    // The nodes as a list in map order; a null reference without a map.
    IListOfObjects* list = nullptr;
    if (m_nodes.get() != nullptr) {
        list = qor_createObject<IListOfObjects>();
        if (list == nullptr) return 0;
        IHashMapOfObjects<guid_t>* nodes = m_nodes.get();
        for (auto entry = nodes->beginConst(); entry != nodes->endConst(); ++entry) list->pushBack(entry->m_second);
    }
    const bool_t nodesWritten = writeObjectField(serializer, nodesKey(), list, propertyPass, headerPass, headerFlag);
    if (list != nullptr) list->release();
    if (!nodesWritten) return 0;
    QOR_MATERIAL_TRAILING_PARTS(QOR_MATERIAL_PART_WRITE)
#undef QOR_MATERIAL_PART_WRITE
    return 1;
}

// Reads into a cleared material; relocation and the nodes-with-textures list are not touched.
bool_t Material::readSerialized_Backwards(IDeserializer* deserializer)
{
    if (!WResource::readSerialized_Backwards(deserializer)) return 0;
#define QOR_MATERIAL_PART_READ(Interface, Name, key) \
    { \
        static const String partKey(key); \
        if (!m_##Name.read(deserializer, partKey, String::getConstEmpty())) return 0; \
    }
    QOR_MATERIAL_STAGE_PARTS(QOR_MATERIAL_PART_READ)
    bool_t found = 0;
    if (!deserializer->readSingleFloatVariable(discardAlphaThresholdKey(), found, m_discardAlphaThreshold, nullptr))
        return 0;
    IListOfObjects* list = nullptr;
    if (!readSingleObject(deserializer, nodesKey(), found, &list, listOfObjectsType())) return 0;
    if (found && list != nullptr) {
        m_nodes.adopt(nodeMapOf(list));
        // Drops the nodes the map did not take.
        list->release();
    }
    QOR_MATERIAL_TRAILING_PARTS(QOR_MATERIAL_PART_READ)
#undef QOR_MATERIAL_PART_READ
    return 1;
}

// ---- qor::DeviceMaterial

QOR_DEVICE_MATERIAL_HANDLE(QOR_DEFINE_DEVICE_HANDLE)

} // namespace qor
