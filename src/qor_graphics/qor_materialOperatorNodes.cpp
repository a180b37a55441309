/*
 * Implements two material nodes that share an array of inputs and differ in one leading field, an
 * operator or a function name. A macro defines the shared constructor, destructor, GUID walks and
 * input accessors once per class; the code after it supplies the steps that depend on the leading
 * field. Copy, read and write all handle the MaterialNode part first, then the leading field, then
 * the inputs. Reading and writing stop at the first step that fails.
 */
#include "qor_materialOperatorNodes.h"

#include "qor_materialFields.h"

namespace qor {

namespace {
// Reader and writer fetch their keys through these same functions, so changing a text here changes
// both sides together, and data stored under the old text is no longer matched. inputsKey serves
// both node classes.
QOR_SERIALIZED_KEY(operatorKey, "operator")
QOR_SERIALIZED_KEY(functionNameKey, "functionName")
QOR_SERIALIZED_KEY(inputsKey, "inputs")
} // namespace

// The parts both classes share beyond their first field: the inputs' accessors, walks and lifetime.
#define QOR_DEFINE_NODE_WITH_INPUTS(Class, member) \
    Class::Class() : m_##member##Reserved(nullptr) \
    { \
        m_##member##Reserved = new Class##BackwardsReserved(this); \
        Class::init_This(); \
    } \
    Class::~Class() \
    { \
        Class::release_This(); \
        m_##member##Reserved->release(); \
    } \
    QOR_DEFINE_OBJECT_COPY_IDENTITY(Class, MaterialNode, I##Class, QOR_##member##_CLASS_GUID_OF(Class)) \
    QOR_DEFINE_OBJECT_WRITE_FRAME(Class) \
    QOR_DEFINE_OBJECT_CLEARING_READ(Class) \
    void Class::collectResourceGUIDReferences(bool_t recursive, HashMultiSet<String, guid_t>& references) const \
    { \
        MaterialNode::collectResourceGUIDReferences(recursive, references); \
    } \
    void Class::collectGUIDsWhereAvailable(bool_t recursive, List<guid_t>& guids) const \
    { \
        MaterialNode::collectGUIDsWhereAvailable(recursive, guids); \
    } \
    void Class::replaceGUIDsWhereAvailable(bool_t recursive, HashMap<guid_t, guid_t>& oldToNew) \
    { \
        MaterialNode::replaceGUIDsWhereAvailable(recursive, oldToNew); \
        material_inputs::replaceGUIDs(m_inputs, oldToNew); \
    } \
    const Array<ObjectInputGUIDReference>& Class::getInputs() const { return m_inputs; } \
    Array<ObjectInputGUIDReference>& Class::getMutableInputs() { return m_inputs; } \
    void Class::setInputs(const Array<ObjectInputGUIDReference>& inputs) { material_inputs::assign(m_inputs, inputs); } \
    Class##Reserved* Class::get##Class##Reserved() const { return m_##member##Reserved; }

// The shared macro pastes its member argument into the name of one of these helpers to find the
// class GUID: operatorNode gives QOR_operatorNode_CLASS_GUID_OF(OperatorMaterialNode), which
// ignores its argument and yields the operator GUID.
#define QOR_operatorNode_CLASS_GUID_OF(Class) QOR_OPERATOR_MATERIAL_NODE_CLASS_GUID
#define QOR_functionNode_CLASS_GUID_OF(Class) QOR_FUNCTION_MATERIAL_NODE_CLASS_GUID
// The second argument also forms the field name, so operatorNode must match m_operatorNodeReserved
// in the class. The constructor creates that object before init_This runs, and the destructor
// gives it up after release_This. The collecting walks only forward to MaterialNode, while the
// replacing walk rewrites the GUIDs in m_inputs as well.
QOR_DEFINE_NODE_WITH_INPUTS(OperatorMaterialNode, operatorNode)
QOR_DEFINE_NODE_WITH_INPUTS(FunctionMaterialNode, functionNode)
#undef QOR_operatorNode_CLASS_GUID_OF
#undef QOR_functionNode_CLASS_GUID_OF
#undef QOR_DEFINE_NODE_WITH_INPUTS

// ---- qor::OperatorMaterialNode

void OperatorMaterialNode::init_This() { m_operator = OPERATOR_ADDITION; }
// Leaves m_operator as it is: only init_This brings back OPERATOR_ADDITION.
void OperatorMaterialNode::release_This() { m_inputs.clear(); }

// Overwrites this node's own fields one by one and leaves m_operatorNodeReserved alone, since that
// object belongs to one node.
void OperatorMaterialNode::copy_Backwards(const OperatorMaterialNode* p_src)
{
    // A null source is a caller error, as the lines below read through the pointer.
    QOR_ASSERT(p_src != NULL);
    MaterialNode::copy_Backwards(p_src);
    m_operator = p_src->m_operator;
    // Uses the same helper as setInputs, so inputs that come from a copy and from the setter are
    // treated alike.
    material_inputs::assign(m_inputs, p_src->m_inputs);
}

OperatorEnum OperatorMaterialNode::getOperator() const { return m_operator; }
void OperatorMaterialNode::setOperator(OperatorEnum value) { m_operator = value; }

bool_t OperatorMaterialNode::readSerialized_Backwards(IDeserializer* deserializer)
{
    // The && chain keeps the order and ends at the first failure: if the operator cannot be read,
    // m_inputs is not touched, but the MaterialNode fields already read keep their new values.
    return MaterialNode::readSerialized_Backwards(deserializer) &&
           readEnumerationField(deserializer, operatorKey(), &constantMapCallbackOperatorEnum, m_operator) &&
           material_inputs::read(deserializer, inputsKey(), m_inputs);
}

bool_t OperatorMaterialNode::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                       bool_t headerPass, bool_t& headerFlag)
{
    // The pass flags go to each writer unchanged, and the one headerFlag variable travels along
    // the chain, so its state carries from the base fields to the operator and on to the inputs.
    return MaterialNode::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag) &&
           writeEnumerationField(serializer, operatorKey(), m_operator, propertyPass, headerPass, headerFlag,
                                 &constantMapCallbackOperatorEnum) &&
           material_inputs::write(serializer, inputsKey(), m_inputs, propertyPass, headerPass, headerFlag);
}

