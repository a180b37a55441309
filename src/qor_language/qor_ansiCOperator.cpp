// The operator rule: assignments, two-operand and prefix operators, casts, calls and subscripts, by
// precedence climbing over the parser's line reading.
#include "qor_ansiC.h"

namespace qor {

using namespace ansiC;

namespace {

bool_t isKind(const ASTNode* node, ASTNodeTypeEnum kind) { return node != nullptr && node->getKind() == kind; }

// Puts the parent in front of the queue for the call, so that it can stand as the left operand at
// the start of a nested line, and takes it out again on every return.
class ParentInFront {
public:
    // The parent goes into the queue without an added reference, and the destructor takes it out
    // without a release; its owner is unaffected.
    ParentInFront(QueueReservedASTNode* queue, ASTNode* parent) : m_queue(queue), m_parent(parent)
    {
        if (m_parent != nullptr) m_queue->m_list.pushFront(m_parent);
    }
    ~ParentInFront()
    {
        // Pops only when the parent is still the first node, so a queue that has changed does not
        // lose another node.
        if (m_parent != nullptr && !m_queue->m_list.isEmpty() && m_queue->m_list.front() == m_parent)
            m_queue->m_list.popFront();
    }

private:
    QueueReservedASTNode* m_queue;
    ASTNode* m_parent;
};

// One nested line read for an operand or a group.
struct NestedLine {
    // Owned by this object and released with it. A node that is to outlive the line must be taken
    // out with takeFirst or have a reference added.
    ASTNode* node;
    size_t nextPosition;

    // Nested lines are read without a parent, so a type name outside does not act on the operand
    // or group.
    NestedLine(IProgramTextParser* parser, uint32_t minimumPrecedence, const String* closingText) : node(nullptr)
    {
        Token* lastToken = nullptr;
        ParserExitReasonEnum exitReason = QOR_PARSER_EXIT_REASON_END_OF_TOKENS;
        nextPosition = 0;
        node = parser->parseLine(minimumPrecedence, nullptr, closingText, nullptr, lastToken, exitReason, nextPosition);
        QOR_ASSERT(node != NULL);
    }
    ~NestedLine() { node->release(); }

