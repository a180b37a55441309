// The nodes that combine other nodes of a material: by arithmetic operator, or by a named function.
// Their inputs name the nodes by GUID; the material's relocation binds them.
#ifndef QOR_GRAPHICS_MATERIAL_OPERATOR_NODES_H
#define QOR_GRAPHICS_MATERIAL_OPERATOR_NODES_H

#include "qor_materialEnumerations.h"
#include "qor_materialNodes.h"

namespace qor {

// Comes before the class because the node holds a pointer to this type and its constructor creates
// one with the node itself as argument.
QOR_DECLARE_BACKWARDS_RESERVED_OF(OperatorMaterialNodeBackwardsReserved, OperatorMaterialNode, IOperatorMaterialNode,
                                  OperatorMaterialNodeReserved)

class OperatorMaterialNode : public MaterialNode, public virtual IOperatorMaterialNode {
public:
    OperatorMaterialNode();
    ~OperatorMaterialNode() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IOPERATOR_MATERIAL_NODE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    // Called with the class name in front from the destructor, so this level clears its own fields
    // only.
    void release_This();
    // p_src must not be null.
    void copy_Backwards(const OperatorMaterialNode* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    // OPERATOR_ADDITION in a new node.
    OperatorEnum m_operator;
    // replaceGUIDsWhereAvailable rewrites the GUIDs held here.
    Array<ObjectInputGUIDReference> m_inputs;
    // Created by the constructor and given up in the destructor through release(), not delete.
    OperatorMaterialNodeBackwardsReserved* m_operatorNodeReserved;

private:
    // A member-wise copy would leave two nodes releasing the same m_operatorNodeReserved; contents
    // are copied with copy_Backwards instead.
    OperatorMaterialNode(const OperatorMaterialNode&) = delete;
    OperatorMaterialNode& operator=(const OperatorMaterialNode&) = delete;
};

// Needed ahead of the class for the same reason as its operator counterpart.
QOR_DECLARE_BACKWARDS_RESERVED_OF(FunctionMaterialNodeBackwardsReserved, FunctionMaterialNode, IFunctionMaterialNode,
                                  FunctionMaterialNodeReserved)

class FunctionMaterialNode : public MaterialNode, public virtual IFunctionMaterialNode {
public:
    FunctionMaterialNode();
    ~FunctionMaterialNode() override;

    QOR_DECLARE_OBJECT_CLASS_IDENTITY()
    QOR_IFUNCTION_MATERIAL_NODE_OPERATIONS(QOR_DECLARE_OVERRIDE_OPERATION)

    void init_This();
    // Empties the name as well as the inputs.
    void release_This();
    void copy_Backwards(const FunctionMaterialNode* p_src);
    bool_t readSerialized_Backwards(IDeserializer* deserializer);
    bool_t writeSerialized_Backwards(ISerializer* serializer, bool_t propertyPass, bool_t headerPass,
                                     bool_t& headerFlag);

    // Empty until set, copied or read.
    String m_functionName;
    Array<ObjectInputGUIDReference> m_inputs;
    // Owned by this one node, so copy_Backwards skips it.
    FunctionMaterialNodeBackwardsReserved* m_functionNodeReserved;

private:
    // Deleted to keep m_functionNodeReserved from being shared and released twice.
    FunctionMaterialNode(const FunctionMaterialNode&) = delete;
    FunctionMaterialNode& operator=(const FunctionMaterialNode&) = delete;
};

} // namespace qor

#endif