// ---- qor::FunctionMaterialNode

void FunctionMaterialNode::init_This() {}
// Emptying both members is enough to return this class's own fields to their starting state, which
// is why init_This has nothing to do.
void FunctionMaterialNode::release_This()
{
    m_inputs.clear();
    m_functionName.clear();
}

void FunctionMaterialNode::copy_Backwards(const FunctionMaterialNode* p_src)
{
    QOR_ASSERT(p_src != NULL);
    MaterialNode::copy_Backwards(p_src);
    m_functionName = p_src->m_functionName;
    // Replaces the current inputs; the caller need not clear them first.
    material_inputs::assign(m_inputs, p_src->m_inputs);
}

const String& FunctionMaterialNode::getFunctionName() const { return m_functionName; }
// Stores the name as given. No function is looked up here, so an unknown name is not reported by
// this call.
void FunctionMaterialNode::setFunctionName(const String& value) { m_functionName = value; }

bool_t FunctionMaterialNode::readSerialized_Backwards(IDeserializer* deserializer)
{
    // The string reader needs somewhere to report whether the key was present. The answer is not
    // examined, so only the reader's return value decides whether reading goes on.
    bool_t found = 0;
    return MaterialNode::readSerialized_Backwards(deserializer) &&
           deserializer->readSingleStringVariable(functionNameKey(), found, m_functionName, nullptr) &&
           material_inputs::read(deserializer, inputsKey(), m_inputs);
}

bool_t FunctionMaterialNode::writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass,
                                                       bool_t headerPass, bool_t& headerFlag)
{
    // Uses the same field order as the reader: base, name, inputs. A new field belongs in both
    // chains, and in copy_Backwards and release_This where it holds data.
    return MaterialNode::writeSerialized_Backwards(serializer, propertyPass, headerPass, headerFlag) &&
           writeSingleStringField(serializer, functionNameKey(), m_functionName, propertyPass, headerPass,
                                  headerFlag) &&
           material_inputs::write(serializer, inputsKey(), m_inputs, propertyPass, headerPass, headerFlag);
}

} // namespace qor