    // Null when the line came back split into a list, as "a, b" in a group does.
    QueueReservedASTNode* queue() const
    {
        return isKind(node, QOR_AST_NODE_KIND_QUEUE_RESERVED) ? static_cast<QueueReservedASTNode*>(node) : nullptr;
    }
    // The first node of a non-empty queue, taken out of it (its reference passes to the caller).
    ASTNode* takeFirst()
    {
        // Null means that no operand was read. Further nodes in the queue stay there and are
        // released with the line.
        QueueReservedASTNode* contents = queue();
        if (contents == nullptr || contents->m_list.isEmpty()) return nullptr;
        ASTNode* first = contents->m_list.front();
        contents->m_list.popFront();
        return first;
    }
    // The first node of the queue, or of each part of a split group, each with a reference of its own.
    void appendFirstNodes(List<ASTNode*>& out) const
    {
        // "f(a, b+c)" gives a and the node of b+c, in order, and "f()" adds nothing. The added
        // references keep the nodes alive after the line is released.
        if (QueueReservedASTNode* contents = queue()) {
            if (!contents->m_list.isEmpty()) out.pushBack(contents->m_list.front()->addRef());
            return;
        }
        if (!isKind(node, QOR_AST_NODE_KIND_LIST_RESERVED)) return;
        const ListReservedASTNode* parts = static_cast<ListReservedASTNode*>(node);
        for (auto it = parts->m_list.beginConst(); it != parts->m_list.endConst(); ++it)
            if (isKind(*it, QOR_AST_NODE_KIND_QUEUE_RESERVED)) {
                const QueueReservedASTNode* part = static_cast<const QueueReservedASTNode*>(*it);
                if (!part->m_list.isEmpty()) out.pushBack(part->m_list.frontConst()->addRef());
            }
    }
};

ASTNode* popLast(QueueReservedASTNode* queue)
{
    ASTNode* node = queue->m_list.back();
    queue->m_list.popBack();
    return node;
}

// The cast descriptor filed under "(", or null.
const OperatorDescriptor* findCast(IProgramTextParser* parser)
{
    // The cast and the call are both filed under "(" with two operands, so the type has to tell
    // them apart. The loop condition also covers a null list.
    const Array<OperatorDescriptor>* descriptors = parser->getOperatorFirstOccurrence("(");
    for (unsigned long i = 0; descriptors != nullptr && i < descriptors->getSize(); ++i)
        if ((*descriptors)[i].m_size == QOR_OPERATOR_SIZE_BINARY && (*descriptors)[i].m_type == QOR_OPERATOR_TYPE_CAST)
            return &(*descriptors)[i];
    return nullptr;
}

// The parenthesised type the parser keeps in the line for a cast, when the queue ends with one.
QueueReservedASTNode* pendingCastType(QueueReservedASTNode* queue)
{
    ASTNode* last = lastNode(queue);
    if (!isKind(last, QOR_AST_NODE_KIND_QUEUE_RESERVED)) return nullptr;
    QueueReservedASTNode* group = static_cast<QueueReservedASTNode*>(last);
    // The group must be in round brackets and start with a type name: "(int)" qualifies, "(a)"
    // with a plain identifier does not.
    if (!group->m_isGrouper || !(group->m_grouperOpen == "(") || !(group->m_grouperClosed == ")")) return nullptr;
    if (group->m_list.isEmpty() || !isKind(group->m_list.front(), QOR_AST_NODE_KIND_TYPE_NAME)) return nullptr;
    return group;
}

SyntaxRuleStateEnum buildCast(IProgramTextParser* parser, QueueReservedASTNode* queue, QueueReservedASTNode* group,
                              const OperatorDescriptor& cast, const String* closingText, ASTNode*& currASTNode)
{
    CStyleCastExpressionASTNode* node = new CStyleCastExpressionASTNode();
    // The type is held by the group, which is released below, so it needs a reference of its own
    // here.
    node->m_typeName = group->m_list.front()->addRef();
    // A second node of pointers covers casts such as "(char*)p".
    if (group->m_list.getSize() == 2 && isKind(group->m_list.back(), QOR_AST_NODE_KIND_POINTERS))
        node->m_pointers = group->m_list.back()->addRef();
    // The token offered is the operand's first: read it again.
    parser->setCurrentTokenPos(parser->getCurrentTokenPos() - 1);
    {
        // Reading with the cast's precedence of 13 limits the operand: in "(int)a + b" the + has
        // 11 and stops the line, so the cast applies to a alone.
        NestedLine operand(parser, cast.m_precedence, closingText);
        node->m_argument = operand.takeFirst();
    }
    // Removes the type group from the queue, where the finished cast takes its place.
    popLast(queue)->release();
    currASTNode = node;
    return QOR_SYNTAX_RULE_STATE_NODE;
}

// Tells whether a descriptor fits what stands before the token. Two-operand rows need a left
// operand that is no type name, and calls and subscripts also refuse pointers. Comma, conditional,
// cast and member access rows do not match here; a cast is found through its type group instead.
bool_t matches(const OperatorDescriptor& descriptor, const ASTNode* last)
{
    const OperatorCategoryEnum category = descriptor.m_category;
    if (descriptor.m_size == QOR_OPERATOR_SIZE_BINARY) {
        if (category == QOR_OPERATOR_CATEGORY_ASSIGNMENT || category == QOR_OPERATOR_CATEGORY_ARITHMETIC ||
            category == QOR_OPERATOR_CATEGORY_LOGICAL || category == QOR_OPERATOR_CATEGORY_COMPARISON)
            return last != nullptr && !isKind(last, QOR_AST_NODE_KIND_TYPE_NAME);
        if (category == QOR_OPERATOR_CATEGORY_CALL ||
            (category == QOR_OPERATOR_CATEGORY_ACCESS && descriptor.m_type == QOR_OPERATOR_TYPE_SUBSCRIPT))
            return last != nullptr && !isKind(last, QOR_AST_NODE_KIND_TYPE_NAME) &&
                   !isKind(last, QOR_AST_NODE_KIND_POINTERS);
        return 0;
    }
    // Of the one-operand rows, +, -, ! and ~ match. Those for ++, --, dereference, address-of and
    // sizeof belong to other categories and do not.
    if (descriptor.m_size == QOR_OPERATOR_SIZE_UNARY)
        return category == QOR_OPERATOR_CATEGORY_ARITHMETIC || category == QOR_OPERATOR_CATEGORY_LOGICAL;
    return 0;
}

// The node of a two-operand operator of this category.
template <class Node>
ASTNode* newTwoOperands(const String& text, ASTNode* left, ASTNode* right)
{
    // Takes over the references of both operands; the caller must not release them afterwards.
    Node* node = new Node();
    node->m_operator = text;
    node->m_left = left;
    node->m_right = right;
    return node;
}

UnaryExpressionASTNode* newUnary(const String& text, ASTNode* argument)
{
    UnaryExpressionASTNode* node = new UnaryExpressionASTNode();
    node->m_operator = text;
    node->m_argument = argument;
    return node;
}

SyntaxRuleStateEnum buildTwoOperands(IProgramTextParser* parser, QueueReservedASTNode* queue,
                                     const OperatorDescriptor& descriptor, uint32_t precedence, ASTNode* parent,
                                     const String* closingText, const String& text, ASTNode*& currASTNode)
{
    // An operator that binds looser than the line allows ends the line and is left to the outer
    // one. In "a*b+c" the operand of * is read with a minimum of 13, so + with 11 stops it and the
    // result is (a*b)+c.
    if (descriptor.m_precedence < precedence) return QOR_SYNTAX_RULE_STATE_STOP;
    if (lastNode(queue) == parent) return QOR_SYNTAX_RULE_STATE_NOT_APPLICABLE;
    // Assignments group to the right, the other operators to the left.
    const bool_t assignment = descriptor.m_category == QOR_OPERATOR_CATEGORY_ASSIGNMENT;
    // "a-b-c" reads the right operand with a minimum of 12, so the second minus (11) stops it:
    // (a-b)-c. "a=b=c" reads with a minimum of 1, which lets the second = in: a=(b=c).
    NestedLine operand(parser, assignment ? descriptor.m_precedence : descriptor.m_precedence + 1, closingText);
    ASTNode* right = operand.takeFirst();
    // The left operand is popped only after a right one was found, so this return leaves the queue
    // as it was.
    if (right == nullptr) return QOR_SYNTAX_RULE_STATE_NOT_APPLICABLE;
    ASTNode* left = popLast(queue);
    // Comparisons share BinaryExpressionASTNode with the arithmetic operators and are told apart
    // by m_operator.
    if (assignment)
        currASTNode = newTwoOperands<AssignmentExpressionASTNode>(text, left, right);
    else if (descriptor.m_category == QOR_OPERATOR_CATEGORY_LOGICAL)
        currASTNode = newTwoOperands<LogicalExpressionASTNode>(text, left, right);
    else
        currASTNode = newTwoOperands<BinaryExpressionASTNode>(text, left, right);
    return QOR_SYNTAX_RULE_STATE_NODE;
}

SyntaxRuleStateEnum buildOneOperand(IProgramTextParser* parser, QueueReservedASTNode* queue,
                                    const OperatorDescriptor& descriptor, uint32_t precedence, ASTNode* parent,
                                    const String* closingText, const String& text, ASTNode*& currASTNode)
{
    ASTNode* last = lastNode(queue);
    // With nothing before it the operator is a prefix. In "-a+b" the operand is read with a
    // minimum of 13, so + stops it and the result is (-a)+b.
    if (last == nullptr) {
        if (descriptor.m_precedence < precedence) return QOR_SYNTAX_RULE_STATE_STOP;
        NestedLine operand(parser, descriptor.m_precedence, closingText);
        ASTNode* argument = operand.takeFirst();
        if (argument == nullptr) return QOR_SYNTAX_RULE_STATE_NOT_APPLICABLE;
        currASTNode = newUnary(text, argument);
        return QOR_SYNTAX_RULE_STATE_NODE;
    }
    // A type name or the parent is no operand and stays in the queue.
    if (isKind(last, QOR_AST_NODE_KIND_TYPE_NAME) || last == parent) return QOR_SYNTAX_RULE_STATE_NOT_APPLICABLE;
    currASTNode = newUnary(text, popLast(queue));
    return QOR_SYNTAX_RULE_STATE_NODE;
}

// A call or a subscript of the operand before the group that the token opens.
SyntaxRuleStateEnum buildCallOrSubscript(IProgramTextParser* parser, QueueReservedASTNode* queue,
                                         const OperatorDescriptor& descriptor, ASTNode* parent,
                                         const GrouperDescriptor& grouper, ASTNode*& currASTNode)
{
    if (lastNode(queue) == parent) return QOR_SYNTAX_RULE_STATE_NOT_APPLICABLE;
    // The minimum of 0 lets commas split the group into arguments, and the grouper's closing text
    // ends it. No check against the outer precedence is needed: calls and subscripts have 14, and
    // no operand here is read with a minimum above 13.
    NestedLine group(parser, 0, &grouper.m_close);
    // Moves on to the position the group's line reported, so that the test for "{" below looks at
    // what follows the group.
    parser->setCurrentTokenPos(group.nextPosition);
    ASTNode* operand = popLast(queue);
    if (descriptor.m_type == QOR_OPERATOR_TYPE_SUBSCRIPT) {
        MemberExpressionASTNode* access = new MemberExpressionASTNode();
        // subscriptsOf in the declaration rules relies on this mark to recognise an array
        // declarator.
        access->m_computed = 1;
        access->m_object = operand;
        List<ASTNode*> first;
        // One property is kept: for "a[1, 2]" it is 1, and the reference to 2 is released. Empty
        // brackets leave m_property unset.
        group.appendFirstNodes(first);
        if (!first.isEmpty()) {
            access->m_property = first.front();
            first.popFront();
            for (auto it = first.begin(); it != first.end(); ++it) (*it)->release();
        }
        currASTNode = access;
        return QOR_SYNTAX_RULE_STATE_NODE;
    }
    // A call outside a declaration followed by "{" defines the function it names.
    if (parent == nullptr && isKind(operand, QOR_AST_NODE_KIND_IDENTIFIER_EXPRESSION) && currentIs(parser, "{")) {
        FunctionDeclaratorASTNode* declarator = new FunctionDeclaratorASTNode();
        // In "int f(int a) {" the parent is the type name, so that text stays a call and the
        // identifier rule builds the definition. Here there is no type, and the definition gets
        // none. The operand's reference passes to the declarator.
        declarator->m_name = operand;
        group.appendFirstNodes(declarator->m_parameters);
        FunctionDefinitionASTNode* definition = new FunctionDefinitionASTNode();
        definition->m_declarator = declarator;
        advance(parser);
        BlockStatementASTNode* body = new BlockStatementASTNode();
        static const String bodyEnd("}");
        if (!parser->parseBlock(body, &bodyEnd)) {
            // The definition does not hold the body yet, so both are released.
            body->release();
            definition->release();
            return QOR_SYNTAX_RULE_STATE_ERROR;
        }
        definition->m_body = body;
        currASTNode = definition;
        return QOR_SYNTAX_RULE_STATE_STATEMENT;
    }
    CallExpressionASTNode* call = new CallExpressionASTNode();
    call->m_callee = operand;
    // Arguments may themselves be declarations, as in "int f(int a)"; DeclaratorBuilder later
    // turns those into parameters.
    group.appendFirstNodes(call->m_arguments);
    currASTNode = call;
    return QOR_SYNTAX_RULE_STATE_NODE;
}

} // namespace

SyntaxRuleStateEnum OperatorAnsiCSyntaxRule::evaluate(IProgramTextParser* parser, QueueReservedASTNode* p_astNodesQueue,
                                                      uint32_t precedence, ASTNode* parent, const String* closingText,
                                                      const Token& token, ASTNode*& currASTNode, String*&)
{
    QOR_ASSERT(p_astNodesQueue != NULL);
    ParentInFront front(p_astNodesQueue, parent);

    // This has to come before the token is looked at, because the token after a type group is the
    // first of the operand and may be of any kind, such as the identifier in "(int)x".
    if (QueueReservedASTNode* castType = pendingCastType(p_astNodesQueue))
        if (const OperatorDescriptor* cast = findCast(parser))
            return buildCast(parser, p_astNodesQueue, castType, *cast, closingText, currASTNode);

    if (token.m_type != QOR_TOKEN_TYPE_KEYWORD && token.m_type != QOR_TOKEN_TYPE_PUNCTUATOR)
        return QOR_SYNTAX_RULE_STATE_NOT_APPLICABLE;
    // An identifier or literal does not get this far, so its text is not looked up as an operator.
    const String text = textOf(token);
    const Array<OperatorDescriptor>* descriptors = parser->getOperatorFirstOccurrence(text);
    if (descriptors == nullptr) return QOR_SYNTAX_RULE_STATE_NOT_APPLICABLE;

    ASTNode* last = lastNode(p_astNodesQueue);
    // The first descriptor that matches decides, even if its builder then finds the rule not
    // applicable. For "-" with a left operand that is "a-b"; at the start of a line this row does
    // not match and "-a" follows.
    for (unsigned long i = 0; i < descriptors->getSize(); ++i) {
        const OperatorDescriptor& descriptor = (*descriptors)[i];
        if (!matches(descriptor, last)) continue;
        if (descriptor.m_category == QOR_OPERATOR_CATEGORY_CALL || descriptor.m_type == QOR_OPERATOR_TYPE_SUBSCRIPT) {
            // The group is read only for a call or subscript, which is all it can serve.
            const GrouperDescriptorMap& groupers = parser->getGroupers();
            auto grouper = groupers.findConst(text);
            if (grouper == groupers.endConst()) return QOR_SYNTAX_RULE_STATE_NOT_APPLICABLE;
            // Copied by value, so the closing text whose address the nested line receives does not
            // depend on the map while the group is read.
            const GrouperDescriptor opened = grouper->m_second;
            return buildCallOrSubscript(parser, p_astNodesQueue, descriptor, parent, opened, currASTNode);
        }
        if (descriptor.m_size == QOR_OPERATOR_SIZE_BINARY)
            return buildTwoOperands(parser, p_astNodesQueue, descriptor, precedence, parent, closingText, text,
                                    currASTNode);
        return buildOneOperand(parser, p_astNodesQueue, descriptor, precedence, parent, closingText, text, currASTNode);
    }
    // The symbol has descriptors but none fits what stands before it, so other rules may take the
    // token.
    return QOR_SYNTAX_RULE_STATE_NOT_APPLICABLE;
}

} // namespace qor
